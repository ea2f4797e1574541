/*
 * Cuts packed texts at a separator and turns the pieces into numbers, each number going through
 * the one ParseNumber template. The list, pair and kind readers build on that and give nothing at
 * all when a number in them is bad. JoinInts and Join write the packed form back.
 */
#include "state/util/texts.h"

#include <cctype>
#include <charconv>

namespace ss {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

template <typename N>
std::optional<N> ParseNumber(std::string_view text) {
  std::string_view s = Trim(text);
  // from_chars takes a minus but no plus, so "+5" needs its sign dropped first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  N value{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end check refuses leftovers as in "12a"; the error code refuses overflow, such as
  // 3000000000 for an int32_t.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

std::vector<std::string> SplitKeepEmpty(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, at - start));
    // After a trailing separator, start equals the text's size: find then gives npos and substr an
    // empty last part.
    start = at + 1;
  }
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (auto& part : SplitKeepEmpty(text, separator)) {
    if (!part.empty()) parts.push_back(std::move(part));
  }
  return parts;
}

std::optional<int32_t> ParseInt(std::string_view text) { return ParseNumber<int32_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }

int32_t ParseIntOr(std::string_view text, int32_t fallback) { return ParseInt(text).value_or(fallback); }

// Empty parts are dropped before parsing, so "3||4" gives 3 and 4, and "" gives an empty list, not
// nullopt.
std::optional<std::vector<int32_t>> ParseInts(std::string_view text, char separator) {
  std::vector<int32_t> values;
  for (const auto& part : Split(text, separator)) {
    auto value = ParseInt(part);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

std::string JoinInts(const std::vector<int32_t>& values, char separator) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += separator;
    out += std::to_string(values[i]);
  }
  return out;
}

std::string Join(const std::vector<std::string>& parts, char separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

// Only the first colon splits: "a:1:2" leaves "1:2" as the amount, which fails.
std::optional<KindAmount> ParseKindAmount(std::string_view text) {
  size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  auto amount = ParseInt(text.substr(colon + 1));
  if (!amount) return std::nullopt;
  return KindAmount{std::string(Trim(text.substr(0, colon))), *amount};
}

std::optional<IntPair> ParseIntPair(std::string_view text, char separator) {
  size_t at = text.find(separator);
  if (at == std::string_view::npos) return std::nullopt;
  auto first = ParseInt(text.substr(0, at));
  auto second = ParseInt(text.substr(at + 1));
  if (!first || !second) return std::nullopt;
  return IntPair{*first, *second};
}

}  // namespace ss
