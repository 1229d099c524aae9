// Conversions between code page 1252 bytes (file data) and UTF-8 (terminal,
// window). Every byte keeps its meaning: the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the
// same number, so a round trip gives the bytes back unchanged.
#pragma once

#include <string>
#include <string_view>

namespace vorlux {

// The byte-order mark UTF-8 text may begin with.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xef\xbb\xbf";

// True when the bytes begin with a UTF-16 byte-order mark (either byte order).
inline bool HasUtf16ByteOrderMark(std::string_view bytes)
{
    return bytes.starts_with("\xff\xfe") || bytes.starts_with("\xfe\xff");
}

// How text that begins with `start` is stored in UTF-16: little endian
// (Windows' "Unicode"), big endian, or not at all. A byte-order mark tells
// it; without one, the NUL byte that UTF-16 puts beside every ASCII
// character does: at least three quarters of the byte pairs (two at least)
// hold one NUL byte and one other, always on the same side.
enum class Utf16Order { None, LittleEndian, BigEndian };
Utf16Order DetectUtf16(std::string_view start);

std::string Cp1252ToUtf8(std::string_view bytes);

// A character outside the code page (or a broken UTF-8 sequence) becomes "?".
std::string Utf8ToCp1252(std::string_view utf8);

// True when the bytes hold at least one non-ASCII byte and all of them form
// well-formed UTF-8 sequences: text written in UTF-8, not in the code page.
bool LooksLikeUtf8(std::string_view bytes);

// The code points of well-formed UTF-8 text; false at a malformed sequence
// (`out` then holds what was decoded before it).
bool DecodeUtf8(std::string_view bytes, std::u32string& out);

// The code page bytes of UTF-8 text, character for character. Returns false
// when a character has no place in the code page, or the text is no
// well-formed UTF-8 (`missing` is then that character, or U+FFFD).
bool Utf8ToCp1252Exact(std::string_view utf8, std::string& out, char32_t& missing);

// Appends the UTF-8 sequence of a code point.
void AppendUtf8(std::string& out, char32_t cp);

// UTF-16 bytes (after the byte-order mark, in the byte order it gave) as
// UTF-8; false when they are cut short or hold an unpaired surrogate.
bool Utf16ToUtf8(std::string_view bytes, bool bigEndian, std::string& out);

// A character for a message: "„Ω“ (U+03A9)".
std::string DescribeCharacter(char32_t cp);

// The Unicode code point of one code page byte, and the byte of a code point
// (-1 when the code page has none).
char32_t Cp1252ToUnicode(unsigned char byte);
int UnicodeToCp1252(char32_t cp);

} // namespace vorlux
