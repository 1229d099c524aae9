// The program's boxes answered ahead: a test answers every box it expects,
// message box and error box included, with PresetAnswers and reads what they
// said, without the driver that meets modal windows while they run.
#include "guitest.h"

#include "common/error.h"
#include "gui/guard.h"
#include "gui/messagebox.h"

namespace vorlux::test {
namespace {

using gui::Answer;

class MessageBoxTest : public GuiTest {
protected:
    void TearDown() override
    {
        gui::PresetAnswers({});
        gui::TakeAnsweredQuestions();
        GuiTest::TearDown();
    }
};

TEST_F(MessageBoxTest, PresetAnswersEveryKindOfBox)
{
    gui::PresetAnswers({Answer::Ok, Answer::Yes, Answer::Ok, Answer::Later, Answer::Discard});
    gui::ShowMessage(QStringLiteral("Hinweis"));
    EXPECT_EQ(gui::AskYesNo(QStringLiteral("Ersetzen?")), Answer::Yes);
    // The error box of a guarded call, with its full stop.
    gui::Guarded([] { throw Error("Dateizugriff verweigert"); });
    EXPECT_EQ(gui::AskRepairLater(QStringLiteral("Reparieren?")), Answer::Later);
    EXPECT_EQ(gui::AskSaveDiscardCancel(QStringLiteral("Speichern?")), Answer::Discard);
    EXPECT_EQ(gui::TakeAnsweredQuestions(),
              (QStringList{"Hinweis", "Ersetzen?", "Dateizugriff verweigert.", "Reparieren?", "Speichern?"}));
    EXPECT_TRUE(driver_->seen.empty());
}

// An answer is taken only by a box of its kind: a message box between does
// not use up the answer of the question after it, nor a question the OK of
// the message box after it; such a box is shown as usual.
TEST_F(MessageBoxTest, AnAnswerWaitsForABoxOfItsKind)
{
    gui::PresetAnswers({Answer::No, Answer::Ok});
    driver_->ThenOk();
    gui::ShowMessage(QStringLiteral("Nicht vorbereitet"));
    EXPECT_EQ(gui::AskYesNo(QStringLiteral("Ersetzen?")), Answer::No);
    gui::ShowMessage(QStringLiteral("Vorbereitet"));
    EXPECT_EQ(gui::TakeAnsweredQuestions(), (QStringList{"Ersetzen?", "Vorbereitet"}));
    ASSERT_EQ(driver_->seen.size(), 1u);
    EXPECT_EQ(driver_->seen[0].text, QStringLiteral("Nicht vorbereitet"));
}

class StartWithPresetsTest : public GuiTest {
protected:
    bool StartInSetUp() const override { return false; }
};

// The start check's two messages, answered ahead: the program ends, and
// nothing was shown.
TEST_F(StartWithPresetsTest, TheStartCheckIsAnsweredAhead)
{
    std::filesystem::remove(work_->Data() / "orte.fms");
    gui::PresetAnswers({Answer::Ok, Answer::Ok});
    Start();
    QTest::qWait(50);
    EXPECT_EQ(gui::TakeAnsweredQuestions(),
              (QStringList{QString::fromStdString("Datei " + work_->DataDirText() + "orte.fms nicht gefunden!"),
                           QStringLiteral("Programm wird beendet!")}));
    EXPECT_TRUE(driver_->seen.empty());
    EXPECT_TRUE(program_->MainWindowClosed());
}

} // namespace
} // namespace vorlux::test
