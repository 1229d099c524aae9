// fmsconv code and fmsconv freq run as a process: output, messages, exit status.
#include "core/fixture.h"
#include "support/process.h"
#include "common/platform_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vorlux::test {
namespace {

// Characters of a UTF-8 text (not bytes).
size_t CharCount(const std::string& text)
{
    return static_cast<size_t>(std::count_if(text.begin(), text.end(),
                                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

using Result = ProcessResult;


// The locale variables of a run; unset ones are removed from the environment.
struct Locale {
    const char* lcAll = "C";
    const char* lcNumeric = nullptr;
    const char* lang = nullptr;
};

// Runs fmsconv with exactly these argument bytes in `cwd`; no shell in between.
Result RunFmsconv(const std::vector<std::string>& args, const std::filesystem::path& cwd = ".", Locale locale = {})
{
    ProcessOptions options;
    options.cwd = cwd;
    options.dropVariable = [](const std::string& var) {
        return var.rfind("LC_", 0) == 0 || var.rfind("LANG=", 0) == 0 || var.rfind("LANGUAGE=", 0) == 0;
    };
    if (locale.lcAll)
        options.addVariables.push_back(std::string("LC_ALL=") + locale.lcAll);
    if (locale.lcNumeric)
        options.addVariables.push_back(std::string("LC_NUMERIC=") + locale.lcNumeric);
    if (locale.lang)
        options.addVariables.push_back(std::string("LANG=") + locale.lang);
    return RunProgram(FmsconvProgram(), args, options);
}

// A working directory with data/ as in the core tests, and real code page 1252
// bytes in orte.fms: line 5 "Köln", line 6 "€-Stadt".
class FmsconvTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(data_);
        WriteReferenceFiles(data_);
        std::string orte;
        for (int i = 0; i < 100; ++i)
            orte += (i == 5 ? std::string("K\xf6ln") : i == 6 ? std::string("\x80-Stadt") : "ORT" + std::to_string(i))
                    + "\r\n";
        WriteFile(data_ / "orte.fms", orte);
    }
    // fmsconv code --data <dir> <options...> <codes...>
    Result Code(const std::vector<std::string>& optionsAndCodes)
    {
        std::vector<std::string> args{"code", "--data", data_.string()};
        args.insert(args.end(), optionsAndCodes.begin(), optionsAndCodes.end());
        return RunFmsconv(args);
    }
    std::string DataDirText() const { return data_.string() + kSep; }

    TempDir root_;
    const std::filesystem::path data_ = root_ / "data";
};

TEST_F(FmsconvTest, PrintsOneUtf8LinePerCode)
{
    const Result r = Code({"9-9 05-09-83", "1-9 05-08-15", "6-9 06-07-10", "6-9 05-09-0a"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "ORG9 Köln 02/85/09\n"
                     "POL5 8/15\n"
                     "ORG6 €-Stadt 01/11/04\n"
                     "ORG6 Köln 02/\?\?/\?\?\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(FmsconvTest, OptionsMapToTheConversionOptions)
{
    const struct {
        std::vector<std::string> options;
        const char* code;
        const char* line;
    } cases[] = {
        {{}, "9-9 05-09-83", "ORG9 Köln 02/85/09"},
        {{"--org", "rufname"}, "9-9 05-09-83", "ORG9 Köln 02/85/09"},
        {{"--org", "kurz"}, "9-9 05-09-83", "KURZ9 Köln 02/85/09"},
        {{"--org", "lang"}, "9-9 05-09-83", "LANG9 Köln 02/85/09"},
        {{"--org", "none"}, "9-9 05-09-83", "Köln 02/85/09"},
        {{"--org=kurz"}, "D-9 05-09-83", "KURZ6 Köln 02/85/09"},
        {{}, "1-9 05-08-15", "POL5 8/15"},
        {{"--police", "suppress-place"}, "1-9 05-08-15", "POL5 8/15"},
        {{"--police", "with-place"}, "1-9 05-08-15", "POL5 Köln 8/15"},
        {{"--police", "none"}, "1-9 05-08-15", "ORG1 Köln 8/15"},
        {{"--police", "none", "--org", "none"}, "1-9 05-08-15", "Köln 8/15"},
        {{"--no-place"}, "9-9 05-09-83", "ORG9 02/85/09"},
        {{"--no-place", "--org", "none"}, "9-9 05-09-83", "02/85/09"},
        {{"--no-place", "--police", "with-place"}, "1-9 05-08-15", "POL5 8/15"},
        {{}, "D-9 05-09-83", "ORG6 Köln 02/85/09"},
        {{"--no-sonst-feuerwehr"}, "D-9 05-09-83", "ORG13 Köln 02/85/09"},
        {{"--no-two-digit"}, "9-9 05-09-83", "ORG9 Köln 2/85/9"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.options;
        args.push_back(c.code);
        const Result r = Code(args);
        std::string shown;
        for (const auto& o : c.options)
            shown += o + " ";
        EXPECT_EQ(r.exitCode, 0) << shown << c.code << "\n" << r.err;
        EXPECT_EQ(r.out, std::string(c.line) + "\n") << shown << c.code;
    }
}

// A code that fails is told with its code; the codes after it are still
// converted, and the run ends with 1.
TEST_F(FmsconvTest, FailingCodeIsNamedAndTheOthersAreConverted)
{
    const Result r = Code({"9-9 05-09-83", "G-9 05-09-83", "6-9 05-A4-83", "1-9 05-08-15"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "ORG9 Köln 02/85/09\nPOL5 8/15\n");
    EXPECT_EQ(r.err, "fmsconv: G-9 05-09-83: '$G' ist kein gültiger Integerwert.\n"
                     "fmsconv: 6-9 05-A4-83: 'A4' ist kein gültiger Integerwert.\n");
}

// Only the shape X-X XX-XX-XX is a code: 12 characters (not bytes), the
// separators in their places. Anything else is refused with its text, before
// it could be read as a wrong call name; the codes around it are converted.
TEST_F(FmsconvTest, CodesOfAnotherShapeAreRefused)
{
    const char* const refused[] = {
        "6-9 05-09-8",    // a character missing: would read as 02/08/03
        "6-9 05-09-83x",  // one too many
        " 6-9 05-09-83",  // a blank in front
        "code",           // a word
        "",               // nothing
        "6-9-05-09-83",   // a separator out of place
        "6ü9ü05ü09ü83",   // 12 characters, but no separators
        "6-9 05-09-83\t", // a tab after it
    };
    std::vector<std::string> args;
    std::string err;
    for (const char* code : refused) {
        args.push_back("9-9 05-09-83");
        args.push_back(code);
        err += std::string("fmsconv: \"") + code + "\" ist kein FMS-Code der Form X-X XX-XX-XX.\n";
    }
    args.push_back("6-9 05-09-8ü"); // 12 characters, 13 bytes: a code (whose field fails)
    err += "fmsconv: 6-9 05-09-8ü: '$8ü' ist kein gültiger Integerwert.\n";
    const Result r = Code(args);
    EXPECT_EQ(r.exitCode, 1);
    std::string out;
    for (size_t i = 0; i < std::size(refused); ++i)
        out += "ORG9 Köln 02/85/09\n";
    EXPECT_EQ(r.out, out);
    EXPECT_EQ(r.err, err);
}

// The start check before any code: one missing list is named with its path;
// several are one line naming the folder, a folder that is not there is named
// itself, and both come with where to look for the right one. A list that is a
// folder is called one.
// A code typed without quotes arrives as two arguments split at its blank:
// one message saying to quote it, not two refusals; the codes around it are
// converted.
TEST_F(FmsconvTest, UnquotedCodeIsOneMessage)
{
    const Result r = Code({"1-9 05-08-15", "6-9", "05-09-83", "9-9 05-09-83", "6-9"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "POL5 8/15\nORG9 Köln 02/85/09\n");
    EXPECT_EQ(r.err, "fmsconv: 6-9 05-09-83: den Code in Anführungszeichen angeben, \"6-9 05-09-83\",\n"
                     "sonst sind es zwei Argumente.\n"
                     "fmsconv: \"6-9\" ist kein FMS-Code der Form X-X XX-XX-XX.\n");
    // No line wider than the help's, so that a console 80 characters wide
    // does not break it again.
    std::istringstream lines(r.err);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(CharCount(line), 79u) << line;
}

// Windows takes a backslash right before a closing quote as a quote of the
// argument: "C:\Funk\data\" typed in cmd arrives as C:\Funk\data" with the
// rest of the line. The message says so and how to write it.
TEST(Fmsconv, QuotedPathEndingInABackslash)
{
    if (!kWindowsFiles)
        GTEST_SKIP() << "the quoting of a Windows command line";
    for (const char* typed : {"code --data \"C:\\Funk\\data\\\" 6-9 05-09-83",
                              "lists check --data \"C:\\Funk\\data\\\""}) {
        SCOPED_TRACE(typed);
        ProcessOptions options;
        options.rawCommandLine = typed;
        const Result r = RunProgram(FmsconvProgram(), {}, options);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        const std::string arg = std::string(typed).find("code") == 0 ? "C:\\Funk\\data\" 6-9 05-09-83"
                                                                     : "C:\\Funk\\data\"";
        EXPECT_EQ(r.err.substr(0, r.err.find("Aufruf: ")),
                  "fmsconv: Anführungszeichen im Argument: " + arg + "\n"
                  "Unter Windows hebt ein \\ direkt vor dem schließenden \" (wie in \"C:\\Ordner\\\")\n"
                  "das Anführungszeichen auf; der Rest der Zeile hängt dann am selben Argument.\n"
                  "Ohne \\ vor dem schließenden \" angeben: \"C:\\Funk\\data\"\n");
    }
}

TEST_F(FmsconvTest, MissingReferenceFilesAreToldBeforeAnyCode)
{
    const std::string hint = "fmsconv: Hinweis: --data ORDNER nennt den Datenordner, siehe \"fmsconv paths\".\n";
    const struct {
        const char* name;
        std::vector<std::string> removed;
        std::vector<std::string> folders;
        std::string dataOption; // --data, when not the fixture's folder
        std::string err;
    } cases[] = {
        {"OneList", {"orte.fms"}, {}, "", "fmsconv: Datei " + DataDirText() + "orte.fms nicht gefunden!\n"},
        {"TwoLists", {"orte.fms", "hiorgk.fms"}, {}, "",
         "fmsconv: Im Datenordner " + DataDirText() + " fehlen orte.fms und hiorgk.fms.\n" + hint},
        {"EveryList", {"kfz1.fms", "rufname.fms", "orte.fms", "hiorgl.fms", "hiorgk.fms"}, {}, "",
         "fmsconv: Im Datenordner " + DataDirText()
             + " fehlen kfz1.fms, rufname.fms, orte.fms, hiorgl.fms und hiorgk.fms.\n" + hint},
        {"ListIsAFolder", {"orte.fms"}, {"orte.fms"}, "",
         "fmsconv: " + DataDirText() + "orte.fms ist ein Ordner.\n"},
        {"FolderAndList", {"orte.fms", "kfz1.fms"}, {"orte.fms"}, "",
         "fmsconv: " + DataDirText() + "orte.fms ist ein Ordner.\n"
             "fmsconv: Datei " + DataDirText() + "kfz1.fms nicht gefunden!\n"},
        {"NoSuchFolder", {}, {}, (root_ / "nirgends").string(),
         "fmsconv: Datenordner " + (root_ / "nirgends").string() + kSep + " nicht gefunden!\n" + hint},
        {"AFileForAFolder", {}, {}, (data_ / "pol.fms").string(),
         "fmsconv: " + (data_ / "pol.fms").string() + " ist kein Ordner.\n" + hint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const auto& name : c.removed)
            std::filesystem::remove(data_ / name);
        for (const auto& name : c.folders)
            std::filesystem::create_directory(data_ / name);
        const Result r = c.dataOption.empty() ? Code({"9-9 05-09-83"})
                                              : RunFmsconv({"code", "--data", c.dataOption, "9-9 05-09-83"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
        for (const auto& name : c.folders)
            std::filesystem::remove(data_ / name);
    }
}

// The file error names the code and the file, and no full stop follows the
// path; codes that need no pol.fms are still converted.
TEST_F(FmsconvTest, MissingPolFmsFailsAtThePoliceCode)
{
    std::filesystem::remove(data_ / "pol.fms");
    const Result r = Code({"9-9 05-09-83", "1-9 05-08-15", "6-9 06-07-10"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "ORG9 Köln 02/85/09\nORG6 €-Stadt 01/11/04\n");
    // Told once before the codes, as what it does; then the code it stops.
    const std::string warning = "fmsconv: Warnung: " + DataDirText() + "pol.fms fehlt: Polizeicodes brechen mit ";
    EXPECT_EQ(r.err.substr(0, warning.size()), warning) << r.err;
    EXPECT_TRUE(r.err.ends_with("\nfmsconv: 1-9 05-08-15: Datei nicht gefunden: " + DataDirText() + "pol.fms\n")) << r.err;
}

TEST_F(FmsconvTest, DataDirectoryDefaultsToTheWorkingDirectory)
{
    const Result r = RunFmsconv({"code", "9-9 05-09-83"}, root_.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "ORG9 Köln 02/85/09\n");

    const Result slash = RunFmsconv({"code", "--data", DataDirText(), "9-9 05-09-83"});
    EXPECT_EQ(slash.out, "ORG9 Köln 02/85/09\n");

    TempDir empty;
    const Result missing = RunFmsconv({"code", "9-9 05-09-83"}, empty.path());
    EXPECT_EQ(missing.exitCode, 1);
    const std::string dir = std::filesystem::canonical(empty.path()).string() + kSep + "data" + kSep;
    EXPECT_EQ(missing.err, "fmsconv: Datenordner " + dir + " nicht gefunden!\n" + "fmsconv: Hinweis: --data ORDNER nennt den Datenordner, siehe \"fmsconv paths\".\n");
}

// Every command that reads the data folder tells a folder that is not there,
// or a file in its place, as code does: the folder itself, not each list
// that is then missing, and the hint at --data. Each case writes nothing.
TEST_F(FmsconvTest, EveryCommandTellsAMissingDataFolderAlike)
{
    WriteFile(root_ / "liste.csv", "code;text\r\n05;Bonn\r\n");
    const std::string hint = "fmsconv: Hinweis: --data ORDNER nennt den Datenordner, siehe \"fmsconv paths\".\n";
    const struct {
        const char* name;
        std::string dataOption;
        std::string err;
    } folders[] = {
        {"NoSuchFolder", (root_ / "nirgends").string(),
         "fmsconv: Datenordner " + (root_ / "nirgends").string() + kSep + " nicht gefunden!\n" + hint},
        {"AFileForAFolder", (data_ / "pol.fms").string(),
         "fmsconv: " + (data_ / "pol.fms").string() + " ist kein Ordner.\n" + hint},
    };
    const std::vector<std::vector<std::string>> commands = {
        {"code", "9-9 05-09-83"},        {"lists", "check"},        {"lists", "repair"},
        {"lists", "repair", "--dry-run"}, {"lists", "show", "orte"}, {"lists", "import", "orte", "liste.csv"},
    };
    const std::string polBefore = ReadFile(data_ / "pol.fms");
    for (const auto& folder : folders) {
        for (const std::vector<std::string>& command : commands) {
            SCOPED_TRACE(std::string(folder.name) + " " + command[0] + " " + command[1]);
            // --data after the command's name ("lists check").
            const size_t named = command[0] == "lists" ? 2 : 1;
            std::vector<std::string> args(command.begin(), command.begin() + static_cast<std::ptrdiff_t>(named));
            args.push_back("--data");
            args.push_back(folder.dataOption);
            args.insert(args.end(), command.begin() + static_cast<std::ptrdiff_t>(named), command.end());
            const Result r = RunFmsconv(args, root_.path());
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, folder.err);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(root_ / "nirgends"));
    EXPECT_EQ(ReadFile(data_ / "pol.fms"), polBefore);
}

// fmsconv paths names the data folder in use, and says so when it is not
// there, as the commands that would use it then do; with the ways to one.
TEST_F(FmsconvTest, PathsSaysWhenTheDataFolderIsMissing)
{
    const Result present = RunFmsconv({"paths"}, root_.path());
    EXPECT_EQ(present.exitCode, 0) << present.err;
    EXPECT_EQ(present.out, "Datenordner: " + std::filesystem::canonical(root_.path()).string() + kSep + "data" + kSep
                               + "\naktueller Ordner\n");
    EXPECT_EQ(present.err, "");

    TempDir empty;
    const std::string dir = std::filesystem::canonical(empty.path()).string() + kSep + "data" + kSep;
    const Result missing = RunFmsconv({"paths"}, empty.path());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "Datenordner: " + dir + "\naktueller Ordner\n");
    EXPECT_EQ(missing.err, "fmsconv: Datenordner " + dir + " nicht gefunden!\n"
                           "fmsconv: Hinweis: aus dem Ordner starten, der data" + kSep
                               + " mit den Referenzlisten enth\xc3\xa4lt, das installierte Programm verwenden oder "
                                 "--data ORDNER angeben.\n");
    // The code command there gives the same first line.
    const Result code = RunFmsconv({"code", "9-9 05-09-83"}, empty.path());
    EXPECT_EQ(code.err.substr(0, code.err.find('\n') + 1), missing.err.substr(0, missing.err.find('\n') + 1));
}

TEST_F(FmsconvTest, ArgumentsAreConvertedFromUtf8ToTheCodePage)
{
    // "ü" reaches the conversion as the one byte 0xFC and is named as "ü" again;
    // a character outside the code page arrives as "?".
    const struct {
        std::string code;
        std::string message;
    } cases[] = {
        {"6-9 ü5-09-83", "6-9 ü5-09-83: '$ü' ist kein gültiger Integerwert."},
        {"6-9 05-09-8€", "6-9 05-09-8€: '$8€' ist kein gültiger Integerwert."},
        {"6-9 Ω5-09-83", "6-9 ?5-09-83: '$?' ist kein gültiger Integerwert."},
        {"6-9 \xff" "5-09-83", "6-9 ?5-09-83: '$?' ist kein gültiger Integerwert."},
    };
    for (const auto& c : cases) {
        const Result r = Code({c.code});
        EXPECT_EQ(r.exitCode, 1) << c.code;
        EXPECT_EQ(r.err, "fmsconv: " + c.message + "\n") << c.code;
    }
}

TEST(Fmsconv, UsageErrorsExitWith2AndAUsageLine)
{
    TempDir dir;
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"code"},
        {"code", "--bogus", "6-9 05-09-83"},
        {"code", "--org", "mittel", "6-9 05-09-83"},
        {"code", "--police", "ja", "6-9 05-09-83"},
        {"code", "--data"},
        {"freq"},
        {"freq", "--band", "3", "5"},
        {"freq", "--band", "x", "5"},
        {"freq", "1", "2"},
        {"freq", "--table", "5"},
        {"freq", "--table", "--band", "3"},
        {"convert", "--format", "csv", "a.bos"},
        {"umwandeln", "x"},
        // Only the merged code file keeps names: code does not offer it.
        {"code", "--keep-names", "6-9 05-09-83"},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const auto& a : args)
            shown += "'" + a + "' ";
        const Result r = RunFmsconv(args, dir.path());
        EXPECT_EQ(r.exitCode, 2) << shown << "\n" << r.err;
        EXPECT_NE(r.err.find("Aufruf: fmsconv"), std::string::npos) << shown << "\n" << r.err;
        EXPECT_EQ(r.out, "") << shown;
        // The usage in lines of a terminal's width, as in the help, not one
        // long line.
        std::istringstream lines(r.err.substr(r.err.find("Aufruf: ")));
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(line.size(), 80u) << shown << "\n" << line;
    }
}

TEST(Fmsconv, HelpAndVersionExitWith0)
{
    const Result version = RunFmsconv({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("fmsconv 2.0", 0), 0u) << version.out;
    EXPECT_EQ(version.err, "");
    for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"code", "--help"}}) {
        const Result help = RunFmsconv(args);
        EXPECT_EQ(help.exitCode, 0) << args.back();
        EXPECT_NE(help.out.find("code"), std::string::npos) << help.out;
    }
    const Result help = RunFmsconv({"--help"});
    EXPECT_NE(help.out.find("freq"), std::string::npos) << help.out;
}

// Every usage error in German: what is wrong, then the usage line.
TEST(Fmsconv, UsageErrorsSpeakGerman)
{
    TempDir dir;
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"frq"}, "unerwartetes Argument: frq"},
        {{"umwandeln", "x"}, "unerwartete Argumente: umwandeln x"},
        {{"code", "--bogus", "6-9 05-09-83"}, "unbekannte Option: --bogus"},
        {{"code", "--keep-names", "6-9 05-09-83"}, "unbekannte Option: --keep-names"},
        {{"--gibtsnicht"}, "unbekannte Option: --gibtsnicht"},
        {{"freq", "-x", "5"}, "unbekannte Option: -x"},
        {{"convert", "a.bos", "b.bos", "--bogus"}, "unbekannte Option: --bogus"},
        {{"freq", "1", "2"}, "unerwartetes Argument: 2"},
        {{"convert"}, "DATEI fehlt"},
        {{"code"}, "CODE fehlt"},
        {{"code", "--data"}, "--data braucht einen Wert"},
        {{"convert", "a.bos", "-o"}, "--output braucht einen Wert"},
        {{"code", "--org", "mittel", "6-9 05-09-83"},
         "--org: \"mittel\" ist nicht möglich, erlaubt: rufname, kurz, lang, none"},
        {{"freq", "--band", "x", "5"}, "--band: \"x\" ist nicht möglich, erlaubt: 2, 4"},
        {{"convert", "--format", "csv", "a.bos"}, "--format: \"csv\" ist nicht möglich, erlaubt: pairs, boswatch"},
        {{"code", "--no-place=ja", "6-9 05-09-83"}, "--no-place: ungültiger Wert"},
        {{"freq"}, "KANAL fehlt"},
        {{"live", "--format", "xml"}, "--format: \"xml\" ist nicht möglich, erlaubt: text, csv, jsonl"},
        {{"live", "--repeat-window", "-1"}, "--repeat-window: \"-1\" ist keine Zahl ab 0"},
        {{"live", "--repeat-window", "nan"}, "--repeat-window: \"nan\" ist keine Zahl ab 0"},
        {{"live", "--keep-names"}, "unbekannte Option: --keep-names"},
        {{"live", "--repeat-window", "bald"}, "--repeat-window: \"bald\" ist keine Zahl ab 0"},
        {{"live", "--repeat-window", "1e400"}, "--repeat-window: \"1e400\" ist keine Zahl ab 0"},
        {{"live", "--repeat-window", "2,5,0"}, "--repeat-window: \"2,5,0\" ist keine Zahl ab 0"},
        {{"live", "--repeat-window", "2", "--repeat-window", "3"}, "--repeat-window darf nur einmal angegeben werden"},
        {{"live", "--format", "csv", "--format", "csv"}, "--format darf nur einmal angegeben werden"},
        {{"live", "--land", "8", "--land", "9"}, "--land darf nur einmal angegeben werden"},
        {{"live", "--repeat-window"}, "--repeat-window braucht einen Wert"},
        {{"live", "--land", "A"}, "--land: \"A\" ist nicht möglich, erlaubt: 0, 1, 2, 3, 4, 5, 6, 7, 8, 9"},
        {{"live", "--land", "10"}, "--land: \"10\" ist nicht möglich, erlaubt: 0, 1, 2, 3, 4, 5, 6, 7, 8, 9"},
        {{"live", "a.log", "b.log"}, "unerwartetes Argument: b.log"},
        {{"code", "--org", "kurz", "--org", "lang", "6-9 05-09-83"}, "--org darf nur einmal angegeben werden"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.args)
            shown += "'" + a + "' ";
        const Result r = RunFmsconv(c.args, dir.path());
        EXPECT_EQ(r.exitCode, 2) << shown;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string("fmsconv: ") + c.message) << shown;
        EXPECT_EQ(r.err.find("Aufruf: fmsconv"), r.err.find('\n') + 1) << shown << "\n" << r.err;
    }
}

// The help of fmsconv and of each command: CLI11's layout with German
// headings, no English left; --keep-names only where a code file is written,
// and the merged code file named plainly.
TEST(Fmsconv, HelpSpeaksGerman)
{
    std::map<std::string, std::string> helps;
    std::vector<std::string> commands = {""};
    const Result top = RunFmsconv({"--help"});
    std::istringstream lines(top.out);
    bool inCommands = false;
    for (std::string line; std::getline(lines, line);) {
        if (line == "Befehle:")
            inCommands = true;
        else if (line.empty())
            inCommands = false;
        else if (inCommands && line.rfind("  ", 0) == 0 && line[2] != ' ')
            commands.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    for (const char* expected : {"code", "convert", "freq", "paths"})
        EXPECT_NE(std::find(commands.begin(), commands.end(), expected), commands.end()) << expected;
    for (const auto& command : commands) {
        std::vector<std::string> args;
        if (!command.empty())
            args.push_back(command);
        args.push_back("--help");
        const Result r = RunFmsconv(args);
        EXPECT_EQ(r.exitCode, 0) << command;
        EXPECT_EQ(r.err, "") << command;
        helps[command] = r.out;
        EXPECT_NE(r.out.find("Aufruf: fmsconv"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("diese Hilfe anzeigen"), std::string::npos) << r.out;
        for (const char* english : {"Usage", "Options", "OPTIONS", "Positionals", "Subcommands", "SUBCOMMAND",
                                    "REQUIRED", "TEXT", "Print this help", "FILE", "CHANNEL"})
            EXPECT_EQ(r.out.find(english), std::string::npos) << "\"" << english << "\" in\n" << r.out;
    }
    EXPECT_NE(helps[""].find("\nBefehle:\n"), std::string::npos) << helps[""];
    EXPECT_NE(helps["convert"].find("\nArgumente:\n  DATEI erforderlich"), std::string::npos) << helps["convert"];
    EXPECT_NE(helps["convert"].find("\nOptionen:\n"), std::string::npos) << helps["convert"];
    EXPECT_EQ(helps["code"].find("--keep-names"), std::string::npos) << helps["code"];
    EXPECT_NE(helps["convert"].find("--keep-names"), std::string::npos) << helps["convert"];
    EXPECT_NE(helps["convert"].find("mit -o die konvertierte Codedatei"), std::string::npos) << helps["convert"];
}

// The help of fmsconv and of every command and command of a command, and the
// usage a usage error shows: no line longer than 79 characters, so that a
// console 80 characters wide breaks no word, wherever the output goes.
TEST(Fmsconv, HelpLinesFitAConsoleOfEightyColumns)
{
    std::vector<std::vector<std::string>> commands = {{}};
    size_t helps = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        std::vector<std::string> args = commands[i];
        std::string shown = "fmsconv";
        for (const auto& a : args)
            shown += " " + a;
        args.push_back("--help");
        const Result r = RunFmsconv(args);
        ASSERT_EQ(r.exitCode, 0) << shown;
        ++helps;
        std::istringstream lines(r.out);
        bool inCommands = false;
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(CharCount(line), 79u) << shown << " --help:\n" << line;
            // The commands this one lists, to be looked at in turn.
            if (line == "Befehle:")
                inCommands = true;
            else if (line.empty())
                inCommands = false;
            else if (inCommands && line.rfind("  ", 0) == 0 && line[2] != ' ') {
                std::vector<std::string> sub = commands[i];
                sub.push_back(line.substr(2, line.find(' ', 2) - 2));
                commands.push_back(sub);
            }
        }
    }
    EXPECT_GE(helps, 11u) << "fmsconv, six commands and four of lists";
    const Result usage = RunFmsconv({"code"});
    ASSERT_EQ(usage.exitCode, 2);
    std::istringstream lines(usage.err);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(CharCount(line), 79u) << line;
}

// The help names the folders as the system it runs on writes them, and says
// how the output is written.
TEST(Fmsconv, HelpNamesTheFoldersOfItsSystem)
{
    std::string help;
    for (const char* command : {"", "code", "convert", "live"}) {
        std::vector<std::string> args;
        if (*command)
            args.push_back(command);
        args.push_back("--help");
        help += RunFmsconv(args).out;
    }
    const std::vector<std::string> windows = {"data\\ im aktuellen Ordner", "%LOCALAPPDATA%\\vorlux-file-converter",
                                              "in der Konsole als Unicode-Text", "umgeleitet als UTF-8"};
    const std::vector<std::string> posix = {"data/ im aktuellen Ordner", "$XDG_DATA_HOME/vorlux-file-converter",
                                            "~/.local/share/vorlux-file-converter", "Ausgabe in UTF-8"};
    for (const auto& text : kWindowsFiles ? windows : posix)
        EXPECT_NE(help.find(text), std::string::npos) << text << "\n" << help;
    for (const auto& text : kWindowsFiles ? posix : windows)
        EXPECT_EQ(help.find(text), std::string::npos) << text << "\n" << help;
    if (kWindowsFiles) {
        EXPECT_EQ(help.find("data/"), std::string::npos) << help;
    }
}

// Every command and option that fmsconv's help lists, for fmsconv itself and
// each of its commands, is described in the manual page fmsconv(1).
TEST(Fmsconv, ManualPageNamesEveryCommandAndOption)
{
#ifdef _WIN32
    GTEST_SKIP() << "the manual page belongs to the Linux installation";
#else
    std::ifstream in(std::filesystem::path(VORLUX_SOURCE_DIR) / "packaging" / "fmsconv.1", std::ios::binary);
    ASSERT_TRUE(in) << "packaging/fmsconv.1";
    std::string manual((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // roff writes a minus sign as "\-".
    for (size_t pos; (pos = manual.find("\\-")) != std::string::npos;)
        manual.erase(pos, 1);
    const auto mentions = [&](const std::string& word) {
        for (size_t pos = manual.find(word); pos != std::string::npos; pos = manual.find(word, pos + 1)) {
            const auto partOfName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; };
            const bool startsWord = pos == 0 || !partOfName(manual[pos - 1]);
            const size_t end = pos + word.size();
            const bool endsWord = end == manual.size() || !partOfName(manual[end]);
            if (startsWord && endsWord)
                return true;
        }
        return false;
    };

    // The lines under a heading of a help text, up to the next empty line.
    const auto section = [](const std::string& help, const std::string& heading) {
        std::vector<std::string> lines;
        std::istringstream text(help);
        std::string line;
        bool inside = false;
        while (std::getline(text, line)) {
            if (line == heading + ":")
                inside = true;
            else if (inside && line.empty())
                break;
            else if (inside)
                lines.push_back(line);
        }
        return lines;
    };
    // The names an option line starts with: "  -o,--output AUSGABE  ..." gives -o and --output.
    const auto optionNames = [](const std::string& line) {
        std::vector<std::string> names;
        std::istringstream words(line);
        std::string first;
        words >> first;
        std::istringstream parts(first);
        for (std::string name; std::getline(parts, name, ',');)
            if (name.rfind("-", 0) == 0)
                names.push_back(name);
        return names;
    };

    const Result top = RunFmsconv({"--help"});
    ASSERT_EQ(top.exitCode, 0);
    std::vector<std::string> commands;
    for (const auto& line : section(top.out, "Befehle")) {
        std::istringstream words(line);
        std::string name;
        if (words >> name && line.rfind("  ", 0) == 0 && line[2] != ' ')
            commands.push_back(name);
    }
    ASSERT_GE(commands.size(), 4u) << top.out;

    size_t options = 0;
    const auto checkOptions = [&](const std::string& help, const std::string& where) {
        for (const auto& line : section(help, "Optionen"))
            for (const auto& name : optionNames(line)) {
                ++options;
                EXPECT_TRUE(mentions(name)) << where << ": " << name << " fehlt in fmsconv.1";
            }
    };
    checkOptions(top.out, "fmsconv");
    for (const auto& command : commands) {
        EXPECT_TRUE(mentions("fmsconv " + command)) << "fmsconv " << command << " fehlt in fmsconv.1";
        const Result help = RunFmsconv({command, "--help"});
        ASSERT_EQ(help.exitCode, 0) << command;
        checkOptions(help.out, "fmsconv " + command);
    }
    EXPECT_GE(options, commands.size()) << "no option lines found";
#endif
}

TEST(Fmsconv, FreqPrintsUpperAndLowerText)
{
    struct FreqCase {
        std::vector<std::string> args;
        Locale locale;
        const char* out;
    };
    const FreqCase cases[] = {
        {{"freq", "347"}, {}, "Oberband:  84.015 MHz\nUnterband: 74.215 MHz\n"},
        {{"freq", "--band", "4", "376"}, {}, "Oberband:  84.595 MHz\n(Kein Unterband!)\n"},
        {{"freq", "510"}, {}, "(Kein Oberband!)\nUnterband: 77.475 MHz\n"},
        {{"freq", "--band", "2", "--decimal", ",", "23"}, {}, "Oberband:  172,600 MHz\nUnterband: 168 MHz\n"},
        {{"freq", "--decimal=,", "--band=2", "3"}, {}, "Oberband:  172,200 MHz\nUnterband: 167,600 MHz\n"},
        {{"freq", "--band", "2", "$5C"}, {}, "Oberband:  173.980 MHz\nUnterband: 169.380 MHz\n"},
    };
    // On Windows the user's settings decide, not the environment.
    const FreqCase localeCases[] = {
        // The separator of the user's locale: LC_ALL, then LC_NUMERIC, then LANG.
        {{"freq", "347"}, {nullptr, nullptr, "de_DE.UTF-8"}, "Oberband:  84,015 MHz\nUnterband: 74,215 MHz\n"},
        {{"freq", "347"}, {nullptr, "de_DE.UTF-8", "en_US.UTF-8"}, "Oberband:  84,015 MHz\nUnterband: 74,215 MHz\n"},
        {{"freq", "347"}, {"C", "de_DE.UTF-8", "de_DE.UTF-8"}, "Oberband:  84.015 MHz\nUnterband: 74.215 MHz\n"},
        {{"freq", "347"}, {nullptr, nullptr, "en_US.UTF-8"}, "Oberband:  84.015 MHz\nUnterband: 74.215 MHz\n"},
        {{"freq", "--decimal", ".", "347"}, {nullptr, nullptr, "de_DE.UTF-8"},
         "Oberband:  84.015 MHz\nUnterband: 74.215 MHz\n"},
    };
    std::vector<FreqCase> all(std::begin(cases), std::end(cases));
    if (!kWindowsFiles)
        all.insert(all.end(), std::begin(localeCases), std::end(localeCases));
    for (const auto& c : all) {
        std::string shown;
        for (const auto& a : c.args)
            shown += "'" + a + "' ";
        const Result r = RunFmsconv(c.args, ".", c.locale);
        EXPECT_EQ(r.exitCode, 0) << shown << "\n" << r.err;
        EXPECT_EQ(r.out, c.out) << shown;
        EXPECT_EQ(r.err, "") << shown;
    }
}

// A channel without frequencies is no result: the calculator's texts go to
// stderr on one line, and the run ends with 1.
TEST(Fmsconv, FreqWithoutFrequenciesExits1)
{
    const struct {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"freq", "12x"}, "fmsconv: '12x' ist kein gültiger Integerwert.\n"},
        {{"freq", "12 "}, "fmsconv: '12 ' ist kein gültiger Integerwert.\n"},
        {{"freq", "ü"}, "fmsconv: 'ü' ist kein gültiger Integerwert.\n"},
        {{"freq", "9999"}, "fmsconv: Kein gültiger BOS-Kanal! Gültig: Kanal 347-510.\n"},
        {{"freq", "346"}, "fmsconv: Kein gültiger BOS-Kanal! Gültig: Kanal 347-510.\n"},
        {{"freq", "--band", "2", "126"}, "fmsconv: Kein gültiger BOS-Kanal! Gültig: Kanal 01-92; 101-125.\n"},
        {{"freq", "--band", "2", "--", "-5"}, "fmsconv: Kein gültiger BOS-Kanal! Gültig: Kanal 01-92; 101-125.\n"},
        {{"freq", ""}, "fmsconv: Bitte Kanal eingeben!\n"},
        {{"freq", "0"}, "fmsconv: Bitte Kanal eingeben!\n"},
        {{"freq", "--", "-5"}, "fmsconv: Bitte Kanal eingeben!\n"},
    };
    for (const auto& c : cases) {
        const Result r = RunFmsconv(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args.back();
        EXPECT_EQ(r.out, "") << c.args.back();
        EXPECT_EQ(r.err, c.err) << c.args.back();
    }
}

// The lines of a channel table by channel number; the header line under 0.
std::map<int, std::string> TableRows(const std::string& text)
{
    std::map<int, std::string> rows;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        rows[line.rfind("Kanal;", 0) == 0 ? 0 : std::stoi(line)] = line;
    }
    return rows;
}

