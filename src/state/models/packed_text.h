// Packed texts of the tables and saves ("coin:30", "3600+1003002|1003003", "5|6|5") are taken apart here,
// once, into numbers and parts. Numbers are read and written without locale or exponent.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

// The parts of `text` between the separators, empty parts kept; an empty text is one empty part.
std::vector<std::string> SplitText(std::string_view text, char separator);
// A whole decimal number (sign allowed, surrounding spaces ignored); none for anything else.
std::optional<int> ParseIntText(std::string_view text);
// A decimal number such as "30.5" or "-2"; none for anything else.
std::optional<double> ParseNumberText(std::string_view text);
// A plain decimal text of `value`, never with an exponent, with no trailing zeros: 3000, 2999.5.
std::string DecimalText(double value);

// "kind:amount", as prices and rewards are written.
struct KindAmount {
  std::string kind;
  int amount = 0;
};
// None when there is no ":" or the amount is not a whole number.
std::optional<KindAmount> ParseKindAmount(std::string_view text);

}  // namespace ss
