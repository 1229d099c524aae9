// fmsconv on the file names, folders and file errors of the system it runs on:
// names outside ASCII and outside code page 1252, the data folder, the error
// numbers of the error table, replacing a target that is open elsewhere, and
// the same-file check. The Windows cases run under wine in every test run.
#include "common/platform_file.h"
#include "common/textfile.h"
#include "core/fixture.h"
#include "support/process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vorlux::test {
namespace {

namespace fs = std::filesystem;

const std::string kCode = "[Rufnamen]\r\n6-9 05-09-83\r\n1-9 05-08-15 alt\r\n[Selektiv]\r\n";
const std::string kSameName = "fmsconv: Datei kann nicht unter gleichem Namen gespeichert werden!\n";

// A path below `dir` from a UTF-8 name.
fs::path Below(const TempDir& dir, const std::string& utf8)
{
    return dir.path() / PathFromText(utf8);
}

// A folder with data/ and the code file a.bos; fmsconv runs there.
class FmsconvFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(root_ / "data");
        WriteReferenceFiles(root_.path() / "data");
        WriteFile(root_ / "a.bos", kCode);
    }
    ProcessResult Run(const std::vector<std::string>& args)
    {
        ProcessOptions options;
        options.cwd = root_.path();
        return RunProgram(FmsconvProgram(), args, options);
    }
    // What `convert a.bos -o` writes with the plain names.
    std::string Expected()
    {
        const ProcessResult r = Run({"convert", "a.bos", "-o", "erwartet.bos"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return ReadFile(root_ / "erwartet.bos");
    }

    TempDir root_;
};

TEST_F(FmsconvFiles, NamesOutsideAsciiAndTheCodePage)
{
    const std::string expected = Expected();
    ASSERT_FALSE(expected.empty());
    const struct {
        const char* file;
        const char* data; // the data folder, a copy of data/
        const char* out;
    } cases[] = {
        {"Köln copy.bos", "data", "Zielö.bos"},
        {"a.bos", "Dätä", "Ziel.bos"},
        {"Köln-Ω.bos", "Dätä-Ω", "Ziel-Ω.bos"},
        {"a.bos", "data", "Ziel-€-ẞ.bos"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        if (std::string(c.file) != "a.bos")
            fs::copy_file(root_ / "a.bos", Below(root_, c.file), fs::copy_options::overwrite_existing);
        if (std::string(c.data) != "data" && !fs::exists(Below(root_, c.data)))
            fs::copy(root_ / "data", Below(root_, c.data));
        const ProcessResult r = Run({"convert", "--data", c.data, c.file, "-o", c.out});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, std::string("Datei \"") + c.out + "\" gespeichert.\n");
        EXPECT_EQ(ReadFile(Below(root_, c.out)), expected);
    }
    // The lists name the file's records the same way.
    const ProcessResult lists = Run({"convert", "--data", "Dätä-Ω", "Köln-Ω.bos"});
    EXPECT_EQ(lists.exitCode, 0) << lists.err;
    EXPECT_EQ(lists.out.rfind("[Rufnamen]\t[Rufnamen]\n6-9 05-09-83\tORG6 ORT5 02/85/09\n", 0), 0u) << lists.out;
}

TEST_F(FmsconvFiles, DataFolderBelowTheWorkingDirectory)
{
    TempDir empty;
    ProcessOptions options;
    options.cwd = empty.path();
    const ProcessResult r = RunProgram(FmsconvProgram(), {"code", "6-9 05-09-83"}, options);
    EXPECT_EQ(r.exitCode, 1);
    const std::string dir = PathText(fs::canonical(empty.path())) + kSep + "data" + kSep;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "fmsconv: Datenordner " + dir + " nicht gefunden!");
}

TEST_F(FmsconvFiles, DataFolderAtTheRootOfADrive)
{
    if (!kWindowsFiles)
        GTEST_SKIP() << "drive roots are a Windows matter";
    const fs::path drive = fs::temp_directory_path().root_path(); // C:\ .
    if (fs::exists(drive / "data" / "kfz1.fms"))
        GTEST_SKIP() << "the drive holds a data folder already";
    ProcessOptions options;
    options.cwd = drive;
    const ProcessResult r = RunProgram(FmsconvProgram(), {"code", "6-9 05-09-83"}, options);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "fmsconv: Datenordner " + PathText(drive) + "data\\ nicht gefunden!");
}

