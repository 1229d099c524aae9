// Hand edits in the right list are not lost without a question (re-open,
// "Beenden", the close button), a save or export of lists of different length
// asks first, the two lists scroll together, and the fixed window offers no
// maximise button.
#include "guitest.h"

#include "gui/guard.h"

#include <QFileDialog>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>

namespace vorlux::test {
namespace {

namespace fs = std::filesystem;
using gui::Answer;

const QString kCloseQuestion = QStringLiteral("Die Rufnamen wurden geändert. Vor dem Schließen speichern?");
const QString kOpenQuestion =
    QStringLiteral("Die Rufnamen wurden geändert. Vor dem Öffnen einer anderen Datei speichern?");

class UnsavedNamesTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        gui::TakeAnsweredQuestions();
        source_ = work_->Path() / "wache.bos";
        WriteFile(source_, CodeFile({"[Rufnamen]", "6-9 05-09-83", "9-9 05-03-83", "1-9 05-11-04", "[Selektiv]"}));
        Window().OpenCodeFile(QString::fromStdString(source_.string()));
        ASSERT_EQ(StatusText(), QStringLiteral("3 Datensätze konvertiert."));
    }
    void TearDown() override
    {
        EXPECT_TRUE(gui::TakeAnsweredQuestions().isEmpty()) << "questions no test step looked at";
        gui::PresetAnswers({});
        GuiTest::TearDown();
    }

    QPlainTextEdit* List(const char* name) { return Child<QPlainTextEdit>(Window(), name); }
    // The user types at the end of call-name line `line`.
    void TypeIntoName(int line, const QString& text)
    {
        QPlainTextEdit* right = List("callNameList");
        QTextCursor cursor(right->document()->findBlockByNumber(line));
        cursor.movePosition(QTextCursor::EndOfBlock);
        right->setTextCursor(cursor);
        right->setFocus();
        QTest::keyClicks(right, text);
    }
    // The user presses Enter at the end of call-name line `line`: one more line.
    void PressEnterAfterName(int line)
    {
        TypeIntoName(line, QString());
        QTest::keyClick(List("callNameList"), Qt::Key_Return);
    }
    bool Closed() { return program_->MainWindowClosed(); }

    fs::path source_;
};

// The three ways of closing the window, with and without edits, and each answer.
TEST_F(UnsavedNamesTest, ClosingAsksOnlyAfterEdits)
{
    const char* const ways[] = {"Beenden", "Strg+Q", "close button"};
    const auto close = [this](int how) {
        if (how == 0)
            Action("exitAction")->trigger();
        else if (how == 1)
            KeyToMain(Qt::Key_Q, Qt::ControlModifier);
        else
            Window().close();
    };
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(ways[how]);
        // Edited: "Abbrechen" keeps the window and the edit.
        TypeIntoName(1, QStringLiteral(" x"));
        ASSERT_TRUE(Window().NamesEdited());
        gui::PresetAnswers({Answer::Cancel});
        close(how);
        EXPECT_EQ(gui::TakeAnsweredQuestions(), QStringList{kCloseQuestion});
        EXPECT_FALSE(Closed());
        EXPECT_TRUE(Window().isVisible());
        EXPECT_TRUE(List("callNameList")->document()->findBlockByNumber(1).text().endsWith(QStringLiteral(" x")));
        // "Speichern unter…" with the save dialog cancelled: still open.
        gui::PresetAnswers({Answer::Save});
        driver_->Then([](QWidget* w) { qobject_cast<QFileDialog*>(w)->reject(); });
        close(how);
        ASSERT_TRUE(driver_->WaitDone());
        EXPECT_EQ(gui::TakeAnsweredQuestions(), QStringList{kCloseQuestion});
        EXPECT_FALSE(Closed());
        EXPECT_TRUE(Window().NamesEdited());
        // A re-open that refills the lists leaves nothing edited.
        Window().OpenCodeFile(QString::fromStdString(source_.string()));
        EXPECT_FALSE(Window().NamesEdited());
    }
    // "Verwerfen" closes.
    TypeIntoName(2, QStringLiteral("!"));
    gui::PresetAnswers({Answer::Discard});
    Window().close();
    EXPECT_EQ(gui::TakeAnsweredQuestions(), QStringList{kCloseQuestion});
    EXPECT_TRUE(Closed());
}

