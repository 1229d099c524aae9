// Which folder's data/ a program works with.
//
// The data directory is always data/ below the working folder, and a start
// folder whose data/ holds the reference files keeps first place. Started
// elsewhere, a program whose own folder holds a data/ with the reference files
// (the portable zip on Windows) works there, wherever it is started from (a
// double-click on a code file starts it in the file's folder). An installed
// program then works in a per-user folder, $XDG_DATA_HOME/vorlux-file-converter
// (~/.local/share/vorlux-file-converter; Windows:
// %LOCALAPPDATA%\vorlux-file-converter), whose data/ is filled once with copies
// of the installed sample lists. The samples have a folder of their own
// (share/vorlux-file-converter/samples; Windows: Beispiellisten\ beside the
// .exe), so installing again, also with the prefix ~/.local, never writes into
// the per-user data/, and the samples are never taken for a program's own
// data/. A program run from a checkout or build folder otherwise keeps the
// start folder, whatever its data/ holds.
//
// Plain C++: shared by the window program and fmsconv, kept out of the core.
#pragma once

#include "common/textfile.h" // PathText

#include <filesystem>
#include <string>

namespace vorlux {

// The package name: the folder below share/ and below the user's data home.
inline constexpr const char* kPackageName = "vorlux-file-converter";

// The folder of the running executable (ExecutablePath(), else argv[0]);
// empty when it cannot be found.
std::filesystem::path ExecutableDir(const char* argv0);

// The installed sample data of an executable in bin/:
// <exeDir>/../share/vorlux-file-converter/samples (Windows:
// <exeDir>\Beispiellisten) when that folder exists, else empty (the program is
// not installed). Found from the executable's own place, so an installed tree
// can be moved.
std::filesystem::path InstalledSampleData(const std::filesystem::path& exeDir);

// $XDG_DATA_HOME/vorlux-file-converter, or $HOME/.local/share/vorlux-file-converter
// when XDG_DATA_HOME is unset, empty or relative; empty when HOME is unset too.
// Windows: <Local AppData>\vorlux-file-converter (LocalAppDataFolder()).
std::filesystem::path UserDataHome();

// True when the program's own folder holds a data/ with the reference files:
// a portable program (the Windows zip), which keeps what it stores beside
// itself.
bool IsPortableProgram(const std::filesystem::path& exeDir);

struct WorkFolder {
    std::filesystem::path folder; // the folder whose data/ is the data directory
    std::filesystem::path seedFrom; // sample data that fills folder/data when it is missing
    bool perUser = false; // folder is the per-user folder
    bool programFolder = false; // folder is the program's own folder (not the start folder)
};

// The folder to work in: the start folder when its data/ holds the reference
// files; else the program's own folder when its data/ does; else, for an
// installed program, the per-user folder (seeded from the installed sample
// data when its data/ is missing); else the start folder.
WorkFolder ChooseWorkFolder(const std::filesystem::path& startDir, const std::filesystem::path& exeDir);

// Creates folder/data from seedFrom when it is missing; an existing data/ is
// never touched, not even when single files are missing from it. The copy is
// made under a temporary name and renamed, so a failed first start leaves no
// half-filled data/ behind. Throws vorlux::Error naming the data folder when it
// cannot be created.
void PrepareWorkFolder(const WorkFolder& work);

// "Der Datenordner <path> kann nicht angelegt werden."
std::string CannotCreateMessage(const std::filesystem::path& dataFolder);

} // namespace vorlux
