/*
 * Reads and writes the bake's files and ties faults to places in the sources. SourceText turns a
 * byte offset into a line, and SourceError formats that line into its message. DecodeUtf8 reports
 * through the same path, so a bad byte is shown with its line.
 */
#include "bake/source.h"

#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

#include "platform/core/whole_file.h"

namespace ss::bake {

namespace {

std::string Format(std::string_view file, int line, std::string_view message) {
  return line > 0 ? fmt::format("{}:{}: {}", file, line, message) : fmt::format("{}: {}", file, message);
}

}  // namespace

SourceError::SourceError(std::string_view file, int line, std::string_view message)
    : std::runtime_error(Format(file, line, message)), file_(file), line_(line) {}

// Counts the newlines before the offset and adds them to first_line: in "a\nb", offset 2 is on the
// second line. An offset past the end counts as the end.
int SourceText::LineAt(size_t offset) const {
  if (single_line) return first_line;
  offset = std::min(offset, text.size());
  return first_line +
         static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

void SourceText::Fail(size_t offset, std::string_view message) const {
  throw SourceError(file, LineAt(offset), message);
}

std::string ReadFile(const std::filesystem::path& path, std::string_view shown) {
  std::string problem;
  auto bytes = ReadWholeFile<std::string>(path.string(), {}, &problem);
  if (!bytes) throw SourceError(shown, 0, problem);
  return std::move(*bytes);
}

void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  // A name of its own for each writer: two sources with the same bytes share one cache entry, and their
  // workers may write it at the same moment.
  static std::atomic<uint64_t> counter{0};
  auto temp = path;
  temp += fmt::format(".{}-{}.part", getpid(), counter++);
  {
    // The stream closes with this block, before the rename below gives the file its real name.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(fmt::format("cannot write {}", path.string()));
  }
  // The temporary file sits in the same folder, so the rename stays on one file system and
  // replaces an older file in one step.
  std::filesystem::rename(temp, path);
}

std::vector<char32_t> DecodeUtf8(const SourceText& source) {
  std::vector<char32_t> out;
  const std::string& s = source.text;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The leading bits give the number of continuation bytes; -1 marks a byte that can't start a
    // character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= s.size())) {
      source.Fail(i, "is not UTF-8 text");
    }
    // Keeps the payload bits of the first byte: 0xC3 0xA9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t point = extra == 0 ? c : c & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((next & 0xc0) != 0x80) source.Fail(i, "is not UTF-8 text");
      point = (point << 6) | (next & 0x3f);
    }
    out.push_back(point);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace ss::bake
