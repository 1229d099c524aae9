// Which folder's data/ the two programs use when fmsconv is given no --data:
// a program run from its build folder always keeps the start folder; an
// installed one keeps it only when its data/ holds the reference files the
// start check needs, and otherwise goes to the per-user folder.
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
    bool installedUsesStartFolder;
};

TEST(WorkFolderTest, InstalledProgramTakesOnlyADataFolderWithTheReferenceFiles)
{
    TempDir tmp;
    // An installed tree (bin/ beside share/vorlux-file-converter/samples/; on
    // Windows the program folder with data\ beside the .exe) and a build folder.
    const fs::path installedBin = tmp / "usr/bin";
#ifdef _WIN32
    const fs::path samples = installedBin / "data";
#else
    const fs::path samples = tmp / "usr/share/vorlux-file-converter/samples";
#endif
    fs::create_directories(installedBin);
    fs::create_directories(samples);
    const fs::path buildBin = tmp / "build/cli";
    fs::create_directories(buildBin);
    ASSERT_EQ(InstalledSampleData(installedBin), samples.lexically_normal());
    ASSERT_TRUE(InstalledSampleData(buildBin).empty());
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
        fs::create_directories(c.files.empty() ? start : start / "data");
        for (const auto& name : c.files) {
            if (name.empty() || name.back() == '/')
                fs::create_directories(start / "data" / name);
            else
                WriteFile(start / "data" / name, "x\r\n");
        }

        const WorkFolder built = ChooseWorkFolder(start, buildBin);
        EXPECT_EQ(built.folder, start);
        EXPECT_FALSE(built.perUser);
        EXPECT_TRUE(built.seedFrom.empty());

        const WorkFolder installed = ChooseWorkFolder(start, installedBin);
        if (c.installedUsesStartFolder || user.empty()) {
            EXPECT_EQ(installed.folder, start);
            EXPECT_FALSE(installed.perUser);
        } else {
            EXPECT_EQ(installed.folder, user);
            EXPECT_TRUE(installed.perUser);
            EXPECT_EQ(installed.seedFrom, InstalledSampleData(installedBin));
        }
    }
}

} // namespace
} // namespace vorlux::test
