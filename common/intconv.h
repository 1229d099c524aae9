// The one text-to-integer conversion used for every number field.
//
// Leading blanks are skipped. Then either an optional "+" or "-" followed by
// decimal digits, or (without a sign) "$", "x", "X", "0x" or "0X" followed by
// hexadecimal digits of either case. At least one digit, nothing after the
// digits, and the value must fit in 32 bits. Leading zeros stay decimal.
// Anything else throws the number error naming the text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vorlux {

std::int32_t StrToInt(std::string_view text);

// The value of one hexadecimal digit of either case, or -1.
int HexDigitValue(char c);

// The same rules without the error: an empty optional for a text that does not read.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

} // namespace vorlux
