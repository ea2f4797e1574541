// Photos the game keeps in the persistent folder, read back. Anything may lie under a photo's name, so the
// file is bounded before a byte of it is decoded: in its size, and in the size of the picture its header
// claims (a small file can claim a picture of gigabytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ss::photo_file {

// A photo the game takes (640 x 429) is under 1.2 MB even stored with no compression.
inline constexpr size_t kMostBytes = size_t{8} << 20;
inline constexpr int kMostSide = 2048;

// The bytes of the file at `path` when it is a file of at most kMostBytes holding a PNG of at most
// kMostSide on each side; none otherwise, and `problem` says why.
std::optional<std::vector<uint8_t>> Read(const std::string& path, std::string* problem = nullptr);

}  // namespace ss::photo_file
