// Where lines may break, for Chinese mixed with Latin: between any two CJK characters, after spaces, never
// inside a Latin word or number, never before closing punctuation (，。！？、；：）》」』 ...) and never
// after opening punctuation (（《「『 ...). A paragraph never ends on a line of one Chinese character alone.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace ss {

bool IsCjk(char32_t c);
bool IsClosingPunctuation(char32_t c);  // may not start a line
bool IsOpeningPunctuation(char32_t c);  // may not end a line
bool CanBreakBetween(char32_t before, char32_t after);

// One printed line: text[begin, end), without the spaces or newline that ended it.
struct LineSpan {
  size_t begin;
  size_t end;
  bool operator==(const LineSpan&) const = default;
};

// Breaks at each '\n' and wherever the next character would pass `max_width` (advances[i] is the width of
// text[i]). A word wider than a whole line is broken where it must be. Trailing spaces hang past the edge.
std::vector<LineSpan> BreakLines(std::u32string_view text, std::span<const float> advances, float max_width);

}  // namespace ss
