/*
 * Loads a photo's bytes and lets them through only if the start of the file is a PNG header
 * claiming an acceptable size. The pixels are not decoded here, so a picture damaged further on
 * still passes.
 */
#include "framework/screens/photo_file.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/save/save_value.h"

namespace ss::photo_file {

std::optional<std::vector<uint8_t>> Read(const std::string& path, std::string* problem) {
  auto fail = [&](std::string what) -> std::optional<std::vector<uint8_t>> {
    if (problem) *problem = std::move(what);
    return std::nullopt;
  };
  auto read = ReadSaveText(path, kMostBytes, problem);
  if (!read) return std::nullopt;
  // The signature, then the header chunk first of all: its length (13), "IHDR", the width and the height,
  // each four bytes, most significant first.
  static constexpr unsigned char kStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                             0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  const auto* bytes = reinterpret_cast<const unsigned char*>(read->data());
  // Sixteen fixed bytes plus eight for the two sides: at least 24 bytes must be there, or side(20)
  // would read past the end.
  if (read->size() < sizeof kStart + 8 || !std::equal(kStart, kStart + sizeof kStart, bytes))
    return fail("is no PNG");
  auto side = [&](size_t at) {
    // Each byte is widened before its shift. The bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
           uint32_t{bytes[at + 3]};
  };
  const uint32_t width = side(16), height = side(20);
  // Compared unsigned, so a claim above the int range cannot turn negative and slip through. A
  // side of 2048 passes, 2049 does not.
  if (width > static_cast<uint32_t>(kMostSide) || height > static_cast<uint32_t>(kMostSide))
    return fail(fmt::format("claims a picture of {} x {}, more than a photo", width, height));
  return std::vector<uint8_t>(read->begin(), read->end());
}

}  // namespace ss::photo_file
