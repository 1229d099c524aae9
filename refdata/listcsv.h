// The reference lists to and from a spreadsheet: CSV in UTF-8.
//
// orte and pol: "code;text", one row per line (code 00-99); org: the three
// organisation tables side by side, "code;rufname;kurz;lang" (code 0-F); kfz:
// the entries of kfz1.fms, "block;typ;gruppe;zeile" (shown only).
//
// A CSV read back may be UTF-8 or code page 1252, with ";" or "," between the
// fields and a header line. Line N of a list gets the text of code N, a
// character the code page cannot hold is refused, and the lines of a list
// beyond its codes stay as they stood, so that showing a list and reading the
// CSV back gives the list byte for byte.
#pragma once

#include "refdata/listfile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlux {

enum class CsvTable { Places, Police, Organisations, VehicleBlocks };

// "orte", "pol", "org" or "kfz".
std::optional<CsvTable> CsvTableNamed(std::string_view name);

// The table of the lists in `dataDir` as CSV (UTF-8, LF line ends). Throws
// Error (with the list's path) when a list is missing or cannot be read.
std::string ListsAsCsv(const std::string& dataDir, CsvTable table);

// The new bytes of the lists a CSV gives (orte, pol or org). Throws Error
// with the CSV lines at fault, and the file error of a list that cannot be
// read; then nothing is to be written.
struct ImportedList {
    ListKind list;
    std::string bytes;
};
std::vector<ImportedList> ListsFromCsv(const std::string& dataDir, CsvTable table, std::string_view csv);

} // namespace vorlux
