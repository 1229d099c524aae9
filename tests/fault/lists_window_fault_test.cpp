// The save of the lists window under faults on its writes, offscreen: the
// error box with the file error's message and file, the list on disk as it was, the
// edits still in the window; once the fault is gone the same save succeeds.
#include "fault_support.h"
#include "gui/guitest.h"

#include "dialogs/referencelistsdialog.h"
#include "gui/guard.h"
#include "refdata/listfile.h"

#include <QLineEdit>
#include <QTableView>

namespace vorlux::test {
namespace {

enum class SaveFault { ReadOnlyFolder, ReadOnlyList };

struct SaveFaultCase {
    const char* name;
    SaveFault fault;
    const char* box; // the error box's text before the file it names (the list, or its backup)
};

void PrintTo(const SaveFaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class ListSaveFault : public GuiTest, public ::testing::WithParamInterface<SaveFaultCase> {};

TEST_P(ListSaveFault, ShowsTheErrorKeepsTheListAndTheEditsAndSavesOnceItIsGone)
{
    const SaveFaultCase& c = GetParam();
    if (RunningAsRoot())
        GTEST_SKIP() << "root ignores write protection";
    const fs::path orte = work_->Data() / "orte.fms";
    const std::string before = ReadFile(orte);

    driver_->Then([&](QWidget* w) {
        auto* dialog = qobject_cast<gui::ReferenceListsDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        gui::ListModelBase& places = dialog->ModelOf(ListKind::Places);
        ASSERT_TRUE(places.setData(places.index(5, 0), QStringLiteral("Colonia"), Qt::EditRole));
        ASSERT_TRUE(dialog->HasUnsavedChanges());

        switch (c.fault) {
        case SaveFault::ReadOnlyFolder:
            fs::permissions(work_->Data(), fs::perms::owner_read | fs::perms::owner_exec);
            break;
        case SaveFault::ReadOnlyList:
            fs::permissions(orte, fs::perms::owner_read);
            break;
        }
        driver_->ThenOk();
        QTest::keyClick(dialog, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(driver_->WaitDone());
        EXPECT_EQ(driver_->seen.back().icon, QMessageBox::Critical);
        const QString shown = driver_->seen.back().text;
        EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.box) + QString::fromStdString(orte.string())))
            << shown.toStdString();
        EXPECT_EQ(ReadFile(orte), before);
        EXPECT_TRUE(dialog->HasUnsavedChanges());

        // The fault gone, the same edits are saved.
        fs::permissions(work_->Data(), fs::perms::owner_all);
        fs::permissions(orte, fs::perms::owner_read | fs::perms::owner_write);
        for (const std::string& backup : ListBackups(orte.string()))
            fs::remove(backup);
        EXPECT_TRUE(dialog->SaveLists());
        EXPECT_FALSE(dialog->HasUnsavedChanges());
        dialog->reject();
    });
    KeyToMain(Qt::Key_F12);
    EXPECT_NE(ReadFile(orte), before);
    ASSERT_EQ(ListBackups(orte.string()).size(), 1u);
    EXPECT_EQ(ReadFile(ListBackups(orte.string())[0]), before);
    EXPECT_EQ(Window().ConvertFmsCode("6-9 05-09-83"), "Florian Colonia 02/85/09");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ListSaveFault,
    ::testing::Values(SaveFaultCase{"ReadOnlyFolder", SaveFault::ReadOnlyFolder, "Dateizugriff verweigert: "},
                      SaveFaultCase{"ReadOnlyList", SaveFault::ReadOnlyList, "Dateizugriff verweigert: "}),
    [](const ::testing::TestParamInfo<SaveFaultCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vorlux::test
