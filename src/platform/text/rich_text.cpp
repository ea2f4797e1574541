/*
 * Turns UTF-8 text with tags into a flat run of styled characters, and encodes code points back to
 * UTF-8. The text is decoded first, so tags are sought among whole code points. One pass then
 * either lets a tag change the running state of open tags or emits a character stamped with that
 * state, so later stages need no knowledge of nesting.
 */
#include "platform/text/rich_text.h"

#include <charconv>
#include <optional>

namespace ss {

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    int extra = byte < 0x80             ? 0
                : (byte & 0xe0) == 0xc0 ? 1
                : (byte & 0xf0) == 0xe0 ? 2
                : (byte & 0xf8) == 0xf0 ? 3
                                        : -1;
    // A sequence cut off by the end of the text is bad from its lead byte on: E4 B8 at the end
    // gives two U+FFFD.
    bool ok = extra >= 0 && i + extra < utf8.size();
    // The mask keeps the lead byte's payload, 0x1f, 0x0f or 0x07 for 1, 2 or 3 bytes to follow. E4
    // B8 AD starts as 4, becomes 0x138, then 0x4E2D.
    char32_t code = ok ? (extra == 0 ? byte : byte & (0x3f >> extra)) : 0;
    for (int k = 1; ok && k <= extra; ++k) {
      auto next = static_cast<unsigned char>(utf8[i + k]);
      ok = (next & 0xc0) == 0x80;
      code = (code << 6) | (next & 0x3f);
    }
    if (!ok) {
      out.push_back(0xfffd);
      // Steps over one byte, not the whole failed sequence, so a good character right after a
      // broken one is still read.
      ++i;
      continue;
    }
    out.push_back(code);
    i += extra + 1;
  }
  return out;
}

// Six bits go in each byte after the first: U+00E9 becomes C3 A9.
std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xc0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xe0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
      out += static_cast<char>(0xf0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  return out;
}

namespace {

std::optional<float> Number(std::u32string_view text) {
  std::string ascii;
  for (char32_t c : text) {
    if (c > 0x7f) return std::nullopt;
    ascii += static_cast<char>(c);
  }
  float value = 0;
  auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  // The whole text must be the number: "12px" stops at the p and gives nothing.
  if (ascii.empty() || ec != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
  return value;
}

std::u32string_view Unquote(std::u32string_view v) {
  if (v.size() >= 2 && (v.front() == U'"' || v.front() == U'\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// What is open at the current character. The vectors are stacks: the innermost value applies, and
// closing it brings back the one around it. Each kind is kept apart, so tags of different kinds
// may close in any order.
struct TagState {
  int bold = 0;
  int italic = 0;
  std::vector<Color32> colors;
  std::vector<float> sizes;
  std::vector<float> alphas;
  std::vector<float> rotations;
};

// Applies one tag's text (between < and >); false when it is no tag we know, so that it shows as text.
bool ApplyTag(std::u32string_view tag, TagState& s) {
  bool closing = !tag.empty() && tag[0] == U'/';
  if (closing) tag.remove_prefix(1);
  size_t eq = tag.find(U'=');
  std::u32string_view name = tag.substr(0, eq);
  std::u32string_view value =
      eq == std::u32string_view::npos ? std::u32string_view{} : Unquote(tag.substr(eq + 1));
  auto pop = [](auto& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  };
  if (closing) {
    if (eq != std::u32string_view::npos) return false;
    if (name == U"b") return s.bold > 0 && (--s.bold, true);
    if (name == U"i") return s.italic > 0 && (--s.italic, true);
    if (name == U"color") return pop(s.colors);
    if (name == U"size") return pop(s.sizes);
    if (name == U"alpha") return pop(s.alphas);
    if (name == U"rotate") return pop(s.rotations);
    return false;
  }
  if (eq == std::u32string_view::npos) {
    if (name == U"b") return ++s.bold, true;
    if (name == U"i") return ++s.italic, true;
    return false;
  }
  std::string ascii;
  for (char32_t c : value) ascii += c < 0x80 ? static_cast<char>(c) : '?';
  if (name == U"color") {
    auto color = Color::Parse(ascii);
    if (!color) return false;
    s.colors.push_back(color->To32());
    return true;
  }
  if (name == U"alpha") {
    // Borrows the colour parser for the two digits: "#80" is parsed as "#00000080" and its alpha
    // kept.
    auto color = Color::Parse(ascii.size() == 3 ? "#000000" + ascii.substr(1) : std::string{});
    if (!color) return false;
    s.alphas.push_back(color->a);
    return true;
  }
  if (name == U"size" || name == U"rotate") {
    auto number = Number(value);
    // A size must be above 0, as 0 in a StyledChar means the label's own size; a rotation may be
    // zero or negative.
    if (!number || (name == U"size" && *number <= 0)) return false;
    (name == U"size" ? s.sizes : s.rotations).push_back(*number);
    return true;
  }
  return false;
}

}  // namespace

std::vector<StyledChar> ParseRichText(std::string_view utf8, bool rich) {
  std::u32string text = DecodeUtf8(utf8);
  std::vector<StyledChar> out;
  out.reserve(text.size());
  TagState s;
  size_t i = 0;
  while (i < text.size()) {
    if (rich && text[i] == U'<') {
      size_t close = text.find(U'>', i + 1);
      size_t reopen = text.find(U'<', i + 1);
      // A '<' met again before the '>' makes the first one plain text: in "a < b <b>c</b>" the
      // first is shown and the second opens bold. A refused tag leaves the state untouched and is
      // emitted from its '<' on, character by character.
      if (close != std::u32string::npos && (reopen == std::u32string::npos || reopen > close) &&
          ApplyTag(std::u32string_view(text).substr(i + 1, close - i - 1), s)) {
        i = close + 1;
        continue;
      }
    }
    StyledChar c{text[i]};
    c.bold = s.bold > 0;
    c.italic = s.italic > 0;
    if (!s.colors.empty()) {
      c.color = s.colors.back();
      c.has_color = true;
    }
    if (!s.sizes.empty()) c.size = s.sizes.back();
    if (!s.alphas.empty()) c.alpha = s.alphas.back();
    if (!s.rotations.empty()) c.rotate = s.rotations.back();
    out.push_back(c);
    ++i;
  }
  return out;
}

}  // namespace ss
