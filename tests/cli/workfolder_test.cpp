// Which folder's data/ the two programs use when fmsconv is given no --data:
// the start folder when its data/ holds the reference files the start check
// needs; else the program's own folder when its data/ holds them (a portable
// copy); else an installed program goes to the per-user folder, and one run
// from its build folder keeps the start folder.
#include "core/fixture.h"
#include "support/process.h"
#include "support/testutil.h"
#include "userdata/userdata.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vorlux::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kCheckedFiles = {"kfz1.fms", "rufname.fms", "orte.fms", "hiorgl.fms", "hiorgk.fms"};

struct StartFolderCase {
    const char* what;
    std::vector<std::string> files; // below data/ (none: no data/); a name ending in "/" is a folder
    bool holdsReferenceFiles;
};

// Creates folder/data with `files` as the cases describe them.
void MakeDataFolder(const fs::path& folder, const std::vector<std::string>& files)
{
    fs::create_directories(files.empty() ? folder : folder / "data");
    for (const auto& name : files) {
        if (name.empty() || name.back() == '/')
            fs::create_directories(folder / "data" / name);
        else
            WriteFile(folder / "data" / name, "x\r\n");
    }
}

TEST(WorkFolderTest, DataFolderWithTheReferenceFilesDecides)
{
    TempDir tmp;
    // An installed tree (bin/ beside share/vorlux-file-converter/samples/; on
    // Windows the program folder with Beispiellisten\ beside the .exe), a
    // build folder and a portable copy (data/ beside the program).
    const fs::path installedBin = tmp / "usr/bin";
#ifdef _WIN32
    const fs::path samples = installedBin / "Beispiellisten";
#else
    const fs::path samples = tmp / "usr/share/vorlux-file-converter/samples";
#endif
    fs::create_directories(installedBin);
    fs::create_directories(samples);
    const fs::path buildBin = tmp / "build/cli";
    fs::create_directories(buildBin);
    const fs::path portable = tmp / "Funk-Werkzeuge Ä";
    MakeDataFolder(portable, kCheckedFiles);
    ASSERT_EQ(InstalledSampleData(installedBin), samples.lexically_normal());
    ASSERT_TRUE(InstalledSampleData(buildBin).empty());
    ASSERT_TRUE(InstalledSampleData(portable).empty());
    // Empty where the environment names no home folder (wine): an installed
    // program then stays in the start folder too.
    const fs::path user = UserDataHome();

    std::vector<std::string> everything = kCheckedFiles;
    everything.insert(everything.end(), {"pol.fms", "help.txt", "notizen.txt"});
    const StartFolderCase cases[] = {
        {"kein data/", {}, false},
        {"leeres data/", {""}, false},
        {"data/ eines anderen Programms", {"notizen.txt", "bilder/"}, false},
        {"kfz1.fms fehlt", {"rufname.fms", "orte.fms", "hiorgl.fms", "hiorgk.fms", "pol.fms"}, false},
        {"orte.fms ist ein Ordner", {"kfz1.fms", "rufname.fms", "orte.fms/", "hiorgl.fms", "hiorgk.fms"}, false},
        {"die fünf geprüften Listen", kCheckedFiles, true},
        {"alle Listen und mehr", everything, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path start = tmp / ("start" + std::to_string(n++));
        MakeDataFolder(start, c.files);

        const WorkFolder built = ChooseWorkFolder(start, buildBin);
        EXPECT_EQ(built.folder, start);
        EXPECT_FALSE(built.perUser);
        EXPECT_FALSE(built.programFolder);
        EXPECT_TRUE(built.seedFrom.empty());

        const WorkFolder installed = ChooseWorkFolder(start, installedBin);
        if (c.holdsReferenceFiles || user.empty()) {
            EXPECT_EQ(installed.folder, start);
            EXPECT_FALSE(installed.perUser);
        } else {
            EXPECT_EQ(installed.folder, user);
            EXPECT_TRUE(installed.perUser);
            EXPECT_EQ(installed.seedFrom, InstalledSampleData(installedBin));
        }
        EXPECT_FALSE(installed.programFolder);

        // The portable copy: its own data/, unless the start folder's is ours.
        const WorkFolder copy = ChooseWorkFolder(start, portable);
        EXPECT_EQ(copy.folder, c.holdsReferenceFiles ? start : portable);
        EXPECT_EQ(copy.programFolder, !c.holdsReferenceFiles);
        EXPECT_FALSE(copy.perUser);
        EXPECT_TRUE(copy.seedFrom.empty());

        // An installed program whose own folder holds a complete data/ as well
        // (its user put one there) works with that one, not the per-user folder.
        MakeDataFolder(installedBin, kCheckedFiles);
        const WorkFolder own = ChooseWorkFolder(start, installedBin);
        EXPECT_EQ(own.folder, c.holdsReferenceFiles ? start : installedBin);
        EXPECT_FALSE(own.perUser);
        fs::remove_all(installedBin / "data");
    }
}

// A copy of fmsconv beside a data/ folder (the portable zip), started from
// elsewhere: it converts with its own lists and says so; a start folder whose
// data/ holds the lists keeps first place. Folder names as the system writes
// them.
TEST(WorkFolderTest, PortableFmsconvUsesTheDataFolderBesideIt)
{
    TempDir tmp;
    const fs::path portable = tmp / "Funk-Werkzeuge Ä Ö";
    fs::create_directories(portable / "data");
    WriteReferenceFiles(portable / "data");
    const fs::path program = portable / FmsconvProgram().filename();
    fs::copy_file(FmsconvProgram(), program);

    const fs::path own = tmp / "eigene";
    fs::create_directories(own / "data");
    WriteReferenceFiles(own / "data");
    WriteFile(own / "data" / "rufname.fms", NumberedLines("EIGEN", 16));
    const fs::path elsewhere = tmp / "Einsätze";
    fs::create_directories(elsewhere / "data");
    WriteFile(elsewhere / "data" / "notizen.txt", "x\r\n");

    const std::string sep(1, static_cast<char>(fs::path::preferred_separator));
    const auto dataOf = [&](const fs::path& folder) {
        return fs::canonical(folder).string() + sep + "data" + sep;
    };
    const struct {
        fs::path start;
        std::string paths; // what fmsconv paths says
        const char* name;  // the call name of 9-9 05-09-83
    } cases[] = {
        {elsewhere, "Datenordner: " + dataOf(portable) + "\nOrdner des Programms (kein data" + sep +
                        " mit den Referenzlisten im aktuellen Ordner)\n",
         "ORG9 ORT5 02/85/09\n"},
        {own, "Datenordner: " + dataOf(own) + "\naktueller Ordner\n", "EIGEN9 ORT5 02/85/09\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.string());
        ProcessOptions options;
        options.cwd = c.start;
        const ProcessResult paths = RunProgram(program, {"paths"}, options);
        EXPECT_EQ(paths.exitCode, 0) << paths.err;
        EXPECT_EQ(paths.out, c.paths);
        const ProcessResult code = RunProgram(program, {"code", "9-9 05-09-83"}, options);
        EXPECT_EQ(code.exitCode, 0) << code.err;
        EXPECT_EQ(code.out, c.name);
    }
}

} // namespace
} // namespace vorlux::test