TEST_F(UnsavedNamesTest, SavingFromTheQuestionWritesThenCloses)
{
    TypeIntoName(1, QStringLiteral(" Nord"));
    gui::PresetAnswers({Answer::Save});
    const QString target = QString::fromStdString((work_->Path() / "neu.bos").string());
    driver_->Then([target](QWidget* w) { ChooseFile(w, target); });
    Action("exitAction")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(gui::TakeAnsweredQuestions(), QStringList{kCloseQuestion});
    EXPECT_EQ(driver_->seen.at(0).objectName, QStringLiteral("saveDialog"));
    EXPECT_NE(ReadFile(work_->Path() / "neu.bos").find(" Nord\r\n"), std::string::npos);
    EXPECT_TRUE(Closed());
}

TEST_F(UnsavedNamesTest, NoQuestionWithoutEditsOrAfterASave)
{
    // Unedited: Ctrl+O goes straight to its dialog.
    driver_->Then([](QWidget* w) { qobject_cast<QFileDialog*>(w)->reject(); });
    KeyToMain(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(driver_->seen.at(0).objectName, QStringLiteral("openDialog"));

    // Edited, then saved: nothing left to lose.
    TypeIntoName(1, QStringLiteral(" x"));
    ASSERT_TRUE(Window().SaveCodeFile(QString::fromStdString((work_->Path() / "neu.bos").string())));
    EXPECT_FALSE(Window().NamesEdited());
    // A refused save (the code file itself) saves nothing: the edit still counts.
    TypeIntoName(1, QStringLiteral("y"));
    driver_->ThenOk();
    EXPECT_FALSE(Window().SaveCodeFile(QString::fromStdString(source_.string())));
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_TRUE(Window().NamesEdited());
    ASSERT_TRUE(Window().SaveCodeFile(QString::fromStdString((work_->Path() / "neu.bos").string())));
    Window().close();
    EXPECT_TRUE(Closed());
}

TEST_F(UnsavedNamesTest, ReopeningAsksBeforeTheOpenDialog)
{
    TypeIntoName(3, QStringLiteral(" Wache"));
    // "Abbrechen": no open dialog, the edit stays.
    gui::PresetAnswers({Answer::Cancel});
    KeyToMain(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(gui::TakeAnsweredQuestions(), QStringList{kOpenQuestion});
    EXPECT_TRUE(driver_->seen.empty());
    EXPECT_TRUE(Window().NamesEdited());

    // "Verwerfen": the open dialog; the file opened again shows the converted names.
    gui::PresetAnswers({Answer::Discard});
    const QString path = QString::fromStdString(source_.string());
    driver_->Then([path](QWidget* w) { ChooseFile(w, path); });
    KeyToMain(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(gui::TakeAnsweredQuestions(), QStringList{kOpenQuestion});
    EXPECT_FALSE(List("callNameList")->document()->findBlockByNumber(3).text().endsWith(QStringLiteral(" Wache")));
    EXPECT_FALSE(Window().NamesEdited());
}

// Edits are undone and redone step by step (Strg+Z; Strg+Y or Strg+Umsch+Z;
// the context menu), never the filling of the list at an open; undone back to
// the names as converted, nothing counts as edited.
TEST_F(UnsavedNamesTest, UndoAndRedoOfEditsButNotOfTheOpen)
{
    QPlainTextEdit* right = List("callNameList");
    const QStringList converted = ListLines(right);
    const auto key = [right](Qt::Key k, Qt::KeyboardModifiers modifiers) {
        right->setFocus();
        QTest::keyClick(right, k, modifiers);
    };
    const auto contextAction = [right](const char* name) {
        std::unique_ptr<QMenu> menu(right->createStandardContextMenu());
        QAction* action = menu->findChild<QAction*>(QString::fromLatin1(name));
        return action ? action->isEnabled() : false;
    };
    EXPECT_FALSE(contextAction("edit-undo"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ListLines(right), converted);

    // A typed name and a stray Enter, undone.
    TypeIntoName(1, QStringLiteral(" x"));
    PressEnterAfterName(2);
    const QStringList edited = ListLines(right);
    ASSERT_EQ(edited.size(), converted.size() + 1);
    EXPECT_TRUE(contextAction("edit-undo"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Window().NamesEdited());
    std::unique_ptr<QMenu> menu(right->createStandardContextMenu());
    menu->findChild<QAction*>(QStringLiteral("edit-undo"))->trigger();
    EXPECT_EQ(ListLines(right), converted);
    EXPECT_FALSE(Window().NamesEdited());
    EXPECT_FALSE(contextAction("edit-undo"));
    key(Qt::Key_Z, Qt::ControlModifier); // nothing more: the open stays
    EXPECT_EQ(ListLines(right), converted);

    // Redone with both keys.
    EXPECT_TRUE(contextAction("edit-redo"));
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(Window().NamesEdited());
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ListLines(right), edited);

    // Undone back to the converted names: closing asks nothing.
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ListLines(right), converted);
    Window().close();
    EXPECT_TRUE(Closed());
}

// A save is the new point of reference: an undo after it is an edit again.
// An open starts afresh, with nothing to undo.
TEST_F(UnsavedNamesTest, UndoAfterASaveAndAfterAnOpen)
{
    QPlainTextEdit* right = List("callNameList");
    TypeIntoName(1, QStringLiteral(" x"));
    TypeIntoName(2, QStringLiteral(" y"));
    ASSERT_TRUE(Window().SaveCodeFile(QString::fromStdString((work_->Path() / "neu.bos").string())));
    EXPECT_FALSE(Window().NamesEdited());
    right->undo();
    EXPECT_TRUE(Window().NamesEdited());
    right->redo();
    EXPECT_FALSE(Window().NamesEdited());

    Window().OpenCodeFile(QString::fromStdString(source_.string()));
    EXPECT_FALSE(right->document()->isUndoAvailable());
    EXPECT_FALSE(right->document()->isRedoAvailable());
    TypeIntoName(3, QStringLiteral(" z"));
    EXPECT_TRUE(Window().NamesEdited());
}

// The question itself, as the user sees it: the message boxes' caption, no
// icon, the three buttons; Escape is "Abbrechen".
TEST_F(UnsavedNamesTest, TheQuestionBox)
{
    TypeIntoName(1, QStringLiteral(" x"));
    driver_->Then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    Window().close();
    ASSERT_TRUE(driver_->WaitDone());
    ASSERT_EQ(driver_->seen.size(), 1u);
    EXPECT_EQ(driver_->seen[0].title, QStringLiteral("Vorlux File Converter NRW"));
    EXPECT_EQ(driver_->seen[0].text, kCloseQuestion);
    EXPECT_EQ(driver_->seen[0].icon, QMessageBox::NoIcon);
    QStringList buttons = driver_->seen[0].buttons;
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"&Speichern unter…", "&Verwerfen", "Abbrechen"}));
    EXPECT_FALSE(Closed());
}

