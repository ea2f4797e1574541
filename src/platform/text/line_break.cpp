#include "platform/text/line_break.h"

#include <algorithm>

namespace ss {
namespace {

constexpr std::u32string_view kClosing = U"，。！？、；：）》」』】〕〉〗〙〛｝］”’…·・．％～,.!?;:)]}%~";
constexpr std::u32string_view kOpening = U"（《「『【〔〈〖〘〚｛［“‘([{";

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

bool IsCjk(char32_t c) {
  return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) || (c >= 0xf900 && c <= 0xfaff) ||
         (c >= 0xfe30 && c <= 0xfe4f) || (c >= 0xff00 && c <= 0xffef) || (c >= 0x20000 && c <= 0x2ffff) ||
         (c >= 0x2010 && c <= 0x2027) || (c >= 0x1f300 && c <= 0x1faff);
}

bool IsClosingPunctuation(char32_t c) { return kClosing.find(c) != std::u32string_view::npos; }
bool IsOpeningPunctuation(char32_t c) { return kOpening.find(c) != std::u32string_view::npos; }

bool CanBreakBetween(char32_t before, char32_t after) {
  if (IsClosingPunctuation(after) || IsOpeningPunctuation(before)) return false;
  if (IsSpace(after)) return false;  // spaces stay at the end of the line they follow
  if (IsSpace(before)) return true;
  if (IsCjk(before) || IsCjk(after)) return true;
  // After a hyphen, and after a slash inside a path (not in a fraction such as 3/8).
  return before == U'-' || (before == U'/' && !(after >= U'0' && after <= U'9'));
}

std::vector<LineSpan> BreakLines(std::u32string_view text, std::span<const float> advances, float max_width) {
  std::vector<LineSpan> lines;
  auto push = [&](size_t begin, size_t end) {
    while (end > begin && IsSpace(text[end - 1])) --end;
    lines.push_back({begin, end});
  };
  // A paragraph's last line that would hold one Chinese character alone (with the marks after it) takes the
  // last character of the line before, when that line was wrapped there and keeps two or more of its own.
  auto push_last = [&](size_t begin, size_t end) {
    size_t words = 0;
    for (size_t j = begin; j < end; ++j) words += IsClosingPunctuation(text[j]) ? 0 : 1;
    if (words == 1 && IsCjk(text[begin]) && !lines.empty() && lines.back().end == begin) {
      LineSpan& before = lines.back();
      const size_t moved = before.end - 1;
      if (moved >= before.begin + 2 && IsCjk(text[moved]) && !IsClosingPunctuation(text[moved]) &&
          CanBreakBetween(text[moved - 1], text[moved])) {
        before.end = moved;
        begin = moved;
      }
    }
    push(begin, end);
  };
  size_t start = 0;
  float width = 0;
  size_t last_break = 0;  // 0: none in this line yet
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c == U'\n') {
      push_last(start, i);
      start = i + 1;
      width = 0;
      last_break = 0;
      continue;
    }
    if (i > start && CanBreakBetween(text[i - 1], c)) last_break = i;
    float w = advances[i];
    if (width + w > max_width && i > start && !IsSpace(c)) {
      size_t at = last_break > start ? last_break : i;
      if (at == i && IsClosingPunctuation(c)) {
        width += w;  // no place to break before it: closing punctuation hangs past the edge
        continue;
      }
      push(start, at);
      start = at;
      while (start < i && IsSpace(text[start])) ++start;
      width = 0;
      last_break = 0;
      for (size_t j = start; j < i; ++j) {
        width += advances[j];
        if (j > start && CanBreakBetween(text[j - 1], text[j])) last_break = j;
      }
      if (i > start && CanBreakBetween(text[i - 1], c)) last_break = i;
    }
    width += w;
  }
  push_last(start, text.size());
  return lines;
}

}  // namespace ss