TEST(Fmsconv, FreqTableListsEveryChannelOfTheBand)
{
    const Result four = RunFmsconv({"freq", "--table", "--band", "4"});
    EXPECT_EQ(four.exitCode, 0);
    EXPECT_EQ(four.err, "");
    EXPECT_EQ(four.out.rfind("Kanal;Oberband;Unterband\n347;84.015;74.215\n348;84.035;74.235\n", 0), 0u);
    const auto rows4 = TableRows(four.out);
    EXPECT_EQ(rows4.size(), 1u + 164u);
    EXPECT_EQ(rows4.begin()->first, 0);
    EXPECT_EQ(std::next(rows4.begin())->first, 347);
    EXPECT_EQ(rows4.rbegin()->first, 510);
    // A band the channel does not have is an empty cell.
    EXPECT_EQ(rows4.at(375), "375;84.575;74.775");
    EXPECT_EQ(rows4.at(376), "376;84.595;");
    EXPECT_EQ(rows4.at(396), "396;84.995;");
    EXPECT_EQ(rows4.at(397), "397;85.015;75.215");
    EXPECT_EQ(rows4.at(400), "400;85.075;75.275");
    EXPECT_EQ(rows4.at(510), "510;;77.475");
    EXPECT_EQ(four.out.substr(four.out.size() - 13), "\n510;;77.475\n");

    const Result two = RunFmsconv({"freq", "--band", "2", "--table", "--decimal", ","});
    EXPECT_EQ(two.exitCode, 0);
    const auto rows2 = TableRows(two.out);
    EXPECT_EQ(rows2.size(), 1u + 92u + 25u);
    EXPECT_EQ(rows2.at(0), "Kanal;Oberband;Unterband");
    EXPECT_EQ(rows2.at(1), "1;172,160;167,560");
    EXPECT_EQ(rows2.at(23), "23;172,600;168");
    EXPECT_EQ(rows2.at(43), "43;173;168,400");
    EXPECT_EQ(rows2.at(92), "92;173,980;169,380");
    EXPECT_EQ(rows2.count(93) + rows2.count(100), 0u);
    EXPECT_EQ(rows2.at(101), "101;169,810;165,210");
    EXPECT_EQ(rows2.at(125), "125;170,290;165,690");
    EXPECT_EQ(rows2.rbegin()->first, 125);

    // Without --band: both tables, 4 m first, an empty line between them; the
    // separator of the locale as in the calculator.
    const Result both = RunFmsconv({"freq", "--table"});
    EXPECT_EQ(both.exitCode, 0);
    EXPECT_EQ(both.out, four.out + "\n" + RunFmsconv({"freq", "--table", "--band", "2"}).out);
    // On Windows the user's settings decide, not the environment.
    if (!kWindowsFiles) {
        const Result german = RunFmsconv({"freq", "--table", "--band", "2"}, ".", {nullptr, nullptr, "de_DE.UTF-8"});
        EXPECT_EQ(german.out, two.out);
    }
}

} // namespace
} // namespace vorlux::test