// One Enter or one deleted line in the right list: the save and the export
// ask before writing, naming both counts.
TEST_F(UnsavedNamesTest, UnevenListsAskBeforeSaveAndExport)
{
    const fs::path target = work_->Path() / "neu.bos";
    const fs::path table = work_->Path() / "fms.csv";
    const QString saveTarget = QString::fromStdString(target.string());
    const QString exportTarget = QString::fromStdString(table.string());

    // Equal counts: no question.
    driver_->Then([saveTarget](QWidget* w) { ChooseFile(w, saveTarget); });
    Action("saveAsAction")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_TRUE(fs::exists(target));
    fs::remove(target);

    PressEnterAfterName(1);
    // Names and codes are counted as the status counts records: without the
    // header line at the top of each list.
    const QString more = QStringLiteral("Die Rufnamen-Liste hat 4 Namen, die Code-Liste 3 Codes.\n"
                                        "Die Namen werden Zeile für Zeile den Codes zugeordnet. ");
    // "Nein": no dialog, nothing written.
    gui::PresetAnswers({Answer::No});
    Action("saveAsAction")->trigger();
    EXPECT_EQ(gui::TakeAnsweredQuestions(), QStringList{more + QStringLiteral("Trotzdem speichern?")});
    gui::PresetAnswers({Answer::No});
    Action("exportBoswatchAction")->trigger();
    EXPECT_EQ(gui::TakeAnsweredQuestions(), QStringList{more + QStringLiteral("Trotzdem exportieren?")});
    EXPECT_EQ(driver_->seen.size(), 1u); // only the first save's dialog
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(table));

    // "Ja": the dialogs, and the files are written, paired line by line.
    gui::PresetAnswers({Answer::Yes});
    driver_->Then([saveTarget](QWidget* w) { ChooseFile(w, saveTarget); });
    Action("saveAsAction")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(gui::TakeAnsweredQuestions().size(), 1);
    EXPECT_TRUE(fs::exists(target));
    gui::PresetAnswers({Answer::Yes});
    driver_->Then([exportTarget](QWidget* w) { ChooseFile(w, exportTarget); });
    Action("exportBoswatchAction")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(gui::TakeAnsweredQuestions().size(), 1);
    EXPECT_TRUE(fs::exists(table));

    // One line fewer, and a single line.
    List("callNameList")->setPlainText(QStringLiteral("[Rufnamen]\nA\nB"));
    gui::PresetAnswers({Answer::No});
    Action("saveAsAction")->trigger();
    EXPECT_EQ(gui::TakeAnsweredQuestions(),
              QStringList{QStringLiteral("Die Rufnamen-Liste hat 2 Namen, die Code-Liste 3 Codes.\n"
                                         "Die Namen werden Zeile für Zeile den Codes zugeordnet. Trotzdem speichern?")});
    List("callNameList")->setPlainText(QStringLiteral("[Rufnamen]"));
    gui::PresetAnswers({Answer::No});
    Action("saveAsAction")->trigger();
    EXPECT_TRUE(gui::TakeAnsweredQuestions().value(0).startsWith(
        QStringLiteral("Die Rufnamen-Liste hat 0 Namen, die Code-Liste 3 Codes.")));
}

