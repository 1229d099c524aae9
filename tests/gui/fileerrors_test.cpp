// The window's error boxes word a failure as fmsconv words it: the file it
// concerns (a folder as such), for a failed conversion the code, and for a
// reference list the offer of the lists window; the status line then says
// where the open stopped. Unknown options of the window program read as
// fmsconv's.
#include "guitest.h"

#include "app/commandline.h"
#include "gui/guard.h"
#include "gui/messagebox.h"
#include "support/process.h"

#include <filesystem>
#include <functional>

namespace vorlux::test {
namespace {

namespace fs = std::filesystem;
using gui::Answer;

class FileErrorBoxTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        WriteFile(work_->Path() / "polizei.bos", CodeFile({"[Rufnamen]", "6-9 05-09-83", "1-9 05-08-15"}));
        WriteFile(work_->Path() / "feuer.bos", CodeFile({"[Rufnamen]", "6-9 05-09-83"}));
    }
    void TearDown() override
    {
        gui::PresetAnswers({});
        gui::TakeAnsweredQuestions();
        GuiTest::TearDown();
    }
    std::string InWork(const char* name) const { return (work_->Path() / name).string(); }
    // The sample lists back in data/, whatever a case did to them.
    void RestoreLists()
    {
        for (const auto& entry : fs::directory_iterator(fs::path(VORLUX_SOURCE_DIR) / "data")) {
            fs::remove_all(work_->Data() / entry.path().filename());
            fs::copy_file(entry.path(), work_->Data() / entry.path().filename());
        }
    }
    static QString ListAdvice() { return QStringLiteral("\n\n") + gui::ListsWindowAdvice(); }
};

TEST_F(FileErrorBoxTest, AFailedOpenNamesWhatFailedAndTheStatusSaysWhereItStopped)
{
    fs::create_directory(work_->Path() / "ordner");
    const std::string data = work_->DataDirText();
    const struct {
        const char* name;
        std::function<void()> fault;
        const char* file;
        std::string told;  // the box's text
        bool listQuestion; // the question offering the lists window, not the error box
        const char* status;
    } cases[] = {
        {"Folder", [] {}, "ordner", InWork("ordner") + " ist ein Ordner.", false, "Datei \"ordner\" nicht geöffnet."},
        {"MissingFile", [] {}, "nichtda.bos", "Datei nicht gefunden: " + InWork("nichtda.bos"), false,
         "Datei \"nichtda.bos\" nicht geöffnet."},
        {"MissingPolFms", [&] { fs::remove(work_->Data() / "pol.fms"); }, "polizei.bos",
         "1-9 05-08-15: Datei nicht gefunden: " + data + "pol.fms", true,
         "Konvertierung bei 1-9 05-08-15 (Zeile 3) abgebrochen."},
        {"OrteIsAFolder",
         [&] {
             fs::remove(work_->Data() / "orte.fms");
             fs::create_directory(work_->Data() / "orte.fms");
         },
         "feuer.bos", "6-9 05-09-83: " + data + "orte.fms ist ein Ordner.", true,
         "Konvertierung bei 6-9 05-09-83 (Zeile 2) abgebrochen."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.fault();
        gui::PresetAnswers({c.listQuestion ? Answer::Cancel : Answer::Ok});
        Window().OpenCodeFile(QString::fromStdString(InWork(c.file)));
        const QString told = QString::fromStdString(c.told) + (c.listQuestion ? ListAdvice() : QString());
        EXPECT_EQ(gui::TakeAnsweredQuestions(), QStringList{told});
        EXPECT_EQ(StatusText(), QString::fromUtf8(c.status));
        EXPECT_TRUE(driver_->seen.empty());
        RestoreLists();
    }
}

TEST_F(FileErrorBoxTest, TheOfferOfTheListsWindowOpensIt)
{
    fs::remove(work_->Data() / "pol.fms");
    QString opened;
    driver_->Then([&](QWidget* w) {
        opened = w->objectName();
        w->close();
    });
    gui::PresetAnswers({Answer::Proceed});
    Window().OpenCodeFile(QString::fromStdString(InWork("polizei.bos")));
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(opened, QStringLiteral("referenceListsDialog"));
    EXPECT_EQ(gui::TakeAnsweredQuestions().size(), 1);
}

// "Neu umsetzen" stopped by a list: the code and the list named, the lists
// window offered, the names left as they were.
TEST_F(FileErrorBoxTest, ReconvertingNamesTheCodeAndTheList)
{
    Window().OpenCodeFile(QString::fromStdString(InWork("polizei.bos")));
    ASSERT_EQ(StatusText(), QStringLiteral("2 Datensätze konvertiert."));
    auto* names = Child<QPlainTextEdit>(Window(), "callNameList");
    const QStringList before = ListLines(names);
    fs::remove(work_->Data() / "pol.fms");
    gui::PresetAnswers({Answer::Cancel});
    Action("reconvertAction")->trigger();
    EXPECT_EQ(gui::TakeAnsweredQuestions(),
              QStringList{QString::fromStdString("1-9 05-08-15: Datei nicht gefunden: " + work_->DataDirText() + "pol.fms")
                          + ListAdvice()});
    EXPECT_EQ(StatusText(), QStringLiteral("Neu umsetzen bei 1-9 05-08-15 abgebrochen."));
    EXPECT_EQ(ListLines(names), before);
}

// Every error box goes through one text: the file a file error names, a
// folder as such, the full stop only after a sentence.
TEST_F(FileErrorBoxTest, TheErrorBoxOfAnyHandlerNamesTheFile)
{
    const std::string file = InWork("feuer.bos");
    const std::string folder = work_->Path().string();
    const struct {
        Error error;
        std::string shown;
    } cases[] = {
        {Error("Datei nicht gefunden", file), "Datei nicht gefunden: " + file},
        {Error("Dateizugriff verweigert", folder), folder + " ist ein Ordner."},
        {Error("Dateizugriff verweigert"), "Dateizugriff verweigert."},
        {Error("Programm wird beendet!"), "Programm wird beendet!"},
    };
    for (const auto& c : cases) {
        gui::PresetAnswers({Answer::Ok});
        gui::Guarded([&] { throw c.error; });
        EXPECT_EQ(gui::TakeAnsweredQuestions(), QStringList{QString::fromStdString(c.shown)});
    }
}

// An option the window program does not know reads as fmsconv's usage error.
TEST(WindowCommandLineTest, AnUnknownOptionIsWordedAsFmsconvWordsIt)
{
    for (const char* option : {"--gibtsnicht", "-x"}) {
        SCOPED_TRACE(option);
        const gui::WindowCommandLine parsed = gui::ParseWindowCommandLine({"vorlux-file-converter", option});
        EXPECT_EQ(parsed.action, gui::WindowCommandLine::Action::Usage);
        EXPECT_EQ(parsed.error, std::string("unbekannte Option: ") + option);
        const ProcessResult fmsconv = RunProgram(FMSCONV_PATH, {option});
        EXPECT_EQ(fmsconv.exitCode, 2);
        EXPECT_EQ(fmsconv.err.substr(0, fmsconv.err.find('\n')), "fmsconv: " + parsed.error);
    }
}

} // namespace
} // namespace vorlux::test
