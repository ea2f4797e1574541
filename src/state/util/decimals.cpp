/*
 * Converts between numbers and plain decimal text: ParseDecimal accepts only a text it can consume
 * whole once outer spaces are gone, and DecimalText rounds to six places before trimming.
 */
#include "state/util/decimals.h"

#include <fmt/format.h>

#include <charconv>

namespace ss {

std::optional<double> ParseDecimal(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string DecimalText(double value) {
  // Six places hold every microsecond of a span; the trailing zeros say nothing.
  std::string text = fmt::format("{:.6f}", value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  // A tiny negative such as -0.0000001 prints as "-0.000000" and trims down to "-0".
  if (text == "-0") text = "0";
  return text;
}

}  // namespace ss
