/*
 * Reads a list of named colours and replaces each {{...}} token of a text with a hex colour, a
 * parameter's value or a computed number. ExpandTokens finds a token and hands its inside to
 * Resolve, which tries a shade first, then a lone name, and last arithmetic through Expression.
 * Parameters are looked up before palette colours. Nothing is kept between calls, and a bad token
 * ends the whole expansion with an error at its offset.
 */
#include "bake/palette.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace ss::bake {

std::string Rgb::Hex() const { return fmt::format("#{:02x}{:02x}{:02x}", r, g, b); }

Rgb Rgb::Shifted(double percent) const {
  auto shift = [percent](uint8_t c) {
    // Darkening scales towards 0 and lightening closes part of the gap to 255: for 200, -10 gives
    // 200 * 0.9 = 180 and +20 gives 200 + 55 * 0.2 = 211.
    double v = percent < 0 ? c * (1 + percent / 100) : c + (255 - c) * percent / 100;
    // Percentages past 100 overshoot, so the clamp comes before the cast: -150 on 200 gives -100,
    // which becomes 0 where the bare cast would wrap to 156.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0l, 255l));
  };
  return {shift(r), shift(g), shift(b)};
}

std::optional<Rgb> ParseHexColour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  unsigned value = 0;
  auto [end, error] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
  // from_chars stops quietly at the first character that is no hex digit, so "#12g456" is caught
  // only by comparing the end.
  if (error != std::errc() || end != text.data() + 7) return std::nullopt;
  return Rgb{static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
             static_cast<uint8_t>(value)};
}

Palette Palette::Parse(const SourceText& source) {
  Palette palette;
  std::istringstream lines(source.text);
  std::string line;
  for (int number = source.first_line; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::string name, hex, rest;
    if (!(words >> name) || name[0] == '#') continue;
    // A missing colour leaves hex empty and a third word fills rest; the check below refuses both.
    words >> hex >> rest;
    auto colour = ParseHexColour(hex);
    if (!colour || !rest.empty()) {
      throw SourceError(source.file, number,
                        "a palette line is a name and a colour, such as \"cream #fff6e3\"");
    }
    if (!palette.colours_.emplace(name, *colour).second) {
      throw SourceError(source.file, number, fmt::format("the colour \"{}\" is named twice", name));
    }
  }
  return palette;
}

std::optional<Rgb> Palette::Colour(std::string_view name_or_hex) const {
  // Trying hex first cannot hide a name: Parse skips lines that begin with '#', so no stored name
  // starts with one.
  if (auto hex = ParseHexColour(name_or_hex)) return hex;
  auto it = colours_.find(name_or_hex);
  if (it == colours_.end()) return std::nullopt;
  return it->second;
}

