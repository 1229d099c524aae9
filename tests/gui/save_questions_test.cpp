// What the window's save and export ask before they write, and what they keep:
// the right list's first line is never written over the header line, names
// with characters the code file lacks, hand edits that a kept name would
// drop, and an existing file that would be replaced.
#include "guitest.h"

#include "gui/guard.h"

#include <QFileDialog>
#include <QTextBlock>

namespace vorlux::test {
namespace {

namespace fs = std::filesystem;
using gui::Answer;

// Two record lines with names of their own (from position 15 on), two without.
const std::vector<std::string> kSource = {
    "[Allgemein]",
    "[Rufnamen]",
    "6-9 05-01-11 1 ELW 1 Feuerwache 1",
    "6-9 05-09-83",
    "9-9 05-03-83 1 RTW DRK K\xf6ln 3",
    "1-9 05-11-04",
    "[Selektiv]",
};

class SaveQuestionsTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        gui::TakeAnsweredQuestions();
        source_ = work_->Path() / "wache.bos";
        WriteFile(source_, CodeFile(kSource));
        Reopen();
    }
    void TearDown() override
    {
        EXPECT_TRUE(gui::TakeAnsweredQuestions().isEmpty()) << "questions no test step looked at";
        gui::PresetAnswers({});
        GuiTest::TearDown();
    }

    void Reopen()
    {
        Window().OpenCodeFile(QString::fromStdString(source_.string()));
        ASSERT_EQ(StatusText(), QStringLiteral("4 Datensätze konvertiert."));
    }
    QPlainTextEdit* Names() { return Child<QPlainTextEdit>(Window(), "callNameList"); }
    QString Name(int line) { return Names()->document()->findBlockByNumber(line).text(); }
    // The user clicks line `line` of the right list, presses End and types.
    void TypeAtEnd(int line, const QString& text)
    {
        QTextCursor cursor(Names()->document()->findBlockByNumber(line));
        cursor.movePosition(QTextCursor::EndOfBlock);
        Names()->setTextCursor(cursor);
        Names()->setFocus();
        TypeText(Names(), text);
    }
    // The user selects line `line` and types `text` over it.
    void Retype(int line, const QString& text)
    {
        QTextCursor cursor(Names()->document()->findBlockByNumber(line));
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        Names()->setTextCursor(cursor);
        Names()->setFocus();
        TypeText(Names(), text);
    }
    QString PathText(const fs::path& path) { return QString::fromStdString(path.string()); }
    // Ctrl+S, the save dialog answered with `target` when it comes.
    void SaveWithKeys(const fs::path& target)
    {
        const QString path = PathText(target);
        driver_->Then([path](QWidget* w) { ChooseFile(w, path); });
        KeyToMain(Qt::Key_S, Qt::ControlModifier);
    }

    fs::path source_;
};

// The header line edited in the right list (click, End, " x"): the saved file
// keeps its own header line and opens again; the count of names is unchanged,
// so no question comes, and the status says the edit was not taken over.
TEST_F(SaveQuestionsTest, AnEditedHeaderLineIsNotSavedAndTheFileStaysReadable)
{
    TypeAtEnd(0, QStringLiteral(" x"));
    ASSERT_EQ(Name(0), QStringLiteral("[Rufnamen] x"));
    const fs::path target = work_->Path() / "neu.bos";
    SaveWithKeys(target);
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_TRUE(gui::TakeAnsweredQuestions().isEmpty());
    const std::string saved = ReadFile(target);
    EXPECT_EQ(saved.find("[Rufnamen] x"), std::string::npos);
    EXPECT_NE(saved.find("\r\n[Rufnamen]\r\n6-9 05-01-11 1 "), std::string::npos) << saved;
    EXPECT_EQ(StatusText(), QStringLiteral("Datei \"neu.bos\" gespeichert. Geänderte Kopfzeile nicht übernommen."));

    // The saved file is a code file the program reads.
    Window().OpenCodeFile(PathText(target));
    EXPECT_EQ(StatusText(), QStringLiteral("4 Datensätze konvertiert."));
    EXPECT_EQ(driver_->seen.size(), 1u); // the save dialog, no message
}

