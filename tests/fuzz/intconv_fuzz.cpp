// The integer conversion against a second, independent reading of its rules,
// the number error's text, and the code page round trip of that text.
//
// Input: the text to convert (code page 1252 bytes, any length).
#include "common/cp1252.h"
#include "common/error.h"
#include "common/intconv.h"
#include "fuzz_support.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// Blanks, then "0x"/"0X" or "$"/"x"/"X" and hexadecimal digits, or an optional
// sign and decimal digits; nothing after the digits; the value fits in 32 bits.
std::optional<std::int64_t> Model(std::string_view t)
{
    const auto first = t.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    t.remove_prefix(first);
    int base = 10;
    bool negative = false;
    if (t[0] == '$' || t[0] == 'x' || t[0] == 'X') {
        base = 16;
        t.remove_prefix(1);
    } else if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        t.remove_prefix(2);
    } else if (t[0] == '+' || t[0] == '-') {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    if (t.empty())
        return std::nullopt;
    for (char c : t) {
        const bool digit = (c >= '0' && c <= '9')
                           || (base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
        if (!digit)
            return std::nullopt;
    }
    // Leading zeros do not count against the range.
    const auto nonZero = t.find_first_not_of('0');
    t = nonZero == std::string_view::npos ? std::string_view("0") : t.substr(nonZero);
    if (t.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), value, base);
    FUZZ_CHECK(r.ec == std::errc() && r.ptr == t.data() + t.size());
    const std::int64_t v = negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
    if (v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string_view text = vorlux::fuzz::AsText(data, size);

    const auto expected = Model(text);
    const auto got = vorlux::TryStrToInt(text);
    FUZZ_CHECK(got.has_value() == expected.has_value());
    if (got)
        FUZZ_CHECK(*got == *expected);

    try {
        const std::int32_t v = vorlux::StrToInt(text);
        FUZZ_CHECK(got && v == *got);
        // Plain decimal text of the value reads back as the value.
        FUZZ_CHECK(vorlux::StrToInt(std::to_string(v)) == v);
    } catch (const vorlux::Error& e) {
        FUZZ_CHECK(!got);
        const std::string message = e.what();
        // The whole text is named; a NUL byte (which would cut the message
        // short where it is read as a C string) shows as "?".
        std::string named = vorlux::Cp1252ToUtf8(text);
        std::replace(named.begin(), named.end(), '\0', '?');
        FUZZ_CHECK(message == "'" + named + "' ist kein gültiger Integerwert");
        const std::string box = vorlux::ErrorBoxText(message);
        FUZZ_CHECK(box == message + ".");
    }

    // Every code page byte survives the way to UTF-8 and back; any bytes taken
    // as UTF-8 give at most as many code page bytes.
    FUZZ_CHECK(vorlux::Utf8ToCp1252(vorlux::Cp1252ToUtf8(text)) == text);
    FUZZ_CHECK(vorlux::Utf8ToCp1252(text).size() <= text.size());
    return 0;
}
