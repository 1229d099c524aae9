// The lines of kfz1.fms: its entries and the line "[2]" that starts the
// second group. One reading serves the lookup, the check, the CSV and the
// lists window.
//
// The lookup compares the first two characters of every line with the
// vehicle block of a code, byte for byte with letter case, and the last line
// that matches decides; the line "[2]" (exactly those three characters)
// switches the group from vehicle numbers 1-4 to 5-8. A line whose first two
// characters are hexadecimal digits is therefore an entry: block, one
// separator character, two-digit vehicle type.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlux {

// The kfz1.fms line from which on the entries give vehicle numbers 5-8.
inline constexpr std::string_view kSectionMarker = "[2]";

// A line the lookup takes as the entry of a block: its first two characters
// are hexadecimal digits, as codes carry them.
bool IsVehicleEntryLine(std::string_view line);

// The lookup's comparison: the first two characters of the line (fewer for a
// shorter line) equal the block text.
inline bool LineMatchesBlock(std::string_view line, std::string_view blockText)
{
    return line.substr(0, 2) == blockText;
}

// The lookup over lines handed out by `next(std::string_view&)` (false at the
// end): the last matching line followed by "-" and its group (1 before the
// line "[2]", 2 from it on), or "----" when no line matches.
template <class NextLine>
std::string FindVehicleBlock(NextLine&& next, std::string_view blockText)
{
    std::string result = "----";
    int group = 1;
    std::string_view line;
    while (next(line)) {
        if (line == kSectionMarker)
            group = 2;
        if (LineMatchesBlock(line, blockText)) {
            result.assign(line);
            result += '-';
            result += static_cast<char>('0' + group);
        }
    }
    return result;
}

// What the conversion reads from a lookup result that is no "----": the
// vehicle type from characters 4-5 and the group from character 7. Throws the
// number error of a field that is no number.
struct KfzEntry {
    int type;
    int section;
};
KfzEntry ReadKfzEntry(std::string_view lookupResult);

// One entry line of kfz1.fms.
struct VehicleEntry {
    size_t line = 0;       // from 0
    std::string block;     // characters 1-2 as written
    std::string type;      // characters 4-5 as written (fewer for a short line)
    int group = 1;         // 1: vehicle numbers 1-4, 2: 5-8
    bool builtIn = false;  // a block the program knows itself: the line is never read
    // The codes' spelling of the block is upper case (decoders and code files
    // write "1C"); a lower-case block matches only codes written that way.
    bool LowerCase() const;
};

// The entry lines of kfz1.fms lines (code page 1252), in file order.
std::vector<VehicleEntry> VehicleEntries(const std::vector<std::string>& lines);

// The group of line `line`: 1 before the first "[2]", 2 from it on.
int GroupOfLine(const std::vector<std::string>& lines, size_t line);

// Puts an entry line into group 1 or 2 of kfz1.fms lines: after the group's
// last entry; in a group without entries at its start (group 1: before the
// line "[2]", or at the end without one; group 2: after "[2]", which is added
// at the end when missing). Returns the entry's line.
size_t InsertEntryLine(std::vector<std::string>& lines, std::string entry, int group);

// A block and a type typed or imported for an entry, as the lookup reads
// codes: the block two hexadecimal digits in upper case (a lone digit, as a
// spreadsheet turns "01" into 1, gets its leading 0), the type two digits
// ("5" becomes "05"). A block the program knows itself is refused: its entry
// would never be read.
struct EntryCheck {
    enum class Refusal { None, NotABlock, BuiltInBlock, NotAType };
    Refusal refusal = Refusal::None;
    std::string block;
    std::string type;
    bool upperCased = false; // the block was typed in lower case
};
EntryCheck CheckEntry(std::string_view block, std::string_view type);

// A kfz1.fms line as typed whole: a line the lookup takes as an entry gets
// its block in upper case, as CheckEntry gives it; any other line stays as it
// is. `upperCased` tells whether a letter changed.
std::string WithUpperCaseBlock(std::string_view line, bool* upperCased = nullptr);

// Why an entry is refused (German, UTF-8), for the block as typed.
std::string EntryRefusalText(const EntryCheck& check, std::string_view typedBlock, std::string_view typedType);

// An entry line: block, separator, type ("1C 62").
std::string EntryLine(std::string_view block, std::string_view type, char separator = ' ');

} // namespace vorlux