namespace {

std::string FormatNumber(double value) {
  if (std::abs(value - std::round(value)) < 1e-9) return fmt::format("{}", std::llround(value));
  // Three decimals at most, then trailing zeros go: 2.5 becomes "2.500" and then "2.5". The loop
  // stops at the point at the latest.
  std::string text = fmt::format("{:.3f}", value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// Arithmetic over numbers and numeric parameters, by recursive descent.
class Expression {
 public:
  Expression(std::string_view text, const Params& params) : text_(text), params_(params) {}

  // Leftover text is a failure, so "2 3" gives nothing instead of 2. The position is not rewound:
  // one object evaluates once.
  std::optional<double> Evaluate() {
    auto value = Sum();
    Skip();
    if (!value || pos_ != text_.size()) return std::nullopt;
    return value;
  }
  const std::string& problem() const { return problem_; }

 private:
  void Skip() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  bool Take(char c) {
    Skip();
    if (pos_ < text_.size() && text_[pos_] == c) return ++pos_, true;
    return false;
  }
  std::optional<double> Sum() {
    auto value = Product();
    // Looping instead of recursing on the right keeps subtraction left to right: 10 - 4 - 3 is 3,
    // not 9. An empty value ends the loop and passes the failure up.
    while (value) {
      if (Take('+')) {
        auto right = Product();
        value = right ? std::optional(*value + *right) : std::nullopt;
      } else if (Take('-')) {
        auto right = Product();
        value = right ? std::optional(*value - *right) : std::nullopt;
      } else {
        break;
      }
    }
    return value;
  }
  std::optional<double> Product() {
    auto value = Unary();
    while (value) {
      if (Take('*')) {
        auto right = Unary();
        value = right ? std::optional(*value * *right) : std::nullopt;
      } else if (Take('/')) {
        auto right = Unary();
        if (right && *right == 0) return problem_ = "divides by zero", std::nullopt;
        value = right ? std::optional(*value / *right) : std::nullopt;
      } else {
        break;
      }
    }
    return value;
  }
  std::optional<double> Unary() {
    if (Take('-')) {
      auto value = Unary();
      return value ? std::optional(-*value) : std::nullopt;
    }
    if (Take('(')) {
      auto value = Sum();
      if (!Take(')')) return std::nullopt;
      return value;
    }
    Skip();
    size_t start = pos_;
    if (pos_ < text_.size() &&
        (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.')) {
      while (pos_ < text_.size() &&
             (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.')) {
        ++pos_;
      }
      return Number(text_.substr(start, pos_ - start));
    }
    // A '-' ends a name here, though IsName allows it, because in arithmetic it is the minus sign.
    while (pos_ < text_.size() &&
           (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) {
      ++pos_;
    }
    if (start == pos_) return std::nullopt;
    std::string_view name = text_.substr(start, pos_ - start);
    auto it = params_.find(name);
    if (it == params_.end()) return problem_ = fmt::format("\"{}\" is no parameter", name), std::nullopt;
    auto value = Number(it->second);
    if (!value) problem_ = fmt::format("the parameter \"{}\" is \"{}\", not a number", name, it->second);
    return value;
  }
  // The whole text must be a number. A parameter may hold "-5" or "1e3", but a literal in the
  // expression is cut to digits and points before it gets here.
  static std::optional<double> Number(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  }

  std::string_view text_;
  const Params& params_;
  size_t pos_ = 0;
  std::string problem_;
};

bool IsName(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

std::string Trim(std::string_view text) {
  size_t a = text.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  size_t b = text.find_last_not_of(" \t");
  return std::string(text.substr(a, b - a + 1));
}

std::string Resolve(const SourceText& source, size_t at, std::string_view token, const Palette& palette,
                    const Params& params) {
  std::string inner = Trim(token);
  // {{colour:-10}}: a shade of a colour.
  if (size_t colon = inner.find(':'); colon != std::string::npos) {
    std::string name = Trim(std::string_view(inner).substr(0, colon));
    std::string amount = Trim(std::string_view(inner).substr(colon + 1));
    std::string colour_text = name;
    // A parameter can name a colour: with base=mint, {{base:-10}} is a shade of mint.
    if (auto it = params.find(name); it != params.end()) colour_text = it->second;
    auto colour = palette.Colour(colour_text);
    if (!colour) source.Fail(at, fmt::format("\"{}\" is no colour of the palette", colour_text));
    double percent = 0;
    // The sign is required and read by hand, as from_chars takes no leading '+'. Without one an
    // error result is made up, so the single check below covers both cases.
    bool signed_amount = amount.size() > 1 && (amount[0] == '+' || amount[0] == '-');
    auto [end, error] = signed_amount
                            ? std::from_chars(amount.data() + 1, amount.data() + amount.size(), percent)
                            : std::from_chars_result{amount.data(), std::errc::invalid_argument};
    if (!signed_amount || error != std::errc() || end != amount.data() + amount.size()) {
      source.Fail(
          at, fmt::format("\"{{{{{}}}}}\": a shade is written {{{{name:-10}}}} or {{{{name:+20}}}}", inner));
    }
    if (amount[0] == '-') percent = -percent;
    return colour->Shifted(percent).Hex();
  }
  if (IsName(inner)) {
    // A parameter hides a palette colour of the same name. Its value goes out as written unless it
    // is itself a colour.
    if (auto it = params.find(inner); it != params.end()) {
      if (auto colour = palette.Colour(it->second)) return colour->Hex();
      return it->second;
    }
    if (auto colour = palette.Colour(inner)) return colour->Hex();
    // "12-5" also passes IsName, so a leading digit goes on to arithmetic and gives 7. "w-2" is
    // taken as one name and, if unknown, stops here; subtracting from a parameter needs spaces, as
    // in "w - 2".
    if (!std::isdigit(static_cast<unsigned char>(inner[0]))) {
      source.Fail(at, fmt::format("\"{{{{{}}}}}\" is neither a parameter nor a palette colour", inner));
    }
  }
  Expression expression(inner, params);
  auto value = expression.Evaluate();
  if (!value) {
    source.Fail(at, expression.problem().empty()
                        ? fmt::format("\"{{{{{}}}}}\" is no parameter, colour or sum", inner)
                        : fmt::format("\"{{{{{}}}}}\": {}", inner, expression.problem()));
  }
  return FormatNumber(*value);
}

}  // namespace

std::string ExpandTokens(const SourceText& source, const Palette& palette, const Params& params) {
  const std::string& text = source.text;
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (true) {
    size_t open = text.find("{{", pos);
    if (open == std::string::npos) break;
    size_t close = text.find("}}", open + 2);
    size_t newline = text.find('\n', open);
    // A token may not span lines. With no newline left, newline is npos, the largest size_t, and
    // the comparison is false.
    if (close == std::string::npos || close > newline) source.Fail(open, "a \"{{\" without its \"}}\"");
    out.append(text, pos, open - pos);
    // Only the source text is searched, so braces inside a parameter's value are copied out and
    // not expanded again.
    out += Resolve(source, open, std::string_view(text).substr(open + 2, close - open - 2), palette, params);
    pos = close + 2;
  }
  out.append(text, pos);
  return out;
}

}  // namespace ss::bake
