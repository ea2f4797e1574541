/*
 * Writes and reads little-endian numbers and byte runs at an offset of a caller's buffer. Each
 * access passes through Check first, so a bad range throws before a byte is written.
 */
#include "framework/net/data_viewer.h"

#include <algorithm>

#include "platform/core/error.h"

namespace ss {
namespace {

void Check(size_t size, size_t offset, size_t count) {
  // What is left after the offset is compared, as offset + count could wrap; the first test keeps
  // the subtraction from wrapping too. Size 10, offset 8 takes a count of 2 and throws at 3.
  if (offset > size || count > size - offset) throw DataError("byte range outside the buffer");
}

}  // namespace

void data_viewer::write_ushort_le(std::span<uint8_t> buf, size_t offset, uint16_t value) {
  Check(buf.size(), offset, 2);
  buf[offset] = static_cast<uint8_t>(value & 0xff);
  buf[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void data_viewer::write_uint_le(std::span<uint8_t> buf, size_t offset, uint32_t value) {
  Check(buf.size(), offset, 4);
  for (size_t i = 0; i < 4; ++i) buf[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

void data_viewer::write_bytes(std::span<uint8_t> dst, size_t offset, std::span<const uint8_t> value) {
  Check(dst.size(), offset, value.size());
  std::copy(value.begin(), value.end(), dst.begin() + static_cast<std::ptrdiff_t>(offset));
}

uint16_t data_viewer::read_ushort_le(std::span<const uint8_t> data, size_t offset) {
  Check(data.size(), offset, 2);
  return static_cast<uint16_t>(data[offset] + 256 * data[offset + 1]);
}

}  // namespace ss