#ifdef _WIN32
// Holds a file open in this process with the given sharing, as another
// program would.
class HeldOpen {
public:
    HeldOpen(const fs::path& path, DWORD access, DWORD share)
        : handle_(CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    ~HeldOpen()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};
#endif

// Each row of the error table that a command line can reach, with the message
// of this system.
TEST_F(FmsconvFiles, ErrorNumbersGiveTheirMessages)
{
    fs::create_directory(root_ / "ordner");
    const struct {
        const char* name;
        bool windowsOnly;
        std::vector<std::string> args;
        std::string windowsErr;
        std::string posixErr;
        std::string path; // the file the message names (a target as given); a message without one ends in a full stop
    } cases[] = {
        {"MissingFile", false, {"convert", "fehlt.bos"}, "Datei nicht gefunden", "Datei nicht gefunden", "fehlt.bos"},
        // Windows: path not found (3); POSIX has no number of its own for it.
        {"MissingFolder", false, {"convert", "fehlt" + kSep + "a.bos"}, "Ungültiger Dateiname", "Datei nicht gefunden",
         "fehlt" + kSep + "a.bos"},
        {"MissingTargetFolder", false, {"convert", "a.bos", "-o", "fehlt" + kSep + "b.bos"}, "Ungültiger Dateiname",
         "Ungültiger Dateiname", "fehlt" + kSep + "b.bos"},
        // Sharing violation (32): not in the table, so shown with its number.
        {"HeldWithoutSharing", true, {"convert", "a.bos"}, "E/A-Fehler 32", "", "a.bos"},
        // Invalid name (123): not in the table either.
        {"InvalidName", true, {"convert", "a.bos", "-o", "a<b.bos"}, "E/A-Fehler 123", "", "a<b.bos"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.windowsOnly && !kWindowsFiles)
            continue;
#ifdef _WIN32
        std::optional<HeldOpen> held;
        if (std::string(c.name) == "HeldWithoutSharing") {
            held.emplace(root_ / "a.bos", GENERIC_READ, 0);
            ASSERT_TRUE(held->ok());
        }
#endif
        const ProcessResult r = Run(c.args);
        EXPECT_EQ(r.exitCode, 1);
        const std::string message = kWindowsFiles ? c.windowsErr : c.posixErr;
        EXPECT_EQ(r.err, "fmsconv: " + message + (c.path.empty() ? "." : ": " + c.path) + "\n");
    }
    EXPECT_EQ(ReadFile(root_ / "a.bos"), kCode);
}

// A folder where a file is read or written is told as such in every command,
// not as "Dateizugriff verweigert" or "Datei nicht gefunden", whatever the
// system says.
TEST_F(FmsconvFiles, AFolderWhereAFileBelongsIsToldSo)
{
    fs::create_directory(root_ / "ordner");
    WriteFile(root_ / "orte.csv", "code;text\n5;Köln\n");
    const std::string data = PathText(root_.path() / "data") + kSep;
    const struct {
        const char* name;
        const char* folder; // made a folder below data/ first ("" for none)
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {"CodeFile", "", {"convert", "ordner"}, 1, "", "fmsconv: ordner ist ein Ordner.\n"},
        {"Target", "", {"convert", "a.bos", "-o", "ordner"}, 1, "", "fmsconv: ordner ist ein Ordner.\n"},
        {"BoswatchTarget", "", {"convert", "a.bos", "--format", "boswatch", "-o", "ordner"}, 1, "",
         "fmsconv: ordner ist ein Ordner.\n"},
        {"DecoderLog", "", {"live", "ordner"}, 1, "", "fmsconv: ordner ist ein Ordner.\n"},
        {"Csv", "", {"lists", "import", "orte", "ordner"}, 1, "", "fmsconv: ordner ist ein Ordner.\n"},
        {"ListShown", "orte.fms", {"lists", "show", "orte"}, 1, "", "fmsconv: " + data + "orte.fms ist ein Ordner.\n"},
        {"ListImported", "orte.fms", {"lists", "import", "orte", "orte.csv"}, 1, "",
         "fmsconv: " + data + "orte.fms ist ein Ordner.\n"},
        {"ListChecked", "orte.fms", {"lists", "check"}, 1,
         data + "orte.fms: ist ein Ordner: ohne diese Datei startet das Programm nicht, und fmsconv konvertiert "
                "nichts.\n",
         ""},
        {"PoliceList", "pol.fms", {"code", "1-9 05-08-15", "6-9 05-09-83"}, 1, "ORG6 ORT5 02/85/09\n",
         "fmsconv: Warnung: " + data + "pol.fms ist ein Ordner: Polizeicodes brechen mit einem Fehler ab, solange "
         "individuelle Polizeirufnamen eingestellt sind. Einzelheiten: fmsconv lists check. Den Ordner entfernen oder "
         "umbenennen, dann anlegen: im Fenster „Referenzlisten“ (Polizei, „pol.fms anlegen“) oder mit fmsconv lists import pol DATEI.\n"
         "fmsconv: 1-9 05-08-15: " + data + "pol.fms ist ein Ordner.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = root_ / "data" / c.folder;
        if (*c.folder) {
            fs::rename(folder, root_ / "aside");
            fs::create_directory(folder);
        }
        const ProcessResult r = Run(c.args);
        EXPECT_EQ(r.exitCode, c.status);
        // (lists check goes on with the notes about the other lists)
        EXPECT_EQ(r.out.substr(0, c.out.size()), c.out);
        if (c.out.empty()) {
            EXPECT_EQ(r.out, "");
        }
        EXPECT_EQ(r.err, c.err);
        if (*c.folder) {
            fs::remove(folder);
            fs::rename(root_ / "aside", folder);
        }
    }
    EXPECT_TRUE(fs::is_empty(root_ / "ordner"));
}

// A device name is no file to save to: refused with the system's error number.
TEST_F(FmsconvFiles, ReservedNameIsRefused)
{
    if (!kWindowsFiles)
        GTEST_SKIP() << "reserved device names are a Windows matter";
    const ProcessResult r = Run({"convert", "a.bos", "-o", "nul.bos"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.rfind("fmsconv: E/A-Fehler ", 0), 0u) << r.err;
}

// Another program reading the old target does not stop the save; it keeps
// reading the old content, and the name shows the new one.
TEST_F(FmsconvFiles, ReplacesATargetOpenForReading)
{
    const std::string expected = Expected();
    WriteFile(root_ / "ziel.bos", "altes Ziel");
    {
#ifdef _WIN32
        HeldOpen reader(root_ / "ziel.bos", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        ASSERT_TRUE(reader.ok());
#else
        std::ifstream reader(root_ / "ziel.bos");
        ASSERT_TRUE(reader.is_open());
#endif
        const ProcessResult r = Run({"convert", "a.bos", "-o", "ziel.bos"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "Datei \"ziel.bos\" gespeichert.\n");
    }
    EXPECT_EQ(ReadFile(root_ / "ziel.bos"), expected);
}

// Names that differ as texts but lead to the code file itself.
TEST_F(FmsconvFiles, SameFileUnderAnotherName)
{
    fs::create_directory(root_ / "sub");
    WriteFile(root_ / "sub" / "langer Dateiname.bos", kCode);
    struct Case {
        const char* name;
        std::string file;
        std::string out;
    };
    std::vector<Case> cases = {
        {"DotPart", "a.bos", "." + kSep + "a.bos"},
        {"ParentPart", "sub" + kSep + "langer Dateiname.bos", "sub" + kSep + ".." + kSep + "sub" + kSep + "langer Dateiname.bos"},
    };
#ifdef _WIN32
    cases.push_back({"LetterCase", "a.bos", "A.BOS"});
    cases.push_back({"SlashAndBackslash", "sub\\langer Dateiname.bos", "sub/langer Dateiname.bos"});
    wchar_t shortName[MAX_PATH];
    const fs::path longPath = root_ / "sub" / "langer Dateiname.bos";
    const DWORD n = GetShortPathNameW(longPath.c_str(), shortName, MAX_PATH);
    if (n > 0 && n < MAX_PATH && fs::path(shortName).filename() != longPath.filename())
        cases.push_back({"ShortName", PathText(longPath), PathText(fs::path(shortName))});
    else
        ADD_FAILURE() << "no 8.3 name for " << longPath.string();
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult r = Run({"convert", c.file, "-o", c.out});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, kSameName);
    }
    EXPECT_EQ(ReadFile(root_ / "a.bos"), kCode);
    EXPECT_EQ(ReadFile(root_ / "sub" / "langer Dateiname.bos"), kCode);
}

} // namespace
} // namespace vorlux::test
