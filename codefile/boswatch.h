// The call names as a description table for BOSWatch (its csv/fms.csv): UTF-8
// without byte-order mark, LF line ends, the header line "fms,description",
// then one row per unit: the 8-character FMS identifier in lower case, a comma
// and the call name in double quotes.
//
// The rows come from the two lists of an opened code file, paired as the save
// pairs them, so the window's export and `fmsconv convert --format boswatch`
// write the same bytes.
#pragma once

#include "common/csv.h"

#include "codefile/display.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlux {

// The identifier BOSWatch shows for a unit: characters 1, 3, 5, 6, 8, 9, 11 and
// 12 of its FMS code (organisation, federal state, place, station block,
// vehicle block), hexadecimal letters in lower case: "6-9 05-09-83" gives
// "69050983", "A-9 05-04-82" gives "a9050482". Empty when one of these
// characters is no hexadecimal digit (a blank, a "G") or the code is shorter.
std::string BoswatchIdentifier(std::string_view code);

struct BoswatchTable {
    std::string bytes;               // the whole file
    std::uint64_t rows = 0;          // units written
    std::uint64_t invalidCodes = 0;  // record lines left out: no valid identifier
    std::uint64_t withoutName = 0;   // record lines left out: empty call name, or none left
    std::uint64_t duplicates = 0;    // rows written whose identifier an earlier row has (BOSWatch keeps the later)
    std::uint64_t unusedNames = 0;   // call names (not empty) after the last record line, not used
};

// The table for the lists as the window holds them, each beginning with its
// header line: the left list's lines (the codes) and the right list's lines
// (the call names in code page 1252, hand edits included). As in the save, the
// right list's first line stands for the header line, and its further lines are
// paired in order with the left list's record lines, which follow its first
// line. A record line gets a row when its code has a valid identifier and its
// call name is not empty; rows keep the file's order.
BoswatchTable MakeBoswatchTable(const std::vector<std::string>& leftLines,
                                const std::vector<std::string>& rightLines);
// The same, read from the two list elements.
BoswatchTable MakeBoswatchTable(const ListElement& left, const ListElement& right);
// The same with the call names already in UTF-8, as a window list holds them
// with characters the code page lacks: the table keeps those characters.
BoswatchTable MakeBoswatchTableFromUtf8Names(const std::vector<std::string>& leftLines,
                                             const std::vector<std::string>& utf8Names);

// Writes the table's bytes to `target` (a path as the save dialog returns it)
// as the save writes the merged file: into a temporary file beside the target,
// which replaces the target once it is complete. Throws Error with the file
// error's message; the target is then as it was.
void WriteBoswatchTable(const std::string& target, const BoswatchTable& table);

// What the export did, for the status line: the rows written and the lines
// left out with their reason, such as "18 Einträge geschrieben, 3 Zeilen ohne
// gültige FMS-Kennung übersprungen."; with a target, "Datei "fms.csv"
// gespeichert: " in front (the target's file name).
std::string BoswatchStatusText(const BoswatchTable& table, const std::string& target = {});

} // namespace vorlux
