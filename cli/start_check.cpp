// The start of code, convert and live: the reference files the conversion
// cannot do without, and a warning for each damaged list.
#include "cli/commands.h"

#include "common/platform_file.h"
#include "common/textfile.h"
#include "refdata/listcheck.h"
#include "refdata/listfile.h"
#include "refdata/listrepair.h"
#include "refdata/refdata.h"

#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

namespace vorlux::cli {

namespace {

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(PathFromText(path), ec);
}

// "a, b und c".
std::string Enumeration(const std::vector<std::string>& names)
{
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " und " : ", ") + names[i];
    return text;
}

// A folder without lists may be the wrong one: how to name another, and
// where to see which one is used without --data.
void HintAtDataOption()
{
    ReportErrorText("Hinweis: --data ORDNER nennt den Datenordner, siehe \"fmsconv paths\".");
}

} // namespace

bool CheckDataFolder(const std::string& dataDir)
{
    const std::string problem = DataFolderProblem(dataDir);
    if (problem.empty())
        return true;
    ReportError(problem);
    HintAtDataOption();
    return false;
}

bool CheckReferenceFiles(const std::string& dataDir)
{
    if (!CheckDataFolder(dataDir))
        return false;
    std::vector<std::string> missing;
    bool folders = false;
    for (const std::string& name : CheckedReferenceFiles()) {
        const std::string path = dataDir + name;
        if (IsExistingFile(PathFromText(path)))
            continue;
        if (IsFolder(path)) {
            ReportError(FolderError(path));
            folders = true;
        } else {
            missing.push_back(name);
        }
    }
    // One line for the whole folder when several lists are missing.
    if (missing.size() == 1)
        ReportError(MissingFileMessage(dataDir + missing.front()));
    else if (!missing.empty())
        ReportError("Im Datenordner " + dataDir + " fehlen " + Enumeration(missing));
    if (missing.size() > 1)
        HintAtDataOption();
    if (folders || !missing.empty())
        return false;
    WarnAboutDamagedLists(dataDir);
    return true;
}

namespace {

// What helps with the damage of a list whose file holds `file`.
std::string ListAdvice(ListKind list, const ListFileBytes& file)
{
    if (list == ListKind::Police && !file.exists)
        // (A folder of that name has to go before the file can be made.)
        return std::string(file.folder ? "Den Ordner entfernen oder umbenennen, dann anlegen: " : "Anlegen: ")
               + "im Fenster „Referenzlisten“ (Polizei, „pol.fms anlegen“) oder mit fmsconv lists import pol DATEI.";
    return RepairAdvice(list, file.bytes, AdviceFor::CommandLine);
}

} // namespace

std::string ListAdvice(const std::string& dataDir, ListKind list)
{
    return ListAdvice(list, ReadListFile(dataDir + InfoOf(list).fileName));
}

std::string DamagedListWarning(const std::string& dataDir, const DamagedList& d)
{
    const std::string path = dataDir + InfoOf(d.list).fileName;
    const ListFileBytes file = ReadListFile(path);
    std::string what = " ist beschädigt (" + SummaryText(d) + "), Rufnamen daraus können falsch sein.";
    if (d.list == ListKind::Police && file.folder)
        what = " ist ein Ordner: Polizeicodes brechen mit einem Fehler ab, solange individuelle Polizeirufnamen "
               "eingestellt sind.";
    else if (d.list == ListKind::Police && !file.exists)
        what = " fehlt: Polizeicodes brechen mit „Datei nicht gefunden“ ab, solange individuelle Polizeirufnamen "
               "eingestellt sind.";
    return "Warnung: " + path + what + " Einzelheiten: fmsconv lists check. " + ListAdvice(d.list, file);
}

void WarnAboutDamagedLists(const std::string& dataDir)
{
    for (const DamagedList& d : DamagedLists(CheckLists(dataDir)))
        ReportErrorText(DamagedListWarning(dataDir, d));
}

} // namespace vorlux::cli
