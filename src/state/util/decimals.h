// Decimal numbers that are written into texts and read back (a young elf's remaining rest in `leveltime`):
// plain digits, no locale, no exponent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ss {

// A decimal number such as "30.5" or "-2"; none for anything else.
std::optional<double> ParseDecimal(std::string_view text);
// A plain decimal text of `value` with no trailing zeros: 3000, 2999.5; never an exponent.
std::string DecimalText(double value);

}  // namespace ss
