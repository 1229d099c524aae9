// Opening, editing and saving a code file through the real menu, keys and
// file dialogs; the error box; code page 1252 text in the lists.
#include "guitest.h"

#include "common/error.h"
#include "convert/convert.h"
#include "gui/filedialog.h"
#include "gui/guard.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTextBlock>

namespace vorlux::test {
namespace {

using CodeFileWindowTest = GuiTest;

// Turns code page 1252 bytes into the text the lists show, so the expected list lines follow the
// same mapping as the window, for example byte 0xF6 shown as ö.
QString Latin(const std::string& cp1252)
{
    return gui::ListTextFromCp1252(cp1252);
}

// Where the first open starts: the home folder; on Windows the documents
// folder in it.
QString FirstOpenFolder()
{
#ifdef _WIN32
    // Made absolute so it compares equal to QFileDialog::directory().absolutePath() in the tests
    // below.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absolutePath();
#else
    return QDir::homePath();
#endif
}

// Fixture for the open and save tests. WriteSample puts a sample code file into the work folder
// and keeps its path in source_, which OpenWithKeys and the SourceFileName checks then use.
class OpenSaveTest : public GuiTest {
protected:
    void WriteSample()
    {
        source_ = work_->Path() / "beispiel.bos";
        // The sample has sections before and after [Rufnamen], an empty line inside it, and a code
        // that already carries a name ("1 RTW alt"), so the tests can see what the lists leave out
        // and what the saved file keeps.
        WriteFile(source_, CodeFile({"[Allgemein]", "Name=Test", "[Rufnamen]", "6-9 05-09-83", "9-9 05-03-83 1 RTW alt",
                                     "", "1-9 05-11-04", "[Selektiv]", "1=2"}));
    }
    // Ctrl+O with the dialog answered by `path`.
    void OpenWithKeys(const std::filesystem::path& path)
    {
        // Captured by value: the handler runs later, when the open dialog appears during
        // KeyToMain.
        const QString p = QString::fromStdString(path.string());
        driver_->Then([p](QWidget* w) { ChooseFile(w, p); });
        KeyToMain(Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(driver_->WaitDone());
    }
    std::string Convert(const std::string& code)
    {
        // Uses the window's current options and data folder, so the expected names are the ones
        // the window itself computes, not text fixed in the test.
        return ConvertFmsCode(code, Window().CurrentOptions(), Window().DataDir());
    }
    // Looks a list up by its object name: "codeList", "callNameList" or "mergedList".
    QPlainTextEdit* Memo(const char* name) { return Child<QPlainTextEdit>(Window(), name); }

    std::filesystem::path source_;
};

TEST_F(OpenSaveTest, OpenEditSaveWritesTheMergedFile)
{
    WriteSample();
    OpenWithKeys(source_);
    // Only the open dialog appeared; a file that converts opens without any message box.
    ASSERT_EQ(driver_->seen.size(), 1u);
    EXPECT_EQ(driver_->seen[0].objectName, QStringLiteral("openDialog"));

    // Only the [Rufnamen] lines reach the code list: the name after "9-9 05-03-83" is cut off, and
    // the empty line and the other sections do not appear.
    EXPECT_EQ(ListLines(Memo("codeList")), (QStringList{"[Rufnamen]", "6-9 05-09-83", "9-9 05-03-83", "1-9 05-11-04"}));
    const std::string n1 = Convert("6-9 05-09-83"), n2 = Convert("9-9 05-03-83"), n3 = Convert("1-9 05-11-04");
    EXPECT_EQ(ListLines(Memo("callNameList")), (QStringList{"[Rufnamen]", Latin(n1), Latin(n2), Latin(n3)}));
    // Three code lines give three records; the header line is not counted.
    EXPECT_EQ(StatusText(), QStringLiteral("3 Datensätze konvertiert."));
    // After an open the title picture gives way to the code and name lists; the merged list stays
    // hidden until a save has written something.
    EXPECT_FALSE(Child<QLabel>(Window(), "titlePicture")->isVisible());
    EXPECT_TRUE(Memo("codeList")->isVisible());
    EXPECT_TRUE(Memo("callNameList")->isVisible());
    EXPECT_FALSE(Memo("mergedList")->isVisible());
    EXPECT_TRUE(Action("saveAsAction")->isEnabled());
    EXPECT_EQ(Window().SourceFileName(), source_.string());

    // The user corrects the second call name by typing: a euro sign (in the
    // code page) and an omega (not in it).
    QPlainTextEdit* memo2 = Memo("callNameList");
    // Block 0 is the header, so block 2 is the name of the second code, "9-9 05-03-83". The whole
    // block is selected, so what is typed replaces the converted name.
    QTextCursor cursor(memo2->document()->findBlockByNumber(2));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    memo2->setTextCursor(cursor);
    memo2->setFocus();
    // Plain ASCII goes through key clicks; the rest, with ö, € and Ω, goes through TypeText.
    QTest::keyClicks(memo2, QStringLiteral("RTW K"));
    TypeText(memo2, QStringLiteral("öln 5 €Ω"));
    ASSERT_EQ(memo2->document()->findBlockByNumber(2).text(), QStringLiteral("RTW Köln 5 €Ω"));

    // Ctrl+S; the omega is saved as "?" once the user agrees; a name typed
    // without extension gets ".bos".
    const QString dir = QString::fromStdString(work_->Path().string());
    // The name is typed without extension; the file is expected as "ergebnis.bos".
    driver_->Then([dir](QWidget* w) { ChooseFile(w, dir + QStringLiteral("/ergebnis")); });
    // The preset Yes answers the question about the omega. The question is not counted in
    // driver_->seen, which holds only the two dialogs below.
    gui::PresetAnswers({gui::Answer::Yes});
    KeyToMain(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(gui::TakeAnsweredQuestions(),
              QStringList{QStringLiteral("Zeile 3: „Ω“ gibt es in der Codedatei nicht und wird als „?“ gespeichert. "
                                         "Trotzdem speichern?")});
    ASSERT_EQ(driver_->seen.size(), 2u);
    EXPECT_EQ(driver_->seen[1].objectName, QStringLiteral("saveDialog"));

    // The saved file keeps the other sections and the empty line. Each code is followed by a space
    // and its name; ö is written as byte 0xF6, € as 0x80, and Ω as "?".
    const std::string expected = CodeFile({"[Allgemein]", "Name=Test", "[Rufnamen]", "6-9 05-09-83 " + n1,
                                           "9-9 05-03-83 1 RTW K\xf6ln 5 \x80?", "", "1-9 05-11-04 " + n3,
                                           "[Selektiv]", "1=2"});
    EXPECT_EQ(ReadFile(work_->Path() / "ergebnis.bos"), expected);
    EXPECT_EQ(StatusText(), QStringLiteral("Datei \"ergebnis.bos\" gespeichert."));
    EXPECT_TRUE(Memo("mergedList")->isVisible());
    // The merged list shows all 9 lines of the written file, with byte 0x80 shown again as € and
    // the "?" as written.
    EXPECT_EQ(ListLines(Memo("mergedList")).size(), 9);
    EXPECT_EQ(ListLines(Memo("mergedList"))[4], QStringLiteral("9-9 05-03-83 1 RTW Köln 5 €?"));
    // The lists stay beneath the third list.
    EXPECT_FALSE(Memo("callNameList")->isHidden());
}

// A save that fails (here the folder chosen in the dialog is gone when the
// save writes) keeps the window in the edit view with the hand edit, and the
// status says that nothing was saved; the next save that works shows what it
// wrote.
TEST_F(OpenSaveTest, AFailedSaveStaysInTheEditViewAndSaysNothingWasSaved)
{
    WriteSample();
    OpenWithKeys(source_);
    QPlainTextEdit* names = Memo("callNameList");
    // Block 1 is the first name. The text is inserted through the cursor, not typed, and the
    // window still marks the names as edited.
    QTextCursor cursor(names->document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(QStringLiteral(" Reserve"));
    const QStringList edited = ListLines(names);
    ASSERT_TRUE(Window().NamesEdited());

    // The folder exists when the dialog takes the path and is removed right after, inside the
    // handler, so the dialog accepts the target but the write that follows fails. Capturing by
    // reference is fine because WaitDone returns before the locals go out of scope.
    const auto folder = work_->Path() / "ziel";
    std::filesystem::create_directory(folder);
    const QString target = QString::fromStdString((folder / "ziel.bos").string());
    driver_->Then([&](QWidget* w) {
        ChooseFile(w, target);
        std::filesystem::remove(folder);
    });
    // Answers the error box that the failed write shows.
    driver_->ThenOk();
    Action("saveAsAction")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    // Three modals: the open dialog, the save dialog and the error box at index 2.
    ASSERT_EQ(driver_->seen.size(), 3u);
    EXPECT_EQ(driver_->seen[2].icon, QMessageBox::Critical);
    EXPECT_EQ(StatusText(), QStringLiteral("Nichts gespeichert: ziel.bos wurde nicht geschrieben."));
    EXPECT_FALSE(Memo("mergedList")->isVisible());
    EXPECT_TRUE(names->isVisible());
    // The hand edit is still in the list and the edited flag still set, so the retry below can
    // save it.
    EXPECT_EQ(ListLines(names), edited);
    EXPECT_TRUE(Window().NamesEdited());
    EXPECT_FALSE(std::filesystem::exists(folder));

    const QString good = QString::fromStdString((work_->Path() / "gut.bos").string());
    driver_->Then([good](QWidget* w) { ChooseFile(w, good); });
    Action("saveAsAction")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_TRUE(Memo("mergedList")->isVisible());
    // The inserted text ends its line with CR LF in the written file.
    EXPECT_NE(ReadFile(work_->Path() / "gut.bos").find(" Reserve\r\n"), std::string::npos);
    // A save that works clears the edited flag.
    EXPECT_FALSE(Window().NamesEdited());
}

TEST_F(OpenSaveTest, FileDialogsKeepTypeAndPathAndAskBeforeReplacing)
{
    WriteSample();
    QString openDir;
    QStringList openFilters;
    QFileDialog::FileMode openMode{};
    const QString sourcePath = QtPath(source_);
    // The handler records the open dialog's state before it chooses the file.
    driver_->Then([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        openDir = d->directory().absolutePath();
        openFilters = d->nameFilters();
        openMode = d->fileMode();
        // The system's dialog on Windows (offscreen has none, so Qt's shows).
        EXPECT_EQ(d->testOption(QFileDialog::DontUseNativeDialog), !vorlux::gui::kNativeFileDialogs);
        ChooseFile(w, sourcePath);
    });
    KeyToMain(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(openDir, FirstOpenFolder());
    EXPECT_EQ(openFilters, QStringList{QStringLiteral("Vorlux Codedatei (*.bos)")});
    // Only existing files can be chosen in the open dialog.
    EXPECT_EQ(openMode, QFileDialog::ExistingFile);

    // First save: the first type is preselected; choosing the text type gives ".txt".
    const QString txt = QString::fromStdString((work_->Path() / "liste").string());
    QString firstFilter;
    QStringList saveFilters;
    driver_->Then([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        firstFilter = d->selectedNameFilter();
        saveFilters = d->nameFilters();
        // The dialog's own overwrite question is switched off; the program asks itself, which
        // TakeAnsweredQuestions shows below.
        EXPECT_TRUE(d->testOption(QFileDialog::DontConfirmOverwrite));
        // The text filter is chosen before a name without extension is typed, so the file gets
        // ".txt".
        d->selectNameFilter(QStringLiteral("Textdatei (*.txt)"));
        ChooseFile(w, txt);
    });
    Action("saveAsAction")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(firstFilter, QStringLiteral("Vorlux Codedatei (*.bos)"));
    EXPECT_EQ(saveFilters, (QStringList{QStringLiteral("Vorlux Codedatei (*.bos)"), QStringLiteral("Textdatei (*.txt)")}));
    const auto saved = work_->Path() / "liste.txt";
    ASSERT_TRUE(std::filesystem::exists(saved));
    // Kept so the second save can be shown to write the same content again.
    const std::string firstContent = ReadFile(saved);

    // Second save: the dialog comes with the text type and the last path; the
    // existing file is replaced once the user agrees.
    WriteFile(saved, "alt");
    gui::PresetAnswers({gui::Answer::Yes});
    QString secondFilter, secondFile;
    driver_->Then([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        secondFilter = d->selectedNameFilter();
        secondFile = d->selectedFiles().value(0);
        // Accepted without typing, so the path the dialog preselected is used.
        AcceptDialog(d);
    });
    Action("saveAsAction")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(secondFilter, QStringLiteral("Textdatei (*.txt)"));
    EXPECT_EQ(secondFile, QtPath(saved));
    EXPECT_EQ(gui::TakeAnsweredQuestions(),
              QStringList{QStringLiteral("„liste.txt“ ist bereits vorhanden. Ersetzen?")});
    EXPECT_EQ(ReadFile(saved), firstContent);
    // The open and the two save dialogs; the replace question is not counted as a modal.
    EXPECT_EQ(driver_->seen.size(), 3u);

    // The open dialog comes back with the file opened last.
    QString reopened;
    driver_->Then([&](QWidget* w) {
        // value(0) gives an empty string if no file is selected.
        reopened = qobject_cast<QFileDialog*>(w)->selectedFiles().value(0);
        w->close();
    });
    Action("openAction")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(reopened, sourcePath);
}

// The save and the export dialog show the name they propose selected: what
// the user types replaces it (and gets the type's extension).
TEST_F(OpenSaveTest, TheProposedNameIsSelectedSoThatTypingReplacesIt)
{
    WriteSample();
    OpenWithKeys(source_);
    const QString first = QString::fromStdString((work_->Path() / "erster.bos").string());
    driver_->Then([first](QWidget* w) { ChooseFile(w, first); });
    Action("saveAsAction")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    ASSERT_TRUE(std::filesystem::exists(work_->Path() / "erster.bos"));

    // For each dialog: the action that opens it, the name it proposes, the text typed and the file
    // expected. "erster.bos" is proposed because it was the last save; the export proposes
    // "fms.csv".
    const struct {
        const char* action;
        QString proposed;
        QString typed;
        const char* written;
    } dialogs[] = {
        {"saveAsAction", QStringLiteral("erster.bos"), QStringLiteral("zweiter"), "zweiter.bos"},
        {"exportBoswatchAction", QStringLiteral("fms.csv"), QStringLiteral("tabelle"), "tabelle.csv"},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.action);
        QString proposed, selected;
        driver_->Then([&](QWidget* w) {
            auto* edit = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            proposed = edit->text();
            selected = edit->selectedText();
            // The whole proposed name is selected, so the clicks replace it instead of adding to
            // it.
            QTest::keyClicks(edit, d.typed);
            AcceptDialog(w);
        });
        Action(d.action)->trigger();
        ASSERT_TRUE(driver_->WaitDone());
        EXPECT_EQ(proposed, d.proposed);
        EXPECT_EQ(selected, d.proposed);
        EXPECT_TRUE(std::filesystem::exists(work_->Path() / d.written));
    }
    // Both saves write the same loaded data, so the files match byte for byte.
    EXPECT_EQ(ReadFile(work_->Path() / "zweiter.bos"), ReadFile(work_->Path() / "erster.bos"));
}

// The first open starts in the home folder (on Windows its documents folder);
// every later one in the folder of the file chosen last, that file selected,
// whichever folder the working directory is. A cancelled open keeps it.
TEST_F(OpenSaveTest, OpenDialogStartsInTheFolderOfTheFileChosenLast)
{
    // The same file name in two folders, so only the starting folder and the selection tell which
    // was chosen last.
    const std::filesystem::path folders[] = {work_->Path() / "einsatz", work_->Path() / "archiv"};
    for (const auto& folder : folders) {
        std::filesystem::create_directory(folder);
        WriteFile(folder / "liste.bos", CodeFile({"[Rufnamen]", "6-9 05-09-83"}));
    }
    QStringList startedIn, selected;
    // A null choice cancels the dialog; a path chooses that file.
    const auto open = [&](const std::filesystem::path* choose) {
        driver_->Then([&, choose](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            startedIn << d->directory().absolutePath();
            selected << d->selectedFiles().value(0);
            if (choose)
                ChooseFile(w, QString::fromStdString(choose->string()));
            else
                d->reject();
        });
        Action("openAction")->trigger();
        ASSERT_TRUE(driver_->WaitDone());
    };
    const std::filesystem::path first = folders[0] / "liste.bos";
    const std::filesystem::path second = folders[1] / "liste.bos";
    open(&first);
    open(&second);
    open(nullptr);
    open(nullptr);
    // Four opens: the first starts in FirstOpenFolder, the second in the folder of the first file,
    // and both cancelled ones in the folder of the second file.
    EXPECT_EQ(startedIn, (QStringList{FirstOpenFolder(), QtPath(folders[0]), QtPath(folders[1]), QtPath(folders[1])}));
    // mid(1) leaves out the first open's selection, which is not checked.
    EXPECT_EQ(selected.mid(1), (QStringList{QtPath(first), QtPath(second), QtPath(second)}));
    // The cancelled opens left the loaded file unchanged.
    EXPECT_EQ(Window().SourceFileName(), second.string());
}

TEST_F(OpenSaveTest, CancelledOpenChangesNothing)
{
    driver_->Then([](QWidget* w) { qobject_cast<QFileDialog*>(w)->reject(); });
    Action("openAction")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    // A cancelled open leaves the status, title picture and disabled save as they were at start.
    EXPECT_EQ(StatusText(), QStringLiteral("Bereit..."));
    EXPECT_TRUE(Child<QLabel>(Window(), "titlePicture")->isVisible());
    EXPECT_FALSE(Action("saveAsAction")->isEnabled());
    EXPECT_EQ(Window().SourceFileName(), "");
}

// A file without header line; one whose lines end in LF alone (as a Linux
// editor saves it) reads as one line and is told as such, and so is one in
// UTF-16 (Windows' editor's "Unicode").
TEST_F(OpenSaveTest, WrongFormatShowsTheMessage)
{
    // Each case gives the file name, its bytes and the message the open must show.
    const struct {
        const char* file;
        std::string bytes;
        QString message;
    } cases[] = {
        {"falsch.bos", CodeFile({"[rufnamen]", "6-9 05-09-83"}),
         QStringLiteral("Falsches Dateiformat oder Datei manipuliert")},
        {"linux.bos", "[Rufnamen]\n6-9 05-09-83\n",
         QStringLiteral("Die Datei „linux.bos“ hat nur LF-Zeilenenden (Linux-Format). "
                        "Die Codedatei braucht CR LF (Windows-Format).")},
        // Windows' editor, "Unicode": UTF-16 little endian with a byte-order mark.
        {"unicode.bos", std::string("\xff\xfe[\0R\0u\0f\0n\0a\0m\0e\0n\0]\0\r\0\n\0", 26),
         QStringLiteral("Die Datei „unicode.bos“ ist in UTF-16 LE (Unicode) gespeichert. Die Codedatei braucht "
                        "Codepage 1252 (ANSI): im Editor mit „Speichern unter“ und der Codierung „ANSI“ speichern.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Cleared on each pass, so index 1 is this case's message box.
        driver_->seen.clear();
        const auto path = work_->Path() / c.file;
        WriteFile(path, c.bytes);
        const QString p = QString::fromStdString(path.string());
        driver_->Then([p](QWidget* w) { ChooseFile(w, p); });
        driver_->ThenOk();
        KeyToMain(Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(driver_->WaitDone());
        ASSERT_EQ(driver_->seen.size(), 2u);
        EXPECT_EQ(driver_->seen[1].text, c.message);
        // Format messages have no icon, unlike the Critical boxes for read and conversion errors.
        EXPECT_EQ(driver_->seen[1].icon, QMessageBox::NoIcon);
        EXPECT_EQ(driver_->seen[1].title, QStringLiteral("Vorlux File Converter NRW"));
        EXPECT_EQ(StatusText(), QStringLiteral("Falsches Dateiformat, bitte neue Datei wählen."));
        EXPECT_TRUE(Child<QLabel>(Window(), "titlePicture")->isVisible());
    }
}

TEST_F(OpenSaveTest, EveryCodePageByteShowsAndGoesBackUnchanged)
{
    // A place name holding every byte but CR and Ctrl-Z, the undefined ones
    // (0x81, 0x8D, 0x8F, 0x90, 0x9D), the no-break space and a lone line feed
    // included.
    std::string place;
    // Bytes 1 to 255, leaving out CR (13) and 26; byte 0 is never added because the loop starts at
    // 1.
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != 26)
            place.push_back(static_cast<char>(b));
    }
    // Five filler lines and then the test line, in the data folder's "orte.fms". The assert below
    // checks that the first code's name really contains this place.
    std::string orte;
    for (int i = 0; i < 5; ++i)
        orte += "Ort" + std::to_string(i) + "\r\n";
    orte += place + "\r\n";
    WriteFile(work_->Data() / "orte.fms", orte);

    WriteSample();
    OpenWithKeys(source_);
    const std::string n1 = Convert("6-9 05-09-83");
    ASSERT_NE(n1.find(place), std::string::npos);
    const QString shown = Memo("callNameList")->document()->findBlockByNumber(1).text();
    // Undefined bytes must show as the control characters of the same number, 0xA0 as the no-break
    // space, 0x80 as € and 0xFF as ÿ.
    for (const char16_t c : {u'\u0081', u'\u008d', u'\u008f', u'\u0090', u'\u009d', u'\u00a0', u'\u20ac', u'\u00ff'})
        EXPECT_TRUE(shown.contains(QChar(c))) << int(c);
    // Header plus three names; the line feed inside the place name stays within its line.
    EXPECT_EQ(Memo("callNameList")->document()->blockCount(), 4); // the line feed does not split the line

    const QString out = QString::fromStdString((work_->Path() / "roh.bos").string());
    driver_->Then([out](QWidget* w) { ChooseFile(w, out); });
    Action("saveAsAction")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    const std::string saved = ReadFile(work_->Path() / "roh.bos");
    // The written line holds the exact converted bytes followed by CR LF, so every byte went back
    // unchanged.
    EXPECT_NE(saved.find("6-9 05-09-83 " + n1 + "\r\n"), std::string::npos);
}

TEST_F(CodeFileWindowTest, ErrorInOpenShowsTheErrorBoxAndLeavesTheWindowUsable)
{
    const auto bad = work_->Path() / "fehler.bos";
    // The third code has letters where a number belongs, so the conversion stops there and the
    // fourth line is never reached.
    WriteFile(bad, CodeFile({"[Rufnamen]", "6-9 05-09-83", "6-9 05-XY-83", "6-9 05-10-10"}));
    std::string expectedText;
    // The expected box text is built from the same Error the converter throws, so the test does
    // not spell out how the message is formed.
    try {
        ConvertFmsCode("6-9 05-XY-83", Window().CurrentOptions(), Window().DataDir());
        FAIL() << "the code should not convert";
    } catch (const Error& e) {
        expectedText = CodeErrorText("6-9 05-XY-83", e);
    }
    ASSERT_EQ(expectedText, "6-9 05-XY-83: 'XY' ist kein gültiger Integerwert."); // the code in front

    const QString badPath = QString::fromStdString(bad.string());
    driver_->Then([badPath](QWidget* w) { ChooseFile(w, badPath); });
    driver_->ThenOk();
    KeyToMain(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(driver_->WaitDone());
    ASSERT_EQ(driver_->seen.size(), 2u);
    const SeenModal& box = driver_->seen[1];
    EXPECT_EQ(box.className, QStringLiteral("QMessageBox"));
    EXPECT_EQ(box.title, QStringLiteral("Vorlux File Converter NRW"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.text.toStdString(), expectedText);
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});

    // The window as the handler left it.
    auto* memo1 = Child<QPlainTextEdit>(Window(), "codeList");
    auto* memo2 = Child<QPlainTextEdit>(Window(), "callNameList");
    // The code list stops at the failing line; the name list holds the header and the one name
    // converted before the error.
    EXPECT_EQ(ListLines(memo1), (QStringList{"[Rufnamen]", "6-9 05-09-83", "6-9 05-XY-83"}));
    EXPECT_EQ(ListLines(memo2).size(), 2);
    EXPECT_EQ(StatusText(), QStringLiteral("Konvertierung bei 6-9 05-XY-83 (Zeile 3) abgebrochen."));
    // The partial result can still be saved.
    EXPECT_TRUE(Action("saveAsAction")->isEnabled());

    // And it goes on: the next open works.
    const auto good = work_->Path() / "gut.bos";
    WriteFile(good, CodeFile({"[Rufnamen]", "6-9 05-09-83"}));
    const QString goodPath = QString::fromStdString(good.string());
    driver_->Then([goodPath](QWidget* w) { ChooseFile(w, goodPath); });
    KeyToMain(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(driver_->WaitDone());
    // The count wording stays the same for a single record.
    EXPECT_EQ(StatusText(), QStringLiteral("1 Datensätze konvertiert."));
    EXPECT_EQ(ListLines(memo1), (QStringList{"[Rufnamen]", "6-9 05-09-83"}));
}

TEST_F(CodeFileWindowTest, UnreadableFileShowsTheFileError)
{
    if constexpr (kWindowsFiles)
        GTEST_SKIP() << "Windows files have no mode that forbids reading (permissions only set read-only)";
    if (RunningAsRoot())
        GTEST_SKIP() << "root reads every file";
    const auto locked = work_->Path() / "gesperrt.bos";
    WriteFile(locked, CodeFile({"[Rufnamen]", "6-9 05-09-83"}));
    // No permission bits at all; an open by a non-root user is refused.
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    const QString path = QString::fromStdString(locked.string());
    driver_->Then([path](QWidget* w) { ChooseFile(w, path); });
    driver_->ThenOk();
    Action("openAction")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    ASSERT_EQ(driver_->seen.size(), 2u);
    // The message names the full path, while the status names only the file name.
    EXPECT_EQ(driver_->seen[1].text, QStringLiteral("Dateizugriff verweigert: ") + path);
    EXPECT_EQ(driver_->seen[1].icon, QMessageBox::Critical);
    EXPECT_EQ(StatusText(), QStringLiteral("Datei \"gesperrt.bos\" nicht geöffnet."));
    EXPECT_TRUE(Child<QLabel>(Window(), "titlePicture")->isVisible());
}

TEST_F(CodeFileWindowTest, AnErrorLeavingAnEventHandlerIsShownAndTheProgramGoesOn)
{
    driver_->ThenOk();
    // The exception leaves a timer event outside any window handler; it is still shown in an error
    // box, with a full stop added to its text.
    QTimer::singleShot(0, [] { throw Error("Testfehler im Ereignis"); });
    ASSERT_TRUE(driver_->WaitDone());
    ASSERT_EQ(driver_->seen.size(), 1u);
    EXPECT_EQ(driver_->seen[0].text, QStringLiteral("Testfehler im Ereignis."));
    EXPECT_EQ(driver_->seen[0].icon, QMessageBox::Critical);
    // Still handling input.
    Action("showPlaceAction")->trigger();
    // The action still changes the options, so the program handles input after the error.
    EXPECT_FALSE(Window().CurrentOptions().showPlace);
}

} // namespace
} // namespace vorlux::test
