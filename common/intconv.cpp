/*
 * Reads integers with a 64-bit accumulator that is checked against the 32-bit limit after every
 * digit. StrToInt wraps TryStrToInt and turns its empty result into the number error that names
 * the text.
 */
#include "common/intconv.h"

#include "common/error.h"

namespace vorlux {

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::int32_t> TryStrToInt(std::string_view text)
{
    // Only leading blanks are skipped; a trailing blank fails the digit test.
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i == text.size())
        return std::nullopt;

    bool hex = false;
    bool negative = false;
    // A hex prefix and a sign exclude each other. "-$10" fails at "$" as a decimal digit, and
    // "$-10" fails at "-" as a hex digit.
    if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') {
        hex = true;
        ++i;
    } else if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    } else if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    // A prefix or sign with no digits after it, such as "$" or "-", does not read.
    if (i == text.size())
        return std::nullopt;

    std::int64_t value = 0;
    // The negative limit is one larger, so "-2147483648" fits. Because the value is checked after
    // every digit, it never exceeds 16 × limit + 15, and the int64 cannot overflow. Hex gets the
    // positive limit, so "$80000000" fails.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    for (; i < text.size(); ++i) {
        const int digit = hex ? HexDigitValue(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0)
            return std::nullopt;
        value = value * (hex ? 16 : 10) + digit;
        if (value > limit)
            return std::nullopt;
    }
    // Negating 2147483648 gives exactly the smallest int32.
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t StrToInt(std::string_view text)
{
    if (auto v = TryStrToInt(text))
        return *v;
    throw NumberError(text);
}

} // namespace vorlux
