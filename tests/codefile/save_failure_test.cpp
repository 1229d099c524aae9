// Saves that fail: each failure stops at its step with the file error's
// message, the status says that nothing was saved, the third list shows
// nothing of the failed save, and nothing is lost: the code file and an
// existing target stay as they were, and no half-written target or leftover
// temporary file remains.
#include "codefile_fixture.h"

#include "codefile/merge.h"
#include "common/error.h"
#include "common/platform_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace vorlux::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// kSource is the code file opened in SetUp. kMerged is each record line with its converted text
// appended after a space. kListFile is the right list as written to the list temporary file.
const std::string kSource = CrLf({"[Rufnamen]", "6-9 05-09-83", "1-9 05-08-15"});
const std::string kMerged = CrLf({"[Rufnamen]", "6-9 05-09-83 ORG6 ORT5 02/85/09", "1-9 05-08-15 POL5 8/15"});
const std::string kListFile = CrLf({"[Rufnamen]", "ORG6 ORT5 02/85/09", "POL5 8/15"});

class SaveFailureTest : public CodeFileTest {
protected:
    void SetUp() override
    {
        // Every test starts with filled lists from this open and with a status history that begins
        // at the save.
        source = File("quelle.bos", kSource);
        OpenOk(source);
        display.ClearHistory();
    }

    // The save's error message ("" when it succeeds).
    std::string SaveError(const std::string& target)
    {
        return ErrorOf([&] { session.SaveConverted(target, options); });
    }

    // The names in a folder.
    static Lines FilesIn(const fs::path& folder)
    {
        Lines names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // Sorting makes the comparison independent of directory iteration order, which the
        // standard leaves unspecified.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The status a failed save leaves.
    static std::string NotSaved(const std::string& target)
    {
        // Only the file name appears, for example "Nichts gespeichert: ziel.bos wurde nicht
        // geschrieben." for any folder holding ziel.bos.
        return "Nichts gespeichert: " + FileNameOf(target) + " wurde nicht geschrieben.";
    }

    // The saves here follow a fresh open, so a failure must leave the third list hidden and empty.
    void ExpectThirdListUntouched()
    {
        EXPECT_FALSE(display.ThirdList().IsShown());
        EXPECT_EQ(display.ThirdList().LineCount(), 0u);
    }

    std::string source;
};

TEST_F(SaveFailureTest, VanishedCodeFile)
{
    // The merge file is written beforehand to show that a failure before the merge step leaves it
    // unchanged.
    WriteFile(DataFile("fmsconv2.tmp"), "voriges\r\n");
    const auto target = File("ziel.bos", "altes Ziel");
    fs::remove(source);

    EXPECT_EQ(SaveError(target), "Datei nicht gefunden");
    EXPECT_EQ(display.StatusHistory(),
              (Lines{"Speichere Datei: " + target, "Erzeuge Temporärdatei...", NotSaved(target)}));
    // The list temporary file is already complete, so the save fails only when it needs the
    // removed code file.
    EXPECT_EQ(ReadFile(DataFile("fmsconv.tmp")), kListFile);
    EXPECT_EQ(ReadFile(DataFile("fmsconv2.tmp")), "voriges\r\n");
    EXPECT_EQ(ReadFile(target), "altes Ziel");
    ExpectThirdListUntouched();
    ExpectFlushed();
}

TEST_F(SaveFailureTest, WriteProtectedDataDir)
{
    if (kWindowsFiles)
        GTEST_SKIP() << "needs POSIX permissions";
    // Root bypasses the permission bits, so the failure would not occur.
    if (RunningAsRoot())
        GTEST_SKIP() << "root ignores write protection";
    fs::permissions(root / "data", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const auto target = PathOf("ziel.bos");

    // Creating the list temporary file is the first step, so the history holds only the start line
    // and the not-saved line, and no file is left anywhere.
    EXPECT_EQ(SaveError(target), "Datei " + DataFile("fmsconv.tmp") + " kann nicht erstellt werden");
    EXPECT_EQ(display.StatusHistory(), (Lines{"Speichere Datei: " + target, NotSaved(target)}));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(DataFile("fmsconv.tmp")));
    EXPECT_FALSE(fs::exists(DataFile("fmsconv2.tmp")));
    ExpectThirdListUntouched();
}

TEST_F(SaveFailureTest, WriteProtectedMergeFile)
{
    if (kWindowsFiles)
        GTEST_SKIP() << "needs POSIX permissions";
    if (RunningAsRoot())
        GTEST_SKIP() << "root ignores write protection";
    WriteFile(DataFile("fmsconv2.tmp"), "geschuetzt\r\n");
    // The list temporary file is still written in full; the failure comes when the read-only merge
    // file is rewritten.
    fs::permissions(DataFile("fmsconv2.tmp"), fs::perms::owner_read);
    const auto target = PathOf("ziel.bos");

    EXPECT_EQ(SaveError(target), "Dateizugriff verweigert");
    EXPECT_EQ(display.Status(), NotSaved(target));
    EXPECT_EQ(ReadFile(DataFile("fmsconv.tmp")), kListFile);
    EXPECT_EQ(ReadFile(DataFile("fmsconv2.tmp")), "geschuetzt\r\n");
    EXPECT_FALSE(fs::exists(target));
    ExpectThirdListUntouched();
}

struct TargetCase {
    const char* name;
    // Marks cases that rely on POSIX permission bits; they are skipped on Windows and as root.
    bool needsNonRoot;
    // Builds the situation inside the temporary root before the save.
    std::function<std::string(const TempDir&)> prepare; // returns the target path text
    const char* message;
    friend void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }
};