// Characters code page 1252 lacks would be written as "?": the save asks
// first, naming the lines (numbered as the list shows them) and characters;
// the header line, which is not written, is not named.
TEST_F(SaveQuestionsTest, CharactersTheCodeFileLacksAreAskedAboutBeforeWriting)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, QString>> typed; // line, text typed at its end
        QString question;                           // empty: none
    };
    const Case cases[] = {
        {"one character", {{2, QStringLiteral("ł")}},
         QStringLiteral("Zeile 3: „ł“ gibt es in der Codedatei nicht und wird als „?“ gespeichert. Trotzdem speichern?")},
        {"two in a line, each named once", {{1, QStringLiteral("→ł→")}},
         QStringLiteral("Zeile 2: „→“ und „ł“ gibt es in der Codedatei nicht und werden als „?“ gespeichert. "
                        "Trotzdem speichern?")},
        {"four lines, three named",
         {{0, QStringLiteral("ł")}, {1, QStringLiteral("😀")}, {2, QStringLiteral("ő")}, {3, QStringLiteral("Ω, ∞ und ≠")},
          {4, QStringLiteral("→")}},
         QStringLiteral("Zeile 2: „😀“ gibt es in der Codedatei nicht und wird als „?“ gespeichert.\n"
                        "Zeile 3: „ő“ gibt es in der Codedatei nicht und wird als „?“ gespeichert.\n"
                        "Zeile 4: „Ω“, „∞“ und „≠“ gibt es in der Codedatei nicht und werden als „?“ gespeichert.\n"
                        "… und 1 weitere Zeile.\nTrotzdem speichern?")},
        {"all in the code page", {{1, QStringLiteral("€äß“")}}, QString()},
    };
    const fs::path target = work_->Path() / "neu.bos";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        for (const auto& [line, text] : c.typed)
            TypeAtEnd(line, text);
        fs::remove(target);
        const size_t dialogs = driver_->seen.size();
        if (!c.question.isEmpty()) {
            // "Nein": no dialog, nothing written.
            gui::PresetAnswers({Answer::No});
            KeyToMain(Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(gui::TakeAnsweredQuestions(), QStringList{c.question});
            EXPECT_EQ(driver_->seen.size(), dialogs);
            EXPECT_FALSE(fs::exists(target));
            gui::PresetAnswers({Answer::Yes});
        }
        SaveWithKeys(target);
        ASSERT_TRUE(driver_->WaitDone());
        EXPECT_EQ(gui::TakeAnsweredQuestions(), c.question.isEmpty() ? QStringList() : QStringList{c.question});
        EXPECT_EQ(driver_->seen.size(), dialogs + 1);
        EXPECT_TRUE(fs::exists(target));
    }
    // What "Ja" wrote for the last case with a question.
    Reopen();
    TypeAtEnd(2, QStringLiteral("ł"));
    gui::PresetAnswers({Answer::Yes});
    fs::remove(target);
    SaveWithKeys(target);
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(gui::TakeAnsweredQuestions().size(), 1);
    EXPECT_NE(ReadFile(target).find("\r\n6-9 05-09-83 " + gui::Cp1252FromListText(Name(2).chopped(1)) + "?\r\n"),
              std::string::npos)
        << ReadFile(target);
}

// BOSWatch's table is UTF-8: the export keeps such characters and asks nothing.
TEST_F(SaveQuestionsTest, TheExportKeepsCharactersTheCodeFileLacks)
{
    Retype(2, QStringLiteral("RTW Łódź → 2"));
    const fs::path table = work_->Path() / "fms.csv";
    const QString path = PathText(table);
    driver_->Then([path](QWidget* w) { ChooseFile(w, path); });
    Action("exportBoswatchAction")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_TRUE(gui::TakeAnsweredQuestions().isEmpty());
    EXPECT_NE(ReadFile(table).find("\n69050983,\"RTW \xc5\x81\xc3\xb3" "d\xc5\xba \xe2\x86\x92 2\"\n"), std::string::npos)
        << ReadFile(table);
}

