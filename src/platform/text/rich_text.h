// Rich text: the tags labels understand, turned into one styled character at a time.
//
//   <b> <i>                  bold, italic
//   <color=#rrggbb[aa]>      colour
//   <size=N>                 size in the label's units
//   <alpha=#00>              alpha from here on; hidden characters keep their width
//   <rotate=270>             each character turned about its centre, in degrees
//
// Each has its closing tag. Anything else between < and >, a closing tag with nothing open, or a bad value is
// shown as it is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/color.h"

namespace ss {

struct StyledChar {
  char32_t code;
  Color32 color{255, 255, 255, 255};
  bool has_color = false;  // otherwise the label's colour
  float size = 0;          // 0: the label's size
  bool bold = false;
  bool italic = false;
  float alpha = 1;
  float rotate = 0;
  bool operator==(const StyledChar&) const = default;
};

// Without `rich`, every character stands for itself.
std::vector<StyledChar> ParseRichText(std::string_view utf8, bool rich = true);

// Bad bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace ss