class SaveTargetFailure : public SaveFailureTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(SaveTargetFailure, LeavesTemporaryFilesCompleteAndTargetAsItWas)
{
    const auto& c = GetParam();
    if (c.needsNonRoot && kWindowsFiles)
        GTEST_SKIP() << "needs POSIX permissions";
    if (c.needsNonRoot && RunningAsRoot())
        GTEST_SKIP() << "root ignores write protection";
    // The target's content and the folder listing are recorded first, so the test can prove the
    // target is unchanged and no temporary copy was left beside it.
    const std::string target = c.prepare(root);
    const bool existed = fs::is_regular_file(target);
    const std::string before = existed ? ReadFile(target) : "";
    const fs::path folder = fs::path(target).parent_path();
    const bool folderExists = fs::exists(folder);
    const Lines filesBefore = folderExists ? FilesIn(folder) : Lines{};

    EXPECT_EQ(SaveError(target), c.message);
    EXPECT_EQ(display.Status(), NotSaved(target));
    // The line before the not-saved status must be the copy step, which shows that the failure
    // came at the target after both temporary files were complete, as checked next; the size test
    // guards the index.
    EXPECT_TRUE(display.StatusHistory().size() >= 2
                && display.StatusHistory()[display.StatusHistory().size() - 2]
                       == "Speichere konvertierte Daten in: " + FileNameOf(target));
    EXPECT_EQ(ReadFile(DataFile("fmsconv.tmp")), kListFile);
    EXPECT_EQ(ReadFile(DataFile("fmsconv2.tmp")), kMerged);
    EXPECT_EQ(ReadFile(source), kSource);
    if (existed) {
        EXPECT_EQ(ReadFile(target), before);
    }
    if (folderExists) {
        EXPECT_EQ(FilesIn(folder), filesBefore);
    }
    ExpectThirdListUntouched();
    ExpectFlushed();
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SaveTargetFailure,
    ::testing::Values(TargetCase{"WriteProtectedFile", true,
                                 [](const TempDir& r) {
                                     WriteFile(r / "ziel.bos", "altes Ziel\r\n");
                                     fs::permissions(r / "ziel.bos", fs::perms::owner_read);
                                     return (r / "ziel.bos").string();
                                 },
                                 "Dateizugriff verweigert"},
                      TargetCase{"WriteProtectedFolder", true,
                                 [](const TempDir& r) {
                                     fs::create_directory(r / "fest");
                                     WriteFile(r / "fest" / "ziel.bos", "altes Ziel\r\n");
                                     // The folder allows only reading and listing, so no entry can
                                     // be created or replaced in it.
                                     fs::permissions(r / "fest", fs::perms::owner_read | fs::perms::owner_exec);
                                     return (r / "fest" / "ziel.bos").string();
                                 },
                                 "Dateizugriff verweigert"},
                      TargetCase{"MissingFolder", false,
                                 [](const TempDir& r) { return (r / "fehlt" / "ziel.bos").string(); },
                                 "Ungültiger Dateiname"},
                      TargetCase{"Folder", false,
                                 [](const TempDir& r) {
                                     // The target is a directory with a file-like name.
                                     fs::create_directory(r / "ordner.bos");
                                     return (r / "ordner.bos").string();
                                 },
                                 "Dateizugriff verweigert"}),
    [](const auto& info) { return std::string(info.param.name); });

