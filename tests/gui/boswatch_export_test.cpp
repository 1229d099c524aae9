// The file menu's export of the call names as BOSWatch's description table:
// through the real menu item and the real file dialog, against the table that
// fmsconv writes for the same file.
#include "guitest.h"

#include "codefile/boswatch.h"
#include "gui/filedialog.h"
#include "support/process.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <algorithm>
#include <cstdlib>

namespace vorlux::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> FilesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class BoswatchExportTest : public GuiTest {
protected:
    // Opens `path` through Ctrl+O and its dialog.
    void Open(const fs::path& path)
    {
        const QString p = QString::fromStdString(path.string());
        driver_->Then([p](QWidget* w) { ChooseFile(w, p); });
        KeyToMain(Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(driver_->WaitDone());
    }
    // Runs the export item; `answer` handles its dialog, `more` what follows it.
    void Export(ModalDriver::Handler answer, std::vector<ModalDriver::Handler> more = {})
    {
        driver_->Then(std::move(answer));
        for (auto& handler : more)
            driver_->Then(std::move(handler));
        Action("exportBoswatchAction")->trigger();
        ASSERT_TRUE(driver_->WaitDone());
    }
    QPlainTextEdit* List(const char* name) { return Child<QPlainTextEdit>(Window(), name); }
};

TEST_F(BoswatchExportTest, SampleExportIsFmsconvsTableByteForByte)
{
    // The item stands after the save, and like it waits for an open.
    QStringList fileMenu;
    for (QAction* a : Action("fileAction")->menu()->actions())
        fileMenu << a->objectName();
    EXPECT_EQ(fileMenu, (QStringList{"openAction", "saveAsAction", "exportBoswatchAction", "reconvertAction",
                                     "recentFilesSeparator", "recentFilesAction", "fileSeparator", "exitAction"}));
    EXPECT_FALSE(Action("exportBoswatchAction")->isEnabled());
    Action("exportBoswatchAction")->trigger();
    EXPECT_EQ(driver_->seen.size(), 0u);

    const fs::path source = work_->Path() / "koeln.bos";
    fs::copy_file(fs::path(VORLUX_SOURCE_DIR) / "examples" / "koeln.bos", source);
    Open(source);
    ASSERT_TRUE(Action("saveAsAction")->isEnabled());
    EXPECT_TRUE(Action("exportBoswatchAction")->isEnabled());
    const auto dataBefore = FilesIn(work_->Data());

    // The dialog offers fms.csv in the code file's folder; the user accepts it.
    QString title, offered;
    QStringList filters;
    Export([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        title = d->windowTitle();
        filters = d->nameFilters();
        offered = d->selectedFiles().value(0);
        EXPECT_EQ(d->testOption(QFileDialog::DontUseNativeDialog), !gui::kNativeFileDialogs);
        AcceptDialog(d);
    });
    ASSERT_EQ(driver_->seen.size(), 2u);
    EXPECT_EQ(driver_->seen[1].objectName, QStringLiteral("exportBoswatchDialog"));
    EXPECT_EQ(title, QStringLiteral("Exportieren für BOSWatch"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("BOSWatch-Tabelle (*.csv)")});
    EXPECT_EQ(offered, QtPath(work_->Path() / "fms.csv"));

    // fmsconv on the same file and data.
    TempDir cli;
    const fs::path cliTable = cli / "fms.csv";
    const ProcessResult cliRun = RunProgram(FMSCONV_PATH, {"convert", "--data", work_->DataDirText(), source.string(),
                                                           "--format", "boswatch", "-o", cliTable.string()});
    ASSERT_EQ(cliRun.exitCode, 0) << cliRun.err;
    const std::string table = ReadFile(work_->Path() / "fms.csv");
    EXPECT_EQ(table, ReadFile(cliTable));
    EXPECT_EQ(table.rfind("fms,description\n69", 0), 0u);
    // The same status text, the same counts.
    EXPECT_EQ(StatusText() + QStringLiteral("\n"), QString::fromStdString(cliRun.err));
    EXPECT_TRUE(StatusText().startsWith(QStringLiteral("Datei \"fms.csv\" gespeichert: ")));

    // Nothing else written: no temporary file beside the table or in data/.
    EXPECT_EQ(FilesIn(work_->Path()), (std::vector<std::string>{"data", "fms.csv", "koeln.bos"}));
    EXPECT_EQ(FilesIn(work_->Data()), dataBefore);
    // The lists and the third list are as the open left them.
    EXPECT_FALSE(List("mergedList")->isVisible());
}

TEST_F(BoswatchExportTest, HandEditsGoIntoTheTableAndTheNextExportStartsInItsFolder)
{
    const fs::path source = work_->Path() / "wache.bos";
    WriteFile(source, CodeFile({"[Rufnamen]", "6-9 05-09-83", "9-9 05-03-83", "1-9 05-11-04", "[Selektiv]"}));
    Open(source);

    // The user changes the second call name: a quote, an umlaut and a euro
    // sign, the last two as code page bytes in the list.
    QPlainTextEdit* right = List("callNameList");
    QTextCursor cursor(right->document()->findBlockByNumber(2));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    right->setTextCursor(cursor);
    right->setFocus();
    TypeText(right, QStringLiteral("RTW \"Süd\" 5 €"));
    ASSERT_EQ(right->document()->findBlockByNumber(2).text(), QStringLiteral("RTW \"Süd\" 5 €"));

    const fs::path folder = work_->Path() / "boswatch";
    fs::create_directory(folder);
    const QString target = QString::fromStdString((folder / "namen").string());
    Export([target](QWidget* w) { ChooseFile(w, target); });
    // The type's extension is added to a name typed without one.
    const std::string table = ReadFile(folder / "namen.csv");

    std::vector<std::string> leftLines, rightLines;
    for (const QString& line : ListLines(List("codeList")))
        leftLines.push_back(gui::Cp1252FromListText(line));
    for (const QString& line : ListLines(right))
        rightLines.push_back(gui::Cp1252FromListText(line));
    ASSERT_EQ(rightLines[2], "RTW \"S\xfc" "d\" 5 \x80");
    EXPECT_EQ(table, MakeBoswatchTable(leftLines, rightLines).bytes);
    EXPECT_NE(table.find("\n99050383,\"RTW \"\"S\xc3\xbc" "d\"\" 5 \xe2\x82\xac\"\n"), std::string::npos) << table;
    EXPECT_EQ(StatusText(), QStringLiteral("Datei \"namen.csv\" gespeichert: 3 Einträge geschrieben."));

    // The next export offers fms.csv in the folder of this one.
    QString offered;
    Export([&](QWidget* w) {
        offered = qobject_cast<QFileDialog*>(w)->selectedFiles().value(0);
        qobject_cast<QFileDialog*>(w)->reject();
    });
    EXPECT_EQ(offered, QtPath(folder / "fms.csv"));
}

TEST_F(BoswatchExportTest, RefusesTheCodeFileAndLeavesNothingBehindOnAFileError)
{
    const fs::path source = work_->Path() / "wache.bos";
    const std::string code = CodeFile({"[Rufnamen]", "6-9 05-09-83", "[Selektiv]"});
    WriteFile(source, code);
    Open(source);
    const QString opened = StatusText();

    // A folder that does not exist, typed as a full path into the name field:
    // the file layer's message in the error box, nothing created, and the
    // status tells of the failed export (not of what came before it).
    const QString missing = QString::fromStdString((work_->Path() / "fehlt" / "fms.csv").string());
    Export(
        [missing](QWidget* w) {
            auto* edit = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            edit->setText(missing);
            AcceptDialog(w);
        },
        {[](QWidget* w) { PressOk(w); }});
    ASSERT_EQ(driver_->seen.size(), 3u);
    EXPECT_EQ(driver_->seen[2].text, QStringLiteral("Ungültiger Dateiname: ") + missing);
    EXPECT_EQ(driver_->seen[2].icon, QMessageBox::Critical);
    EXPECT_EQ(driver_->seen[2].title, QStringLiteral("Vorlux File Converter NRW"));
    EXPECT_EQ(StatusText(), QStringLiteral("Export für BOSWatch fehlgeschlagen."));
    EXPECT_NE(StatusText(), opened);
    EXPECT_EQ(FilesIn(work_->Path()), (std::vector<std::string>{"data", "wache.bos"}));
    EXPECT_EQ(ReadFile(source), code);

    // The code file itself as target: the save's refusal, the file untouched.
    const QString same = QString::fromStdString(source.string());
    Export([same](QWidget* w) { ChooseFile(w, same); }, {[](QWidget* w) { PressOk(w); }});
    ASSERT_EQ(driver_->seen.size(), 5u);
    EXPECT_EQ(driver_->seen[4].text, QStringLiteral("Datei kann nicht unter gleichem Namen gespeichert werden!"));
    EXPECT_EQ(driver_->seen[4].icon, QMessageBox::NoIcon);
    EXPECT_EQ(StatusText(), QStringLiteral("Bitte Datei unter anderem Namen speichern!"));
    EXPECT_EQ(ReadFile(source), code);
}

} // namespace
} // namespace vorlux::test
