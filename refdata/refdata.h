// The data directory and the lookups of the reference tables in it.
//
// Every lookup opens its file, reads it from the first line, closes it and
// returns one text, so an edited reference file takes effect at the next lookup.
// Texts are code page 1252 bytes exactly as stored. The conversion reaches
// them through a list source (listsource.h).
#pragma once

#include "refdata/listfile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlux {

// The platform's directory separator as a text ("/" or "\").
std::string DirSeparator();

// The data directory of a working directory: the working directory followed by
// separator, "data" and separator. Two separators stand in a row at the root
// "/"; on Windows a drive root "C:\" gives "C:\data\".
std::string MakeDataDir(const std::string& workingDir);

// MakeDataDir of the current working directory.
std::string DataDir();

// The files the conversion cannot do without, in the order they are checked.
std::vector<std::string> CheckedReferenceFiles();

// Full paths (DataDir + name) of the checked files that are missing, in order.
std::vector<std::string> MissingReferenceFiles(const std::string& dataDir);

// "Datei <path> nicht gefunden!" for a missing file.
std::string MissingFileMessage(const std::string& path);

// What is wrong with the data folder itself, empty when it is a folder:
// "Datenordner <dataDir> nicht gefunden!", or "<folder> ist kein Ordner" when
// a file has its name. fmsconv and the window's start check tell it alike.
std::string DataFolderProblem(const std::string& dataDir);

// The reference list whose file `path` (the path of a file error) names, by
// its file name ("…/data/pol.fms"); nothing for any other file.
std::optional<ListKind> ReferenceListNamed(const std::string& path);

// Line N (from 0) of orte.fms, or the empty text beyond its end. N in 0..99.
std::string LookupOrt(const std::string& dataDir, int placeCode);

// Line N of the organisation table `table`, or the empty text beyond its end;
// for code 13 while `sonstFeuerwehr` is on, line 6. N in 0..15.
std::string LookupHiOrg(const std::string& dataDir, ListKind table, int orgCode, bool sonstFeuerwehr);

// Line N of pol.fms; the last line of a shorter file; the empty text for an empty one.
std::string LookupPolName(const std::string& dataDir, int placeCode);

// A vehicle block the program knows itself: block values `first` to `last`
// (hexadecimal, written with the digits 0-9 only), whose text read as a
// decimal number, less `offset`, counts the vehicles within the row.
struct BuiltInVehicleBlock {
    int first;
    int last;
    int type;
    int perRemainder; // vehicle numbers per station block
    int offset;
};

// The built-in row holding block value `block`, or nullptr: a code with such a
// block never reaches kfz1.fms.
const BuiltInVehicleBlock* FindBuiltInVehicleBlock(int block);

// The last kfz1.fms line whose first two characters equal `blockText`, followed
// by "-" and its section number (1 before the line "[2]", 2 from it on), or
// "----" when no line matches.
std::string LookupKfzBlock(const std::string& dataDir, std::string_view blockText);

} // namespace vorlux
