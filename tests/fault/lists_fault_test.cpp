// The writes of the list repair under faults: a write-protected folder or
// list, a file size limit that stops the backup or the list part-way. Each
// ends with the file error's message, and the list keeps its bytes: whatever
// was written before the fault is the dated backup of those bytes, and
// nothing half-written stays behind. Also fmsconv lists repair as a
// process: exit status 1 with the message, the list unchanged.
#include "fault_support.h"
#include "support/process.h"

#include "common/error.h"
#include "refdata/listfile.h"
#include "refdata/listrepair.h"

#include <csignal>
#include <sys/resource.h>

namespace vorlux::test {
namespace {

enum class WriteFault { ReadOnlyFolder, ReadOnlyList, BackupTooLarge, FileSizeLimit };

struct WriteFaultCase {
    const char* name;
    WriteFault fault;
    const char* message;
    bool backupWritten; // the fault comes after the backup: it holds the old bytes
};

void PrintTo(const WriteFaultCase& c, std::ostream* os)
{
    *os << c.name;
}

// An orte.fms with LF line ends, large enough that its repaired form meets
// the file size limit part-way.
std::string DamagedPlaces()
{
    std::string bytes;
    for (int i = 0; i < 100; ++i)
        bytes += "Ort " + std::to_string(i) + std::string(700, 'x') + "\n";
    return bytes;
}

class ListWriteFault : public ::testing::TestWithParam<WriteFaultCase> {
protected:
    void SetUp() override
    {
        const WriteFault f = GetParam().fault;
        if ((f == WriteFault::ReadOnlyFolder || f == WriteFault::ReadOnlyList) && RunningAsRoot())
            GTEST_SKIP() << "root ignores write protection";
        WriteDataDir(data_);
        WriteFile(data_ / "orte.fms", damaged_);
    }
    void Inject()
    {
        switch (GetParam().fault) {
        case WriteFault::ReadOnlyFolder:
            fs::permissions(data_, fs::perms::owner_read | fs::perms::owner_exec);
            break;
        case WriteFault::ReadOnlyList:
            fs::permissions(data_ / "orte.fms", fs::perms::owner_read);
            break;
        case WriteFault::BackupTooLarge:
        case WriteFault::FileSizeLimit:
            break;
        }
    }

    TempDir root_;
    const fs::path data_ = root_ / "data";
    const std::string damaged_ = DamagedPlaces();
};

TEST_P(ListWriteFault, TheRepairEndsWithTheErrorAndTheListKeepsItsBytes)
{
    Inject();
    const std::vector<std::string> before = Listing(data_);
    std::vector<ListRepairOutcome> outcomes;
    const WriteFault fault = GetParam().fault;
    if (fault == WriteFault::FileSizeLimit || fault == WriteFault::BackupTooLarge) {
        // FileSizeLimit: the backup (the old bytes) fits, the repaired list
        // (a CR more per line) does not. BackupTooLarge: not even the backup.
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = fault == WriteFault::FileSizeLimit ? damaged_.size() + 50 : damaged_.size() / 2;
        setrlimit(RLIMIT_FSIZE, &small);
        outcomes = RepairLists(root_.dir() + "data/");
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    } else {
        outcomes = RepairLists(root_.dir() + "data/");
    }
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].written);
    EXPECT_NE(outcomes[0].error.find(GetParam().message), std::string::npos) << outcomes[0].error;
    EXPECT_FALSE(RepairLeftListsSound(outcomes));
    EXPECT_NE(RepairReport(outcomes)[0].find("orte.fms: nicht repariert, die Liste ist unver\xc3\xa4ndert: "), std::string::npos);

    fs::permissions(data_, fs::perms::owner_all);
    fs::permissions(data_ / "orte.fms", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile(data_ / "orte.fms"), damaged_);
    std::vector<std::string> after = Listing(data_);
    const std::vector<std::string> backups = ListBackups((data_ / "orte.fms").string());
    ASSERT_EQ(backups.size(), GetParam().backupWritten ? 1u : 0u);
    if (GetParam().backupWritten) {
        EXPECT_EQ(ReadFile(backups[0]), damaged_);
        after.erase(std::find(after.begin(), after.end(), fs::path(backups[0]).filename().string()));
    }
    EXPECT_EQ(after, before); // no temporary file left
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ListWriteFault,
    ::testing::Values(WriteFaultCase{"ReadOnlyFolder", WriteFault::ReadOnlyFolder, "Dateizugriff verweigert", false},
                      WriteFaultCase{"ReadOnlyList", WriteFault::ReadOnlyList, "Dateizugriff verweigert", true},
                      WriteFaultCase{"BackupTooLarge", WriteFault::BackupTooLarge, "", false},
                      WriteFaultCase{"FileSizeLimit", WriteFault::FileSizeLimit, "", true}),
    [](const ::testing::TestParamInfo<WriteFaultCase>& info) { return std::string(info.param.name); });

TEST(ListWriteFaultProcess, FmsconvRepairInAWriteProtectedFolderFailsAndTellsIt)
{
    if (RunningAsRoot())
        GTEST_SKIP() << "root ignores write protection";
    TempDir root;
    const fs::path data = root / "data";
    WriteDataDir(data);
    const std::string damaged = "K\xc3\xb6ln\nBonn\n";
    WriteFile(data / "orte.fms", damaged);
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    ProcessOptions options;
    options.cwd = root.path();
    const ProcessResult r = RunProgram(FmsconvProgram(), {"lists", "repair"}, options);
    fs::permissions(data, fs::perms::owner_all);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("orte.fms: nicht repariert, die Liste ist unver\xc3\xa4ndert: Dateizugriff verweigert"),
              std::string::npos) << r.out;
    EXPECT_EQ(ReadFile(data / "orte.fms"), damaged);
}

} // namespace
} // namespace vorlux::test
