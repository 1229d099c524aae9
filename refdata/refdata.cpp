/*
 * Builds data folder paths, checks the folder and the files the conversion needs, and performs the
 * file lookups. Places and organisation tables go through TableLine, which takes its line limit
 * from the list's ListInfo codes. The police lookup keeps the last line it read. The vehicle block
 * lookup hands each line of kfz1.fms to FindVehicleBlock.
 */
#include "refdata/refdata.h"

#include "common/intconv.h"
#include "common/platform_file.h"
#include "common/textfile.h"
#include "refdata/listsource.h"
#include "refdata/vehicleentry.h"

#include <system_error>

namespace vorlux {

namespace {

// Line `index` of a line-numbered table of at most `limit` lines. The file is
// read to its end; the lines after the one asked for (surplus lines included)
// are read without being split.
std::string TableLine(const std::string& path, int index, int limit)
{
    TextFileReader reader(path);
    std::string_view line;
    std::string storage;
    std::string result;
    // Reading stops after line `index` or at the file end. A negative index reads nothing, and an
    // index at or beyond `limit` gives the empty text (limit 100, index 100).
    for (int i = 0; i <= index && reader.ReadLineView(line, storage); ++i) {
        if (i == index && i < limit)
            result.assign(line);
    }
    reader.SkipRest();
    return result;
}

} // namespace

std::string DirSeparator()
{
    return std::string(1, static_cast<char>(std::filesystem::path::preferred_separator));
}

std::string MakeDataDir(const std::string& workingDir)
{
    const std::string sep = DirSeparator();
#ifdef _WIN32
    // At the root of a drive the working directory ends with its backslash
    // already ("C:\"): the data folder there is "C:\data\".
    if (!workingDir.empty() && (workingDir.back() == '\\' || workingDir.back() == '/'))
        return workingDir + "data" + sep;
#endif
    return workingDir + sep + "data" + sep;
}

std::string DataDir()
{
    return MakeDataDir(WorkingDirectory());
}

std::vector<std::string> CheckedReferenceFiles()
{
    std::vector<std::string> names;
    for (const ListKind kind : StartCheckedLists())
        names.emplace_back(InfoOf(kind).fileName);
    return names;
}

std::vector<std::string> MissingReferenceFiles(const std::string& dataDir)
{
    std::vector<std::string> missing;
    for (const auto& name : CheckedReferenceFiles()) {
        const std::string path = dataDir + name;
        if (!IsExistingFile(PathFromText(path)))
            missing.push_back(path);
    }
    return missing;
}

std::string MissingFileMessage(const std::string& path)
{
    return "Datei " + path + " nicht gefunden!";
}

std::string DataFolderProblem(const std::string& dataDir)
{
    std::error_code ec;
    if (std::filesystem::is_directory(PathFromText(dataDir), ec))
        return {};
    // (The data folder's name ends with a separator, which no file's does.)
    const std::string bare = dataDir.size() > 1 ? dataDir.substr(0, dataDir.size() - 1) : std::string();
    // The error_code overloads make a failing query count as false instead of throwing.
    if (!bare.empty() && std::filesystem::exists(PathFromText(bare), ec))
        return bare + " ist kein Ordner";
    return "Datenordner " + dataDir + " nicht gefunden!";
}

std::optional<ListKind> ReferenceListNamed(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    // Only the base name is compared, exactly and with letter case.
    const std::string name = BaseName(path);
    for (const ListInfo& info : ReferenceLists())
        if (name == info.fileName)
            return info.kind;
    return std::nullopt;
}

std::string LookupOrt(const std::string& dataDir, int placeCode)
{
    const ListInfo& places = InfoOf(ListKind::Places);
    return TableLine(dataDir + places.fileName, placeCode, places.codes);
}

std::string LookupHiOrg(const std::string& dataDir, ListKind table, int orgCode, bool sonstFeuerwehr)
{
    const ListInfo& info = InfoOf(table);
    return TableLine(dataDir + info.fileName, OrganisationLine(orgCode, sonstFeuerwehr), info.codes);
}

std::string LookupPolName(const std::string& dataDir, int placeCode)
{
    TextFileReader reader(dataDir + InfoOf(ListKind::Police).fileName);
    std::string result;
    std::string line;
    // Lines after line N are not read.
    for (int counter = -1; counter < placeCode && reader.ReadLine(line); ++counter)
        result.swap(line);
    return result;
}

const BuiltInVehicleBlock* FindBuiltInVehicleBlock(int block)
{
    // Rows are searched in order, and the first whose first..last range holds the value wins.
    // Block text "21" gives 0x21, which falls in the fourth row.
    static constexpr BuiltInVehicleBlock kRows[] = {
        {0x02, 0x04, 65, 3, 1},  {0x05, 0x07, 5, 3, 4},   {0x08, 0x09, 8, 2, 7},
        {0x21, 0x26, 21, 6, 20}, {0x31, 0x34, 44, 4, 30}, {0x41, 0x46, 41, 6, 40},
        {0x51, 0x56, 47, 6, 46}, {0x61, 0x65, 83, 5, 60}, {0x81, 0x86, 85, 6, 80},
    };
    for (const auto& row : kRows)
        if (block >= row.first && block <= row.last)
            return &row;
    return nullptr;
}

std::string LookupKfzBlock(const std::string& dataDir, std::string_view blockText)
{
    TextFileReader reader(dataDir + InfoOf(ListKind::VehicleBlocks).fileName);
    std::string storage;
    // Each line is handed on as a view into `storage`, which the next read may overwrite.
    return FindVehicleBlock([&](std::string_view& line) { return reader.ReadLineView(line, storage); }, blockText);
}

} // namespace vorlux
