/*
 * Splits and parses short packed texts with std::from_chars, which ignores the locale and reports
 * errors without throwing. A number counts only if the trimmed text is used up to its very end,
 * and failure comes back as an empty optional.
 */
#include "state/models/packed_text.h"

#include <fmt/format.h>

#include <charconv>

namespace ss {

namespace {
// The result is a view into the caller's text and must not outlive it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}
}  // namespace

std::vector<std::string> SplitText(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    // "5||6" gives "5", "" and "6", and a separator at the end gives a last empty part.
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::optional<int> ParseIntText(std::string_view text) {
  text = Trimmed(text);
  // from_chars accepts a leading minus but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseNumberText(std::string_view text) {
  text = Trimmed(text);
  double value = 0;
  // The fixed format stops at an exponent, so "1e5" leaves "e5" unread and is refused below.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string DecimalText(double value) {
  // Six places hold every microsecond of a span; the trailing zeros say nothing.
  std::string text = fmt::format("{:.6f}", value);
  while (text.back() == '0') text.pop_back();
  // The point ends the zero stripping, so "3000.000000" becomes "3000." and then "3000", not "3".
  if (text.back() == '.') text.pop_back();
  // A tiny negative value such as -0.0000001 rounds to "-0.000000" and arrives here as "-0".
  if (text == "-0") text = "0";
  return text;
}

std::optional<KindAmount> ParseKindAmount(std::string_view text) {
  size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  // The first colon divides the text, so a second one lands in the amount and makes it fail.
  auto amount = ParseIntText(text.substr(colon + 1));
  if (!amount) return std::nullopt;
  return KindAmount{std::string(text.substr(0, colon)), *amount};
}

}  // namespace ss
