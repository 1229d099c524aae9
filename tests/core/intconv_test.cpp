// The one text-to-integer conversion: sign, hexadecimal prefixes, blanks, range.
#include "common/error.h"
#include "common/intconv.h"
#include "printable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vorlux::test {
namespace {

// One conversion case: the text, and the value it should give.
struct IntCase {
    std::string text;
    std::optional<std::int32_t> value; // empty: the number error
};

void PrintTo(const IntCase& c, std::ostream* os)
{
    *os << Printable(c.text);
}

class IntConversionTest : public ::testing::TestWithParam<IntCase> {};

// TryStrToInt must give nullopt exactly where StrToInt throws, and otherwise the same value.
TEST_P(IntConversionTest, ReadsOrRaisesTheNumberError)
{
    const auto& c = GetParam();
    EXPECT_EQ(TryStrToInt(c.text), c.value);
    if (c.value) {
        EXPECT_EQ(StrToInt(c.text), *c.value);
    } else {
        try {
            StrToInt(c.text);
            ADD_FAILURE() << "no error for \"" << c.text << "\"";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "'" + c.text + "' ist kein gültiger Integerwert");
        }
    }
}

// Only spaces may lead, and nothing may trail. One sign is allowed, and leading zeros stay
// decimal, so "08" is 8. The range is the full int32 range, so one past either end fails.
INSTANTIATE_TEST_SUITE_P(
    Decimal, IntConversionTest,
    ::testing::Values(IntCase{"0", 0}, IntCase{"7", 7}, IntCase{"08", 8}, IntCase{"0099", 99},
                      IntCase{"+5", 5}, IntCase{"-5", -5}, IntCase{"-0", 0}, IntCase{"+0", 0},
                      IntCase{"   12", 12}, IntCase{" -3", -3}, IntCase{"2147483647", 2147483647},
                      IntCase{"-2147483648", INT32_MIN}, IntCase{"2147483648", std::nullopt},
                      IntCase{"-2147483649", std::nullopt}, IntCase{"99999999999999999999", std::nullopt},
                      IntCase{"12 ", std::nullopt}, IntCase{"1 2", std::nullopt}, IntCase{"", std::nullopt},
                      IntCase{"   ", std::nullopt}, IntCase{"+", std::nullopt}, IntCase{"-", std::nullopt},
                      IntCase{"--1", std::nullopt}, IntCase{"+-1", std::nullopt}, IntCase{"- 1", std::nullopt},
                      IntCase{"1X", std::nullopt}, IntCase{"0A", std::nullopt}, IntCase{"1.0", std::nullopt},
                      IntCase{"\t1", std::nullopt}, IntCase{"1\r", std::nullopt}));

// The prefixes "$", "x", "X", "0x" and "0X" are accepted, with hex digits in either case and
// leading spaces allowed before the prefix. Hex takes no sign and only one prefix, and "$80000000"
// exceeds INT32_MAX.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, IntConversionTest,
    ::testing::Values(IntCase{"$0", 0}, IntCase{"$F", 15}, IntCase{"$f", 15}, IntCase{"$5C", 92},
                      IntCase{"$5c", 92}, IntCase{"x1", 1}, IntCase{"X1F", 31}, IntCase{"0x1", 1},
                      IntCase{"0XfF", 255}, IntCase{"$0a", 10}, IntCase{" $FF", 255},
                      IntCase{"$7FFFFFFF", 2147483647}, IntCase{"$80000000", std::nullopt},
                      IntCase{"$", std::nullopt}, IntCase{"x", std::nullopt}, IntCase{"0x", std::nullopt},
                      IntCase{"0X", std::nullopt}, IntCase{"$G", std::nullopt}, IntCase{"$ 1", std::nullopt},
                      IntCase{"$1 ", std::nullopt}, IntCase{"$-1", std::nullopt}, IntCase{"-$1", std::nullopt},
                      IntCase{"+x1", std::nullopt}, IntCase{"-0x1", std::nullopt}, IntCase{"$$1", std::nullopt},
                      IntCase{"0x0x1", std::nullopt}, IntCase{"00x1", std::nullopt}, IntCase{"h1", std::nullopt}));

// The message turns the input's code page 1252 bytes into UTF-8 and quotes the text as given.
TEST(IntConversion, MessageShowsCodePageBytesAsUtf8)
{
    // Byte 0xFC is "ü" and 0x80 is "€" in code page 1252.
    try {
        StrToInt("$\xfc\x80");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "'$ü€' ist kein gültiger Integerwert");
    }
}

TEST(IntConversion, AcceptsAViewThatIsNotNulTerminated)
{
    const std::string text = "12345";
    // The view "23" ends before the "4", and the conversion stops at the end of the view; an empty
    // view gives the number error.
    EXPECT_EQ(StrToInt(std::string_view(text).substr(1, 2)), 23);
    EXPECT_THROW(StrToInt(std::string_view(text).substr(0, 0)), Error);
}

} // namespace
} // namespace vorlux::test
