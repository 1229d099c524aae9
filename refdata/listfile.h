// The six reference lists as files: their names and what their lines answer,
// their lines as the lookups read them, and the writing of a list (the old
// bytes kept beside it as NAME.bak, the new file put in its place by renaming).
//
// Everything here works on code page 1252 bytes; the lookups in refdata.h stay
// the only readers the conversion uses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlux {

enum class ListKind { Places, Police, OrgCallNames, OrgShortNames, OrgLongNames, VehicleBlocks };

struct ListInfo {
    ListKind kind;
    const char* fileName; // "orte.fms"
    // How many codes its lines answer (line N answers code N): 100 place
    // codes, 16 organisation codes; 0 for kfz1.fms, whose lines are not numbered.
    int codes;
    // One of the files the start check requires (all but pol.fms).
    bool required;
};

// The six lists in the order they are checked and shown: orte.fms, pol.fms,
// rufname.fms, hiorgk.fms, hiorgl.fms, kfz1.fms.
const std::vector<ListInfo>& ReferenceLists();
const ListInfo& InfoOf(ListKind kind);

// The code of line `line` as the window and the messages write it: two
// decimal digits for the place codes ("05"), one hexadecimal digit for the
// organisation codes ("A"); empty for kfz1.fms and for lines beyond the codes.
std::string CodeText(ListKind kind, size_t line);

// A kfz1.fms line the lookup takes as the entry of a block: its first two
// characters are hexadecimal digits, as codes carry them.
bool IsVehicleEntryLine(std::string_view line);

// A list's bytes split as the lookups read them: a line ends at CR (an LF
// right after it belongs to the line end), an LF alone is a character of the
// line, Ctrl-Z ends what is read.
struct ListText {
    std::vector<std::string> lines;
    std::string rest; // from the first Ctrl-Z on: never read, kept as it stood
};

ListText SplitListText(std::string_view bytes);

// The bytes of a list: every line followed by CR LF, then the rest.
std::string JoinListText(const ListText& text);

// A code table after new texts for its codes. texts[i] is the new line of
// code i, or null for "no line" (a code the file does not reach). The table
// keeps at least as many lines as it had within its codes and reaches the
// last code that has a text; codes in between without a text get empty
// lines. Lines beyond the codes (never read) and the rest stay as they stood.
ListText WithTableTexts(const ListText& old, int codes, const std::vector<const std::string*>& texts);

// The bytes of the file at `path`, or what stood in the way: `exists` is
// false for a missing file (a folder of that name counts as missing, as in
// the start check, and sets `folder`), `error` holds the German message of a file that exists
// but cannot be read. Something else in its place (a pipe, a device) is not
// read at all: `special` is set, and it is neither checked nor written.
struct ListFileBytes {
    bool exists = false;
    bool folder = false;
    bool special = false;
    std::string bytes;
    std::string error;
};
ListFileBytes ReadListFile(const std::string& path);

// Puts `bytes` in the place of the list at `path`. An existing list is first
// kept as `path` + ".bak" (an older one is replaced); the new file is then
// written beside the list and renamed over it. A failure at any step leaves
// the list as it was. Returns true when a .bak was written. Throws Error.
bool ReplaceListFile(const std::string& path, std::string_view bytes);

// The text of a code page 1252 line for a message (UTF-8): control
// characters as their visible symbols (a line feed as "␊"), at most
// `maxChars` characters, a cut text ending with "…".
std::string ShownLine(std::string_view bytes, size_t maxChars = 40);

// Line numbers for a message, counted from 1 as editors count them: "Zeile 6
// (Code 05)", for kfz1.fms "Zeile 6"; several joined, at most five named
// ("Zeile 6 (Code 05), Zeile 9 (Code 08) und 4 weitere").
std::string LinePlace(ListKind kind, size_t line);
std::string LinePlaces(ListKind kind, const std::vector<size_t>& lines);

} // namespace vorlux
