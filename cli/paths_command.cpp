/*
 * Prints the data folder used without --data and where it comes from: the per-user folder, the
 * program's folder or the current folder. Unlike DataDirOf, it does not prepare the work folder,
 * so a per-user folder not yet made is only described. Only a data folder in the current or
 * program folder is checked, and a missing or unusable one becomes an error with hints.
 */
#include "cli/paths_command.h"

#include "cli/commands.h"
#include "cli/data_folder.h"
#include "common/textfile.h"
#include "refdata/refdata.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace vorlux::cli {

PathsCommand::PathsCommand(CLI::App& app) : Command(app, "paths", "den verwendeten Datenordner anzeigen") {}

int PathsCommand::Run(const std::string& program) const
{
    const WorkFolder work = DefaultWorkFolder(program);
    const std::string dataDir = MakeDataDir(PathText(work.folder));
    std::cout << "Datenordner: " << dataDir << "\n";
    const std::string noData = "kein " + DataFolderName() + " mit den Referenzlisten im aktuellen Ordner";
    if (work.perUser) {
        std::error_code ec;
        std::cout << "Benutzerordner (" << noData << " oder im Ordner des Programms)";
        // Tests work.folder/data directly, since the per-user folder may not exist yet; an error
        // from the check counts as absent.
        if (!std::filesystem::is_directory(work.folder / "data", ec))
            std::cout << ", wird beim ersten Aufruf angelegt";
        std::cout << "\nBeispieldaten: " << PathText(work.seedFrom) << "\n";
    } else if (work.programFolder) {
        std::cout << "Ordner des Programms (" << noData << ")\n";
    } else {
        std::cout << "aktueller Ordner\n";
    }
    const int written = FinishOutput();
    // The per-user folder is made at its first use; any other data folder
    // that is not there is told, with the ways to one that is.
    if (work.perUser)
        return written;
    if (const std::string problem = DataFolderProblem(dataDir); !problem.empty()) {
        ReportError(problem);
        ReportErrorText("Hinweis: aus dem Ordner starten, der " + DataFolderName()
                        + " mit den Referenzlisten enthält, das installierte Programm verwenden oder --data ORDNER "
                          "angeben.");
        // The path has been printed, but the status reports that this folder cannot be used.
        return kFailed;
    }
    return written;
}

} // namespace vorlux::cli
