/*
 * Puts a length in front of a command and reads that length back from the start of received bytes.
 */
#include "framework/net/tcp_packer.h"

#include <algorithm>

#include "framework/net/data_viewer.h"

namespace ss {

std::optional<std::vector<uint8_t>> tcp_packer::pack(std::span<const uint8_t> cmd_data) {
  if (cmd_data.size() > 0xffff - HEADER_SIZE) return std::nullopt;
  std::vector<uint8_t> frame(HEADER_SIZE + cmd_data.size());
  data_viewer::write_ushort_le(frame, 0, static_cast<uint16_t>(frame.size()));
  data_viewer::write_bytes(frame, HEADER_SIZE, cmd_data);
  return frame;
}

bool tcp_packer::read_header(std::span<const uint8_t> data, size_t data_len, int& pkg_size, int& head_size) {
  if (std::min(data_len, data.size()) < HEADER_SIZE) {
    pkg_size = 0;
    head_size = 0;
    return false;
  }
  head_size = HEADER_SIZE;
  // This is the length the header claims, not compared with the bytes present: true means the
  // header could be read, not that the whole frame is there.
  pkg_size = data_viewer::read_ushort_le(data, 0);
  return true;
}

}  // namespace ss
