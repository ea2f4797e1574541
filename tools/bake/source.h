// What every step of the bake shares: errors that point into a source file, and a text with its origin so
// that an offset into it can be turned back into a line.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ss::bake {

// A fault in a source, reported as "file:line: message" (line 0 leaves the line out).
class SourceError : public std::runtime_error {
 public:
  SourceError(std::string_view file, int line, std::string_view message);
  const std::string& file() const { return file_; }
  int line() const { return line_; }

 private:
  std::string file_;
  int line_;
};

// A text and where it came from. A text made from one line of another file (a recipe) reports that line for
// every offset.
struct SourceText {
  std::string text;
  std::string file;  // as shown in errors
  int first_line = 1;
  bool single_line = false;

  int LineAt(size_t offset) const;
  [[noreturn]] void Fail(size_t offset, std::string_view message) const;
};

// Reads a whole file; throws SourceError naming it when it cannot be read.
std::string ReadFile(const std::filesystem::path& path, std::string_view shown);
// Writes through a temporary file and a rename, so that a reader never sees half a file.
void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Checks that `text` is UTF-8 and returns its code points; throws SourceError at the first bad byte.
std::vector<char32_t> DecodeUtf8(const SourceText& text);

}  // namespace ss::bake
