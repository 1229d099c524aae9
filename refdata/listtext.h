// How the bytes of a reference list become lines, in two readings.
//
// The lookups' reading (SplitListText): a line ends at CR, an LF right after
// the CR belongs to the line end, an LF alone is a character of the line, and
// Ctrl-Z ends what is read. This is what every conversion sees.
//
// The user's reading (ReadMeantText): the lines as the person who wrote the
// list meant them, whatever the editor did to them. The encoding is told per
// file and per line: UTF-16 with its byte-order mark as a whole; otherwise a
// line whose bytes beyond ASCII all form UTF-8 is UTF-8 (in a code page 1252
// list that is damage), any other line code page 1252. Line ends: a list
// without any CR ends its lines with LF; in a list with CR, the text after the
// last CR that holds LFs is lines appended by an editor that ends them with LF
// alone. An LF inside an earlier line stays a character of that line: taking
// it for a line end would move every later name onto the next code.
//
// The check, the repair, the CSV and the lists window all read a list through
// these two functions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlux {

// The lines as the lookups read them.
struct ListText {
    std::vector<std::string> lines;
    std::string rest; // from the first Ctrl-Z on: never read, kept as it stood
};
ListText SplitListText(std::string_view bytes);

// The bytes of a list: every line followed by CR LF, then the rest.
std::string JoinListText(const ListText& text);

// One line as the user means it.
struct MeantLine {
    std::string text;           // UTF-8
    bool utf8 = false;          // its bytes were UTF-8 (not in a UTF-16 file)
    bool lineFeedEnd = false;   // an LF alone after the last CR ended it: the lookups read it with the line before
};

struct MeantText {
    bool utf16 = false;        // UTF-16 after its byte-order mark
    bool brokenUtf16 = false;  // such a file cut short or with an unpaired surrogate: read as code page 1252
    bool byteOrderMark = false; // a UTF-8 byte-order mark at the start
    bool lineFeedsOnly = false; // no CR at all, and LFs end the lines
    bool lastLineEnded = true;  // the last line has a line end (or there are no lines)
    std::vector<MeantLine> lines;
    std::string rest;           // from the first Ctrl-Z on, as it stood

    // True when some line was UTF-8 in a file that is not all UTF-8 (mixed).
    bool MixedEncoding() const;
    // True when some line was written in UTF-8.
    bool AnyUtf8() const;
};
MeantText ReadMeantText(std::string_view bytes);

// A line's code page 1252 bytes; a character the code page lacks becomes "?".
std::string LineBytes(std::string_view utf8);

// The characters of a line the code page lacks, each once, in order.
std::vector<char32_t> CharactersOutsideCodePage(std::string_view utf8);

// The bytes of meant lines as the program writes a list: code page 1252,
// every line ended by CR LF (the last one only with `lastLineEnded`), then
// the rest.
std::string JoinMeantLines(const std::vector<std::string>& utf8Lines, std::string_view rest, bool lastLineEnded = true);

// True when the code page 1252 bytes of a line form UTF-8 text: UTF-8 that
// was read as Windows text ("KÃ¶ln" for "Köln") or written into a code page
// 1252 list. `meant` gets the text the bytes stand for.
bool IsUtf8ReadAsWindowsText(std::string_view cp1252, std::string* meant = nullptr);

} // namespace vorlux
