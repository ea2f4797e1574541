// The packed texts of the tables and saves ("coin:30", "3|4", "1001:20"), parsed once into values.
// Parsing is locale-free and never throws: a malformed part gives no value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

// The parts between separators, empty ones kept: "a||b" gives three parts, "" gives one empty part.
std::vector<std::string> SplitKeepEmpty(std::string_view text, char separator);
// The same without the empty parts ("" gives none).
std::vector<std::string> Split(std::string_view text, char separator);

// A whole decimal number, spaces around allowed; nothing for anything else.
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
int32_t ParseIntOr(std::string_view text, int32_t fallback);

// Every part read as a whole number; nothing when any part is not one.
std::optional<std::vector<int32_t>> ParseInts(std::string_view text, char separator);

std::string JoinInts(const std::vector<int32_t>& values, char separator);
std::string Join(const std::vector<std::string>& parts, char separator);

// A kind word and an amount joined by ":" ("coin:30", "1001:20").
struct KindAmount {
  std::string kind;
  int32_t amount = 0;
  bool operator==(const KindAmount&) const = default;
};
std::optional<KindAmount> ParseKindAmount(std::string_view text);

// Two whole numbers joined by "|" ("27|19").
struct IntPair {
  int32_t first = 0;
  int32_t second = 0;
  bool operator==(const IntPair&) const = default;
};
std::optional<IntPair> ParseIntPair(std::string_view text, char separator = '|');

}  // namespace ss