// The real box of that question: "Ja" and "Nein", Enter answers "Nein".
TEST_F(UnsavedNamesTest, TheUnevenListsBoxDefaultsToNo)
{
    PressEnterAfterName(3);
    driver_->Then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    Action("saveAsAction")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    ASSERT_EQ(driver_->seen.size(), 1u); // no save dialog after it
    QStringList buttons = driver_->seen[0].buttons;
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"&Ja", "&Nein"}));
    EXPECT_EQ(driver_->seen[0].title, QStringLiteral("Vorlux File Converter NRW"));
    EXPECT_EQ(driver_->seen[0].icon, QMessageBox::NoIcon);
}

TEST_F(UnsavedNamesTest, ListsScrollTogether)
{
    QStringList codes{QStringLiteral("[Rufnamen]")};
    for (int i = 0; i < 200; ++i)
        codes << QStringLiteral("6-9 05-09-83");
    QPlainTextEdit* left = List("codeList");
    QPlainTextEdit* right = List("callNameList");
    left->setPlainText(codes.join(QLatin1Char('\n')));
    right->setPlainText(codes.join(QLatin1Char('\n')) + QStringLiteral("\nA\nB\nC"));
    QScrollBar* l = left->verticalScrollBar();
    QScrollBar* r = right->verticalScrollBar();
    ASSERT_GT(l->maximum(), 100);

    l->setValue(50);
    EXPECT_EQ(r->value(), 50);
    r->setValue(120);
    EXPECT_EQ(l->value(), 120);
    // The longer list goes on past the shorter one's end; that one waits at
    // its end and both meet again on the way back.
    r->setValue(r->maximum());
    EXPECT_EQ(l->value(), l->maximum());
    EXPECT_EQ(r->value(), r->maximum());
    right->setFocus();
    QTest::keyClick(right, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(l->value(), 0);
    EXPECT_EQ(r->value(), 0);
}

TEST_F(UnsavedNamesTest, FixedWindowHasNoMaximiseButton)
{
    const Qt::WindowFlags flags = Window().windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_EQ(Window().minimumSize(), Window().maximumSize());
}

} // namespace
} // namespace vorlux::test
