// Little-endian numbers in byte buffers. Every access is checked: a range that leaves the buffer throws
// DataError, whatever the bytes say.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ss {

class data_viewer {
 public:
  static void write_ushort_le(std::span<uint8_t> buf, size_t offset, uint16_t value);
  static void write_uint_le(std::span<uint8_t> buf, size_t offset, uint32_t value);
  static void write_bytes(std::span<uint8_t> dst, size_t offset, std::span<const uint8_t> value);
  static uint16_t read_ushort_le(std::span<const uint8_t> data, size_t offset);
};

}  // namespace ss
