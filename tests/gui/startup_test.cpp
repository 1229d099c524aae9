// Start-up: the windows, the start state of the main window, the short guide's
// help file and the reference-file check with its messages.
#include "guitest.h"

#include "common/error.h"
#include "dialogs/guidedialog.h"
#include "gui/guard.h"
#include "gui/messagebox.h"

#include <QPlainTextEdit>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>

namespace vorlux::test {
namespace {

class StartupTest : public GuiTest {
protected:
    bool StartInSetUp() const override { return false; }
};

TEST_F(StartupTest, MainWindowStartsWithTitlePictureAndDefaultOptions)
{
    Start();
    gui::MainWindow& form = Window();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(program_->MainWindowClosed());
    EXPECT_TRUE(driver_->seen.empty());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vorlux File Converter NRW V2.0 Beta"));
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Vorlux File Converter NRW"));
    EXPECT_EQ(form.DataDir(), work_->DataDirText());
    EXPECT_EQ(form.CurrentOptions().organisationTable, vorlux::ListKind::OrgCallNames);
    EXPECT_TRUE(form.CurrentOptions().showPlace);

    EXPECT_EQ(StatusText(), QStringLiteral("Bereit..."));
    EXPECT_EQ(Child<QLabel>(form, "statusCaption")->text(), QStringLiteral("Status:"));
    EXPECT_EQ(PanelText(), QStringLiteral("Version 2.0"));
    EXPECT_TRUE(Child<QLabel>(form, "titlePicture")->isVisible());
    EXPECT_EQ(Child<QLabel>(form, "titlePicture")->pixmap().size(), QSize(400, 300));
    for (const char* memo : {"codeList", "callNameList", "mergedList"}) {
        auto* edit = Child<QPlainTextEdit>(form, memo);
        EXPECT_TRUE(edit->isHidden()) << memo;
        EXPECT_TRUE(edit->document()->isEmpty()) << memo;
    }
    EXPECT_FALSE(Action("saveAsAction")->isEnabled());
    for (QWidget* tool : std::initializer_list<QWidget*>{&program_->aboutDialog(), &program_->codeConverterDialog(), &program_->guideDialog(),
                                                         &program_->frequencyCalculatorDialog()})
        EXPECT_FALSE(tool->isVisible()) << tool->objectName().toStdString();

    const ConversionOptions options = form.CurrentOptions();
    const ConversionOptions defaults;
    EXPECT_EQ(options.showOrganisation, defaults.showOrganisation);
    EXPECT_EQ(options.organisationTable, defaults.organisationTable);
    EXPECT_EQ(options.police, defaults.police);
    EXPECT_EQ(options.showPlace, defaults.showPlace);
    EXPECT_EQ(options.othersAsFireBrigade, defaults.othersAsFireBrigade);
    EXPECT_EQ(options.twoDigitNumbers, defaults.twoDigitNumbers);
    EXPECT_EQ(options.overwriteExistingNames, defaults.overwriteExistingNames);
}

struct StartCase {
    const char* name;
    std::vector<std::string> removed;      // files removed from data/ before the start
    std::vector<std::string> messages;     // message box texts, in order ("%d" = data folder)
    size_t shownBeforeMainWindow;          // how many of them come before the main window shows
    bool ends;
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

class StartupMessagesTest : public StartupTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartupMessagesTest, ShowsTheMessagesInOrderAndEndsWhenAReferenceFileIsMissing)
{
    const StartCase& c = GetParam();
    for (const auto& name : c.removed)
        std::filesystem::remove(work_->Data() / name);
    for (size_t i = 0; i < c.messages.size(); ++i)
        driver_->ThenOk();
    Start();
    ASSERT_TRUE(driver_->WaitDone());
    QTest::qWait(50);

