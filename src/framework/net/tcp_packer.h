// Frames of the dormant packet layer: a 16-bit little-endian total length (its own 2 bytes included), then
// one command.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ss {

class tcp_packer {
 public:
  static constexpr int HEADER_SIZE = 2;

  // None when the command is too long for the length to fit in 16 bits (more than 65533 bytes).
  static std::optional<std::vector<uint8_t>> pack(std::span<const uint8_t> cmd_data);
  // False and both sizes 0 when fewer than 2 bytes are there; `data_len` is bounded by the data itself.
  static bool read_header(std::span<const uint8_t> data, size_t data_len, int& pkg_size, int& head_size);
};

}  // namespace ss