// With "Vorhandene Rufnamen überschreiben" off, a name typed by hand for a
// record line that has a name of its own would not be written: the save asks,
// counting them and naming the first; the status counts the names kept.
TEST_F(SaveQuestionsTest, HandEditsThatAKeptNameWouldDropAreAskedAbout)
{
    Action("overwriteExistingNamesAction")->trigger();
    ASSERT_FALSE(Action("overwriteExistingNamesAction")->isChecked());
    const fs::path target = work_->Path() / "neu.bos";

    // Unedited: the kept names need no question.
    SaveWithKeys(target);
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_TRUE(gui::TakeAnsweredQuestions().isEmpty());
    EXPECT_EQ(StatusText(), QStringLiteral("Datei \"neu.bos\" gespeichert. 2 vorhandene Rufnamen beibehalten."));
    fs::remove(target);

    // An edit on a line without name of its own is written and not asked about.
    Retype(2, QStringLiteral("RTW Wache 9"));
    Retype(1, QStringLiteral("Mein Name ELW"));
    gui::PresetAnswers({Answer::Cancel});
    KeyToMain(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(gui::TakeAnsweredQuestions(),
              QStringList{QStringLiteral("1 von Hand geänderter Rufname wird nicht gespeichert, weil seine Zeile in der "
                                         "Codedatei schon einen Namen hat und „Vorhandene Rufnamen überschreiben“ aus "
                                         "ist:\n6-9 05-01-11: „Mein Name ELW“ (bleibt „ELW 1 Feuerwache 1“)")});
    EXPECT_EQ(driver_->seen.size(), 1u); // "Abbrechen": no save dialog
    EXPECT_FALSE(fs::exists(target));

    Retype(3, QStringLiteral("RTW Süd"));
    gui::PresetAnswers({Answer::Proceed});
    SaveWithKeys(target);
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(gui::TakeAnsweredQuestions(),
              QStringList{QStringLiteral("2 von Hand geänderte Rufnamen werden nicht gespeichert, weil ihre Zeilen in "
                                         "der Codedatei schon einen Namen haben und „Vorhandene Rufnamen "
                                         "überschreiben“ aus ist. Der erste:\n"
                                         "6-9 05-01-11: „Mein Name ELW“ (bleibt „ELW 1 Feuerwache 1“)")});
    EXPECT_EQ(ReadFile(target), CodeFile({"[Allgemein]", "[Rufnamen]", "6-9 05-01-11 1 ELW 1 Feuerwache 1",
                                          "6-9 05-09-83 RTW Wache 9", "9-9 05-03-83 1 RTW DRK K\xf6ln 3",
                                          "1-9 05-11-04 " + gui::Cp1252FromListText(Name(4)), "[Selektiv]"}));
    EXPECT_EQ(StatusText(), QStringLiteral("Datei \"neu.bos\" gespeichert. 2 vorhandene Rufnamen beibehalten."));

    // Overwriting again: the typed names are written, nothing is asked.
    Action("overwriteExistingNamesAction")->trigger();
    fs::remove(target);
    SaveWithKeys(target);
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_TRUE(gui::TakeAnsweredQuestions().isEmpty());
    EXPECT_NE(ReadFile(target).find("\r\n6-9 05-01-11 1 Mein Name ELW\r\n"), std::string::npos);
}

// The real box of that question: "Trotzdem speichern" and "Abbrechen", Enter
// answers "Abbrechen".
TEST_F(SaveQuestionsTest, TheKeptNamesBoxDefaultsToCancel)
{
    Action("overwriteExistingNamesAction")->trigger();
    Retype(1, QStringLiteral("Mein Name ELW"));
    driver_->Then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    KeyToMain(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(driver_->WaitDone());
    ASSERT_EQ(driver_->seen.size(), 1u); // no save dialog after it
    EXPECT_EQ(driver_->seen[0].buttons, (QStringList{"&Trotzdem speichern", "Abbrechen"}));
    EXPECT_EQ(driver_->seen[0].title, QStringLiteral("Vorlux File Converter NRW"));
    EXPECT_EQ(driver_->seen[0].icon, QMessageBox::NoIcon);
}

// Save and export replace an existing file only when the user says so; "Nein"
// (also Enter) goes back to the dialog. The opened code file is refused, not
// asked about.
TEST_F(SaveQuestionsTest, AnExistingFileIsReplacedOnlyAfterTheQuestion)
{
    const fs::path existing = work_->Path() / "alt.bos";
    WriteFile(existing, "alt\r\n");
    const fs::path target = work_->Path() / "neu.bos";
    const QString question = QStringLiteral("„alt.bos“ ist bereits vorhanden. Ersetzen?");

    // Enter in the real box: "Nein", the dialog again, another name.
    QString shownAgain;
    driver_->Then([&](QWidget* w) { ChooseFile(w, PathText(existing)); });
    driver_->Then([&](QWidget* w) {
        EXPECT_EQ(qobject_cast<QMessageBox*>(w)->text(), question);
        QTest::keyClick(w, Qt::Key_Return);
    });
    driver_->Then([&](QWidget* w) {
        shownAgain = qobject_cast<QFileDialog*>(w)->selectedFiles().value(0);
        ChooseFile(w, PathText(target));
    });
    KeyToMain(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(shownAgain, QtPath(existing));
    EXPECT_EQ(ReadFile(existing), "alt\r\n");
    EXPECT_TRUE(fs::exists(target));
    QStringList buttons = driver_->seen.at(1).buttons;
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"&Ja", "&Nein"}));

    // "Ja" replaces it.
    gui::PresetAnswers({Answer::Yes});
    SaveWithKeys(existing);
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(gui::TakeAnsweredQuestions(), QStringList{question});
    EXPECT_EQ(ReadFile(existing), ReadFile(target));

    // The code file itself: no question, the refusal.
    const QString sourcePath = PathText(source_);
    driver_->Then([sourcePath](QWidget* w) { ChooseFile(w, sourcePath); });
    driver_->ThenOk();
    KeyToMain(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_TRUE(gui::TakeAnsweredQuestions().isEmpty());
    EXPECT_EQ(driver_->seen.back().text, QStringLiteral("Datei kann nicht unter gleichem Namen gespeichert werden!"));
    EXPECT_EQ(ReadFile(source_), CodeFile(kSource));

    // The export: "Nein", then the dialog cancelled; the table stays.
    const fs::path table = work_->Path() / "fms.csv";
    WriteFile(table, "fms,description\n");
    gui::PresetAnswers({Answer::No});
    driver_->Then([&](QWidget* w) { ChooseFile(w, PathText(table)); });
    driver_->Then([](QWidget* w) { qobject_cast<QFileDialog*>(w)->reject(); });
    Action("exportBoswatchAction")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(gui::TakeAnsweredQuestions(), QStringList{QStringLiteral("„fms.csv“ ist bereits vorhanden. Ersetzen?")});
    EXPECT_EQ(ReadFile(table), "fms,description\n");
}

} // namespace
} // namespace vorlux::test
