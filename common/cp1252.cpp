/*
 * Converts text between code page 1252, UTF-8 and UTF-16, and judges which encoding a byte string
 * is in. Bytes 0x80 to 0x9F map through one 32-entry table in both directions; every other byte
 * keeps its number. A lenient UTF-8 reader refuses only malformed or overlong sequences. A strict
 * reader on top of it also refuses surrogates and values beyond U+10FFFF. Utf8ToCp1252 uses the
 * lenient reader; the checks and exact conversions use the strict one.
 */
#include "common/cp1252.h"

#include <cstdio>

namespace vorlux {

namespace {

// 0x80-0x9F; the undefined bytes stand for the C1 control of the same number.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// One UTF-8 sequence at `i`: its code point and length, or length 0 when it
// is cut short or overlong.
size_t NextUtf8(std::string_view bytes, size_t i, char32_t& cp)
{
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
        cp = b;
        return 1;
    }
    // The lead byte's high bits give the length and its low bits start the code point; a stray
    // continuation byte or a byte from 0xF8 up matches no pattern.
    size_t len = 0;
    if ((b & 0xE0) == 0xC0) {
        len = 2;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4;
        cp = b & 0x07;
    } else {
        return 0;
    }
    if (i + len > bytes.size())
        return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(bytes[i + k]);
        if ((c & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms are refused so that each character has exactly one spelling.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000))
        return 0;
    return len;
}

// The same for text that must be well-formed: no surrogates, nothing beyond U+10FFFF.
size_t NextStrictUtf8(std::string_view bytes, size_t i, char32_t& cp)
{
    const size_t len = NextUtf8(bytes, i, cp);
    // A four-byte form reaches up to 0x1FFFFF, so the upper bound is checked here.
    return (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) ? 0 : len;
}

} // namespace

Utf16Order DetectUtf16(std::string_view start)
{
    if (start.starts_with("\xff\xfe"))
        return Utf16Order::LittleEndian;
    if (start.starts_with("\xfe\xff"))
        return Utf16Order::BigEndian;
    // Without a byte-order mark the positions of the NUL bytes decide; fewer than two pairs give
    // nothing to judge.
    const size_t pairs = start.size() / 2;
    if (pairs < 2)
        return Utf16Order::None;
    size_t lowFirst = 0; // "A\0": little endian
    size_t highFirst = 0; // "\0A": big endian
    for (size_t i = 0; i < pairs; ++i) {
        const bool firstNul = start[2 * i] == '\0';
        const bool secondNul = start[2 * i + 1] == '\0';
        if (!firstNul && secondNul)
            ++lowFirst;
        else if (firstNul && !secondNul)
            ++highFirst;
    }
    // Three quarters of the pairs must lean one way: "A\0B\0" has two low-first pairs, and 2 * 4
    // >= 2 * 3 gives little endian. Pairs with two NULs or none count for neither side.
    if (lowFirst * 4 >= pairs * 3)
        return Utf16Order::LittleEndian;
    if (highFirst * 4 >= pairs * 3)
        return Utf16Order::BigEndian;
    return Utf16Order::None;
}

bool LooksLikeUtf8(std::string_view bytes)
{
    bool nonAscii = false;
    for (size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp = 0;
        const size_t len = NextStrictUtf8(bytes, i, cp);
        if (len == 0)
            return false;
        nonAscii = true;
        i += len;
    }
    // Empty input and plain ASCII give false; only a valid multi-byte sequence counts as evidence
    // of UTF-8.
    return nonAscii;
}

bool DecodeUtf8(std::string_view bytes, std::u32string& out)
{
    // On failure `out` keeps the code points decoded so far.
    out.clear();
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        const size_t len = NextStrictUtf8(bytes, i, cp);
        if (len == 0)
            return false;
        out += cp;
        i += len;
    }
    return true;
}

bool Utf8ToCp1252Exact(std::string_view utf8, std::string& out, char32_t& missing)
{
    out.clear();
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const size_t len = NextStrictUtf8(utf8, i, cp);
        if (len == 0) {
            // A malformed sequence has no code point of its own, so it is reported as U+FFFD;
            // `out` then holds the bytes converted so far.
            missing = 0xFFFD;
            return false;
        }
        const int byte = UnicodeToCp1252(cp);
        if (byte < 0) {
            missing = cp;
            return false;
        }
        out += static_cast<char>(byte);
        i += len;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // For example 0xE9 becomes 0xC3 0xA9: 0xE9 >> 6 = 3 under 0xC0, then the low six bits 0x29
        // under 0x80.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool Utf16ToUtf8(std::string_view bytes, bool bigEndian, std::string& out)
{
    // An odd byte count cannot be whole 16-bit units and is refused outright.
    if (bytes.size() % 2 != 0)
        return false;
    const auto unit = [&](size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    out.clear();
    for (size_t i = 0; i < bytes.size(); i += 2) {
        const char32_t u = unit(i);
        // A high surrogate needs a low one next: 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600; the extra step of two skips the low unit.
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 3 >= bytes.size())
                return false;
            const char32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
            i += 2;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            // A low surrogate with no high one before it is refused.
            return false;
        } else {
            AppendUtf8(out, u);
        }
    }
    return true;
}

std::string DescribeCharacter(char32_t cp)
{
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    std::string text = "\xe2\x80\x9e"; // „
    // Controls (below 0x20, 0x7F, 0x80 to 0x9F) are left out between the quotes so only the code
    // shows; 0x41 gives the letter quoted, a blank and "(U+0041)".
    if (cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0))
        AppendUtf8(text, cp);
    text += "\xe2\x80\x9c "; // “
    text += "(";
    text += code;
    text += ")";
    return text;
}

char32_t Cp1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHigh[byte - 0x80];
    return byte;
}

int UnicodeToCp1252(char32_t cp)
{
    // Code points 0x80 to 0x9F fall to the table search like any other, so a C1 control maps back
    // only when the table holds it.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp)
            return 0x80 + i;
    // -1 tells the caller that the code page lacks the character.
    return -1;
}

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    // Bytes from 0x80 up grow to two or three UTF-8 bytes; the reserve adds an eighth for them.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (unsigned char b : bytes) {
        if (b < 0x80)
            out += static_cast<char>(b);
        else
            AppendUtf8(out, Cp1252ToUnicode(b));
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const size_t len = NextUtf8(utf8, i, cp);
        if (len == 0) {
            out += '?';
            ++i; // resynchronise at the next byte
            continue;
        }
        const int mapped = UnicodeToCp1252(cp);
        // Surrogates pass the lenient reader and, like any code point the code page lacks, become
        // '?'.
        out += mapped < 0 ? '?' : static_cast<char>(mapped);
        i += len;
    }
    return out;
}

} // namespace vorlux
