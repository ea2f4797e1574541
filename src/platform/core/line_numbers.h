// Line numbers of byte offsets into a text, for messages that point into a source file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ss {

// The line starts are found on the first question, in one pass over the text, so that a text read without a
// fault costs nothing and one with many questions (a template's every element) reads it once.
class LineNumbers {
 public:
  explicit LineNumbers(std::string_view text) : text_(text) {}
  // 1 for the first line; 0 for an offset below 0 (a place the reader did not know).
  int At(ptrdiff_t offset) const;
  // Characters read to find line starts, in every LineNumbers so far: what numbering cost, for tests.
  static int64_t characters_read();

 private:
  std::string_view text_;
  mutable std::vector<size_t> starts_;  // empty until asked
};

}  // namespace ss
