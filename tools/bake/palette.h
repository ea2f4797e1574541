// The named colours of content/art/palette.txt and the {{...}} tokens that SVG sources write them with.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "bake/source.h"

namespace ss::bake {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  std::string Hex() const;
  // Percent > 0 lightens towards white, < 0 darkens towards black.
  Rgb Shifted(double percent) const;
};

std::optional<Rgb> ParseHexColour(std::string_view text);

class Palette {
 public:
  // One colour a line, "cream #fff6e3"; '#' lines and blank lines are skipped.
  static Palette Parse(const SourceText& source);

  // A palette name or "#rrggbb".
  std::optional<Rgb> Colour(std::string_view name_or_hex) const;
  const std::map<std::string, Rgb, std::less<>>& colours() const { return colours_; }

 private:
  std::map<std::string, Rgb, std::less<>> colours_;
};

// Parameters of a part: name -> value text as written ("240", "mint", "#ffcb5c").
using Params = std::map<std::string, std::string, std::less<>>;

// Replaces every {{token}} of `source`:
//   {{name}}           a parameter, else a palette colour
//   {{name:-10}}       that colour 10% darker ({{name:+20}}: 20% lighter)
//   {{w/2 - 12}}       arithmetic (+ - * / and brackets) over numbers and numeric parameters
// A parameter whose value names a palette colour gives that colour's hex. Throws SourceError at the token.
std::string ExpandTokens(const SourceText& source, const Palette& palette, const Params& params);

}  // namespace ss::bake
