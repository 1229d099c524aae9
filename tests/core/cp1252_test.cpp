// Code page 1252 to UTF-8 and back: every byte keeps its meaning.
#include "common/cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlux::test {
namespace {

TEST(Cp1252, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(one)), one) << "byte " << b;
        EXPECT_EQ(UnicodeToCp1252(Cp1252ToUnicode(static_cast<unsigned char>(b))), b) << "byte " << b;
    }
}

TEST(Cp1252, MapsTheKnownCharacters)
{
    const struct {
        unsigned char byte;
        const char* utf8;
    } cases[] = {
        {0x41, "A"},          {0x80, "€"},          {0x8A, "Š"},      {0x84, "„"},    {0x93, "“"},
        {0x96, "–"},          {0x9F, "Ÿ"},          {0xA0, "\xc2\xa0"}, {0xA7, "§"},  {0xC4, "Ä"},
        {0xD6, "Ö"},          {0xDC, "Ü"},          {0xDF, "ß"},      {0xE4, "ä"},    {0xF6, "ö"},
        {0xFC, "ü"},          {0xFF, "ÿ"},
        // The five bytes the code page leaves open stand for the control of the same number.
        {0x81, "\xc2\x81"},   {0x8D, "\xc2\x8d"},   {0x8F, "\xc2\x8f"}, {0x90, "\xc2\x90"}, {0x9D, "\xc2\x9d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int(c.byte);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), std::string(1, static_cast<char>(c.byte))) << int(c.byte);
    }
    EXPECT_EQ(Cp1252ToUtf8(std::string("K\xf6ln \x80 5", 8)), "Köln € 5");
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    const struct {
        std::string utf8;
        std::string bytes;
    } cases[] = {
        {"Ω", "?"},                       // Greek
        {"a😀b", "a?b"},                  // four-byte sequence
        {"\xc2\x80", "?"},                // U+0080 is no character of the code page
        {"\xc3", "?"},                    // cut-off sequence at the end
        {"\xc3x", "?x"},                  // lead byte without continuation
        {"\x80", "?"},                    // lone continuation byte
        {"\xc0\xbc", "??"},               // overlong "<"
        {"\xe0\x80\xbc", "???"},          // overlong "<" in three bytes
        {"\xed\xa0\x80", "?"},            // surrogate
        {"\xf4\x90\x80\x80", "?"},        // beyond U+10FFFF
        {"\xff\xfe", "??"},
        {"Grüße €", "Gr\xfc\xdf" "e \x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
}

} // namespace
} // namespace vorlux::test