    ASSERT_EQ(driver_->seen.size(), c.messages.size());
    for (size_t i = 0; i < c.messages.size(); ++i) {
        std::string expected = c.messages[i];
        if (const auto pos = expected.find("%d"); pos != std::string::npos)
            expected.replace(pos, 2, work_->DataDirText());
        const SeenModal& s = driver_->seen[i];
        EXPECT_EQ(s.className, QStringLiteral("QMessageBox"));
        EXPECT_EQ(s.text.toStdString(), expected);
        EXPECT_EQ(s.title, QStringLiteral("Vorlux File Converter NRW"));
        EXPECT_EQ(s.icon, QMessageBox::NoIcon);
        EXPECT_EQ(s.buttons, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(s.mainWindowVisible, i >= c.shownBeforeMainWindow) << i;
        // Owned by the main window once it is on the screen; before, a box
        // of its own (with its own taskbar button).
        EXPECT_EQ(s.owner, s.mainWindowVisible ? QStringLiteral("mainWindow") : QString()) << i;
    }
    EXPECT_EQ(program_->MainWindowClosed(), c.ends);
    EXPECT_EQ(Window().isVisible(), !c.ends);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartupMessagesTest,
    ::testing::Values(
        StartCase{"AllPresent", {}, {}, 0, false},
        // (A missing pol.fms does not end the start: the question about
        // damaged lists tells it, see referencelists_test.cpp.)
        // A missing help.txt is told when the guide is opened, not at the start.
        StartCase{"HelpMissing", {"help.txt"}, {}, 0, false},
        StartCase{"OrteMissing", {"orte.fms"}, {"Datei %dorte.fms nicht gefunden!", "Programm wird beendet!"}, 0, true},
        // Only the first missing file is reported: the program is ending then.
        StartCase{"TwoMissing",
                  {"hiorgk.fms", "kfz1.fms"},
                  {"Datei %dkfz1.fms nicht gefunden!", "Programm wird beendet!"},
                  0,
                  true},
        StartCase{"HelpAndRufnameMissing",
                  {"help.txt", "rufname.fms"},
                  {"Datei %drufname.fms nicht gefunden!", "Programm wird beendet!"},
                  0,
                  true}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(StartupTest, ADirectoryNamedLikeAReferenceFileCountsAsMissing)
{
    std::filesystem::remove(work_->Data() / "orte.fms");
    std::filesystem::create_directory(work_->Data() / "orte.fms");
    driver_->ThenOk();
    driver_->ThenOk();
    Start();
    ASSERT_TRUE(driver_->WaitDone());
    QTest::qWait(50);
    EXPECT_TRUE(program_->MainWindowClosed());
}

// Without help.txt the start shows nothing; opening the guide names the file
// and where it comes from, and the guide stays closed. Once the file is put
// there, the guide shows it.
TEST_F(StartupTest, ShortGuideWithoutHelpFileSaysSoWhenOpened)
{
    std::filesystem::remove(work_->Data() / "help.txt");
    Start();
    QTest::qWait(50);
    EXPECT_TRUE(driver_->seen.empty());
    EXPECT_FALSE(program_->MainWindowClosed());

    gui::PresetAnswers({gui::Answer::Ok});
    Action("guideAction")->trigger();
    const QStringList told = gui::TakeAnsweredQuestions();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QString::fromStdString("Hilfedatei " + work_->DataDirText() + "help.txt nicht gefunden!\n\n")))
        << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("Beispieldaten"))) << told[0].toStdString();
    EXPECT_TRUE(driver_->seen.empty()); // no guide window