// A full disk while a temporary file is written: the link in the data
// directory leads to /dev/full, which takes no byte.
class SaveDiskFull : public SaveFailureTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveDiskFull, EndsBeforeTheTargetIsTouched)
{
    if (kWindowsFiles || !fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // Writes through the link go to /dev/full, where each write fails with "no space left on
    // device".
    fs::create_symlink("/dev/full", DataFile(GetParam()));
    const auto target = File("ziel.bos", "altes Ziel");

    EXPECT_EQ(SaveError(target), "Zu wenig Speicherplatz");
    EXPECT_EQ(ReadFile(target), "altes Ziel");
    // Only the root's original entries remain: no copy of the target and no leftover file beside
    // it.
    EXPECT_EQ(FilesIn(root.path()), (Lines{"data", "quelle.bos", "ziel.bos"}));
    EXPECT_EQ(display.Status(), NotSaved(target));
    ExpectThirdListUntouched();
}

INSTANTIATE_TEST_SUITE_P(TemporaryFiles, SaveDiskFull, ::testing::Values("fmsconv.tmp", "fmsconv2.tmp"),
                         [](const auto& info) { return info.index == 0 ? "ListFile" : "MergeFile"; });

// The target's file system refuses more bytes part-way (a file size limit set
// as the copy starts): the old target stays, nothing half-written remains, the
// third list shows none of the lines copied until then (the window stays in
// the edit view) and the status says that nothing was saved.
TEST_F(SaveFailureTest, FailureWhileWritingTheTarget)
{
#ifdef _WIN32
    GTEST_SKIP() << "needs a file size limit (RLIMIT_FSIZE), which Windows does not have";
#else
    // Traced size: 10×16 + 90×17 + 900×18 + 2000×19 = 55,890 bytes plus 12 for the header, well
    // above the 16 KiB limit. The merged copy is longer still, so the limit is hit part-way.
    Lines section = {"[Rufnamen]"};
    for (int i = 0; i < 3000; ++i)
        section.push_back("6-9 05-09-83 " + std::to_string(i));
    std::string bytes;
    for (const auto& line : section)
        bytes += line + "\r\n";
    WriteFile(source, bytes);
    OpenOk(source);
    const auto target = File("ziel.bos", "altes Ziel");

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, going past the size limit makes the write fail instead of ending the
    // process.
    auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The limit is set only when the copy status appears, so both temporary files in the data
    // directory are written without it.
    display.onStatus = [&](std::string_view text) {
        if (text.rfind("Speichere konvertierte Daten in: ", 0) == 0) {
            rlimit small = saved;
            // 16 × 1024 = 16,384 bytes.
            small.rlim_cur = 16 * 1024;
            setrlimit(RLIMIT_FSIZE, &small);
        }
    };
    const std::string message = SaveError(target);
    // The limit and handler are restored right after the save, so the later reads and the test
    // framework's own output are not limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    // Only a non-empty message is checked, because the text depends on the platform's error.
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(ReadFile(target), "altes Ziel");
    EXPECT_EQ(FilesIn(root.path()), (Lines{"data", "quelle.bos", "ziel.bos"}));
    ExpectThirdListUntouched();
    EXPECT_EQ(display.Status(), "Nichts gespeichert: ziel.bos wurde nicht geschrieben.");
    ExpectFlushed();
#endif
}

// A failed save after a good one: the third list keeps showing what the good
// save wrote, nothing of the failed one, and the status says that nothing was
// saved.
TEST_F(SaveFailureTest, AFailedSaveLeavesTheEarlierSaveShown)
{
    const auto good = PathOf("gut.bos");
    // A good save fills and shows the third list with the merged lines.
    ASSERT_TRUE(session.SaveConverted(good, options));
    const Lines shown = display.ThirdList().Lines();
    ASSERT_EQ(shown, (Lines{"[Rufnamen]", "6-9 05-09-83 ORG6 ORT5 02/85/09", "1-9 05-08-15 POL5 8/15"}));

    // The folder does not exist, so this save fails.
    const auto missing = (root / "fehlt" / "ziel.bos").string();
    EXPECT_FALSE(SaveError(missing).empty());
    // The failed save leaves the third list exactly as the good save left it.
    EXPECT_TRUE(display.ThirdList().IsShown());
    EXPECT_EQ(display.ThirdList().Lines(), shown);
    EXPECT_EQ(display.Status(), "Nichts gespeichert: ziel.bos wurde nicht geschrieben.");
    ExpectFlushed();
}

} // namespace
} // namespace vorlux::test
