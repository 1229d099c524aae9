// The reference lists to and from a spreadsheet: CSV in UTF-8.
//
// orte and pol: "code;text", one row per line (code 00-99); org: the three
// organisation tables side by side, "code;rufname;kurz;lang" (code 0-F); kfz:
// the entries of kfz1.fms, "block;typ;gruppe;zeile".
//
// The CSV is written with a UTF-8 byte-order mark, by which spreadsheets
// (Excel among them) know it is UTF-8; it shows the names as the user means
// them, so a damaged list shows its names right (and says so), and reading
// it back writes the list in code page 1252.
//
// A CSV read back may be UTF-8 (with or without byte-order mark) or code page
// 1252, with ";" or "," between the fields and a header line. The import
// merges: a code the CSV gives gets its text (an empty field clears it), a
// code it does not give keeps its text; blanks at either end of a field are
// taken off. Text the name rule refuses is refused with its CSV line: line
// breaks and control characters, characters code page 1252 lacks, and UTF-8
// that a spreadsheet read as Windows text ("KÃ¶ln"). For kfz, a row names an
// entry by its line (the column "zeile" as shown) or by block and group: it
// changes its type or group, an empty type removes it, a new block is added
// to its group; entries the CSV does not name, comments and headings stay.
// Showing a list and reading the CSV back gives the list byte for byte.
#pragma once

#include "refdata/listfile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlux {

class ListSet;

enum class CsvTable { Places, Police, Organisations, VehicleBlocks };

// "orte", "pol", "org" or "kfz".
std::optional<CsvTable> CsvTableNamed(std::string_view name);

// The lists a table shows.
const std::vector<ListKind>& ListsOfTable(CsvTable table);

struct ShownCsv {
    std::string csv; // UTF-8 with byte-order mark, LF line ends
    // For each shown list whose encoding or line ends are damaged: what the
    // CSV shows instead of what the program reads, and that the import
    // writes the list sound (German, UTF-8, without the file's path).
    std::vector<std::string> warnings;
};

// The table of the lists in `dataDir`. Throws Error (with the list's path)
// when a list is missing or cannot be read.
ShownCsv ListsAsCsv(const std::string& dataDir, CsvTable table);

// What an import did to one list.
struct ImportedList {
    ListKind list;
    size_t changed = 0;  // codes or entries given a new text
    size_t cleared = 0;  // codes emptied, entries removed, by an empty field
    size_t added = 0;    // kfz: entries added
    size_t kept = 0;     // codes or entries the CSV does not name: as they stood
    bool edited = false; // the list differs from the file
    // "12 Codes geändert, 88 nicht in der CSV-Datei und behalten"
    std::string Summary() const;
};
struct CsvImport {
    std::vector<ImportedList> lists;
    size_t trimmed = 0;      // fields that had blanks at either end
    size_t upperCased = 0;   // kfz: blocks written in lower case, taken in upper case
    // "3 Felder ohne Leerzeichen am Anfang oder Ende übernommen", …
    std::vector<std::string> Notes() const;
};

// Merges the CSV into the lists of `set` as one edit step. Throws Error
// naming the CSV lines at fault (at most ten, then "…"), or a list's line that
// still holds a character code page 1252 lacks; then `set` is unchanged.
CsvImport ImportCsv(ListSet& set, CsvTable table, std::string_view csv);

} // namespace vorlux