    WriteFile(work_->Data() / "help.txt", "Neu\r\n");
    QString shown;
    driver_->Then([&](QWidget* w) {
        shown = w->findChild<QPlainTextEdit*>(QStringLiteral("guideText"))->toPlainText();
        w->close();
    });
    Action("guideAction")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(shown, QStringLiteral("Neu\n"));
    ASSERT_EQ(driver_->seen.size(), 1u);
    EXPECT_EQ(driver_->seen[0].objectName, QStringLiteral("guideDialog"));
    EXPECT_EQ(driver_->seen[0].title, QStringLiteral("Kurzanleitung"));
}

// Started where there is no data folder (or a file in its place): the boxes
// of the start check name the folder looked in and the ways to one, and the
// program ends; no box is about a single list or the help file.
TEST_F(StartupTest, NoDataFolderNamesTheFolderAndTheWaysOut)
{
    const std::string dataDir = work_->DataDirText();
    const std::string bare = dataDir.substr(0, dataDir.size() - 1);
    const struct {
        const char* name;
        bool fileInItsPlace;
        std::string first; // how the first box begins
    } cases[] = {
        {"Missing", false, "Datenordner " + dataDir + " nicht gefunden!\n\n"},
        {"AFile", true, bare + " ist kein Ordner\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        program_.reset();
        std::filesystem::remove_all(work_->Data());
        if (c.fileInItsPlace)
            WriteFile(work_->Data(), "x");
        gui::PresetAnswers({gui::Answer::Ok, gui::Answer::Ok});
        Start();
        QTest::qWait(50);
        const QStringList told = gui::TakeAnsweredQuestions();
        ASSERT_EQ(told.size(), 2);
        EXPECT_TRUE(told[0].startsWith(QString::fromStdString(c.first))) << told[0].toStdString();
        for (const char* way : {"Starten Sie es aus dem Ordner, der data", "installierte Programm", "„fmsconv paths“"})
            EXPECT_TRUE(told[0].contains(QString::fromUtf8(way))) << way;
        EXPECT_EQ(told[1], QStringLiteral("Programm wird beendet!"));
        EXPECT_TRUE(program_->MainWindowClosed());
        EXPECT_TRUE(driver_->seen.empty());
        std::filesystem::remove_all(work_->Data());
    }
}

TEST_F(StartupTest, ShortGuideShowsTheWholeHelpFile)
{
    // Code page 1252 text with all three kinds of line end, a Ctrl-Z and a
    // byte of the upper half; help.txt is read whole.
    WriteFile(work_->Data() / "help.txt", std::string("Kurzanleitung f\xfcr \x80-Nutzer\r\nZeile 2\rZeile 3\nEnde\x1a danach"));
    Start();
    auto* memo = program_->guideDialog().findChild<QPlainTextEdit*>(QStringLiteral("guideText"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText(),
              QStringLiteral("Kurzanleitung für €-Nutzer\nZeile 2\nZeile 3\nEnde\x1a danach"));
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->size(), QSize(521, 353));
}

TEST_F(StartupTest, UnreadableHelpFileShowsTheFileErrorAndStartUpGoesOn)
{
    if constexpr (kWindowsFiles)
        GTEST_SKIP() << "Windows files have no mode that forbids reading (permissions only set read-only)";
    if (RunningAsRoot())
        GTEST_SKIP() << "root reads every file";
    std::filesystem::permissions(work_->Data() / "help.txt", std::filesystem::perms::none);
    driver_->ThenOk();
    Start();
    ASSERT_TRUE(driver_->WaitDone());
    ASSERT_EQ(driver_->seen.size(), 1u);
    EXPECT_EQ(driver_->seen[0].text, QString::fromStdString("Dateizugriff verweigert: " + work_->DataDirText() + "help.txt"));
    EXPECT_EQ(driver_->seen[0].icon, QMessageBox::Critical);
    EXPECT_FALSE(driver_->seen[0].mainWindowVisible);
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(program_->guideDialog().Text(), QStringLiteral("Hilfedatei konnte nicht gelesen werden."));
}

// Only German texts reach the error box: the program's own messages as they
// are, and for an exception of the libraries (whose texts are English, such
// as the file system's "Cannot convert character sequence") a German one.
TEST_F(StartupTest, ErrorBoxShowsOnlyGermanTexts)
{
    Start();
    const struct {
        std::function<void()> fault;
        std::string message;
    } cases[] = {
        {[] { throw Error("Datei nicht gefunden"); }, "Datei nicht gefunden"},
        {[] {
             throw std::filesystem::filesystem_error("filesystem error: Cannot convert character sequence",
                                                     std::make_error_code(std::errc::illegal_byte_sequence));
         },
         "Unbekannter Fehler"},
        {[] { throw std::runtime_error("stoi"); }, "Unbekannter Fehler"},
        {[] { throw std::bad_alloc(); }, "Zu wenig Arbeitsspeicher"},
        {[] { throw 42; }, "Unbekannter Fehler"},
    };
    for (const auto& c : cases) {
        driver_->seen.clear();
        driver_->ThenOk();
        gui::Guarded(c.fault);
        ASSERT_TRUE(driver_->WaitDone());
        ASSERT_EQ(driver_->seen.size(), 1u) << c.message;
        EXPECT_EQ(driver_->seen[0].text, QString::fromStdString(ErrorBoxText(c.message)));
        EXPECT_EQ(driver_->seen[0].icon, QMessageBox::Critical);
    }
}

TEST(HelpTextTest, LineEndsAndCodePage)
{
    const struct {
        std::string bytes;
        QString text;
    } cases[] = {
        {"", QString()},
        {"a\r\nb", QStringLiteral("a\nb")},
        {"a\rb\r", QStringLiteral("a\nb\n")},
        {"a\nb\n", QStringLiteral("a\nb\n")},
        {"a\r\n\r\nb", QStringLiteral("a\n\nb")},
        {"\x81\x8d\x8f\x90\x9d\xa0\xe4\xdf", QString::fromUtf16(u"\u0081\u008d\u008f\u0090\u009d\u00a0\u00e4\u00df")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gui::HelpText(c.bytes), c.text) << c.bytes;
}

} // namespace
} // namespace vorlux::test
