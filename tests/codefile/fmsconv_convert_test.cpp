// fmsconv convert run as a process: what it prints, its exit status, and that
// -o writes exactly what the window's save writes.
#include "codefile/boswatch.h"
#include "codefile_fixture.h"

#include <gtest/gtest.h>

#include "common/platform_file.h"
#include "support/process.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <utility>
#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace vorlux::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

using Result = ProcessResult;

// Runs fmsconv as a child process against the fixture's data folder. At construction it records
// that folder's file list, so a test can check that a run left nothing behind there. It also keeps
// a second temporary folder for output captured through the shell.
class FmsconvConvertTest : public CodeFileTest {
protected:
    // Runs `fmsconv convert --data <dataDir> <args>` (split at blanks) in the
    // temporary folder; stdout goes to `stdoutFile` when given.
    Result Convert(const std::string& args, const std::string& stdoutFile = "")
    {
        // --data always comes first, so each test's own options follow it; dataDir ends in "/" as
        // MakeFixtureDataDir forms it.
        std::vector<std::string> argv{"convert", "--data", dataDir};
        // Splitting at whitespace means no single argument given here can hold a blank.
        std::istringstream words(args);
        for (std::string word; words >> word;)
            argv.push_back(word);
        ProcessOptions options;
        // Relative names in args, such as "a.bos" or "aus/b.bos", resolve against the temporary
        // folder.
        options.cwd = root.path();
        // When empty, stdout is captured into the result; FileErrors passes "/dev/full" here to
        // make every write to stdout fail.
        if (!stdoutFile.empty())
            options.stdoutFile = stdoutFile;
        return RunProgram(FmsconvProgram(), argv, options);
    }

#ifndef _WIN32
    // The same through the shell, after the shell commands `prefix`.
    Result ConvertAfter(const std::string& prefix, const std::string& args)
    {
        // These files live in the separate outputs folder, so they never show in the listings of
        // root that the tests compare.
        const auto out = (outputs.path() / "stdout").string();
        const auto err = (outputs.path() / "stderr").string();
        // Every path is put in single quotes for the shell, but args and prefix are not, so they
        // must be plain words or shell commands. FMSCONV_PATH is a string literal joined at
        // compile time.
        const std::string command = "cd '" + root.path().string() + "' && " + prefix + " '" FMSCONV_PATH
                                    "' convert --data '" + dataDir + "' " + args + " >'" + out + "' 2>'" + err + "'";
        // On POSIX, std::system returns a wait status; a shell ended by a signal is not WIFEXITED
        // and gives exit code -1 here.
        const int status = std::system(command.c_str());
        Result r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadFile(out);
        r.err = ReadFile(err);
        return r;
    }
#endif

    // Sorted, so comparisons do not depend on the order in which the directory is read.
    static Lines FilesIn(const fs::path& folder)
    {
        Lines names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Member initialisers run after the CodeFileTest base has filled root/data, so this holds the
    // six reference files as they stand before any run.
    const Lines referenceFiles = FilesIn(root / "data");
    TempDir outputs;
};

// Two [Rufnamen] sections. The expected output of PrintsTheListsSideBySide shows only the codes of
// the second one; its blank line and the lines after the last [Selektiv] do not appear.
const std::string kTwoSections = CrLf({
    "[Allgemein]",
    "[Rufnamen]",
    "6-9 05-09-84",
    "[Selektiv]",
    "[Rufnamen]",
    "6-9 05-09-83 1RTW Alt",
    "",
    "9-9 03-09-83",
    "[Selektiv]",
    "1-9 05-08-15",
});

TEST_F(FmsconvConvertTest, PrintsTheListsSideBySide)
{
    File("a.bos", kTwoSections);
    const Result r = Convert("a.bos");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "[Rufnamen]\t[Rufnamen]\n"
                     "6-9 05-09-83\tORG6 ORT5 02/85/09\n"
                     "9-9 03-09-83\tORG9 K\xC3\xB6ln 02/85/09\n");
    EXPECT_EQ(r.err, "3 Datensätze konvertiert.\n");
    // The run leaves no temporary or extra file in the data folder.
    EXPECT_EQ(FilesIn(root / "data"), referenceFiles);
}

// PrintTo lets gtest show the case name in failure messages instead of a byte dump.
struct OptionCase {
    const char* name;
    std::string args;
    ConversionOptions options;
    friend void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }
};

// Starts from the default options and applies one change, so each case lists only what it differs
// in.
ConversionOptions With(std::function<void(ConversionOptions&)> change)
{
    ConversionOptions o;
    change(o);
    return o;
}

// Each parameter pairs command-line options with the ConversionOptions the window save is given
// for the same result.
class FmsconvOutput : public FmsconvConvertTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(FmsconvOutput, EqualsTheSavedFileByteForByte)
{
    // An end-of-file byte (0x1A) and text after the sections are appended, so the byte comparison
    // also covers what follows them.
    const auto source = File("a.bos", kTwoSections + "\x1a" "danach\r\n");
    // session reads the fixture member options, so the window save below runs with this case's
    // settings.
    options = GetParam().options;
    OpenOk(source);
    session.SaveConverted(PathOf("fenster.bos"), options);
    const std::string saved = ReadFile(root / "fenster.bos");
    // These two names are cleared from the data folder after the window save, so the final
    // comparison with referenceFiles judges only what fmsconv leaves there.
    fs::remove(DataFile("fmsconv.tmp"));
    fs::remove(DataFile("fmsconv2.tmp"));
    fs::create_directory(root / "aus");
    // An existing target with other content shows that -o replaces it whole.
    WriteFile(root / "aus" / "b.bos", "altes Ziel");

    const Result r = Convert(GetParam().args + " a.bos -o aus/b.bos");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Datei \"b.bos\" gespeichert.\n");
    EXPECT_EQ(ReadFile(root / "aus" / "b.bos"), saved);
    // Only the target remains in aus/: no temporary file is left beside it.
    EXPECT_EQ(FilesIn(root / "aus"), Lines{"b.bos"});
    EXPECT_EQ(FilesIn(root / "data"), referenceFiles);
}

// The last argument names each instance after the case's name field.
INSTANTIATE_TEST_SUITE_P(
    Options, FmsconvOutput,
    ::testing::Values(OptionCase{"Defaults", "", ConversionOptions{}},
                      OptionCase{"KeepNames", "--keep-names", With([](auto& o) { o.overwriteExistingNames = false; })},
                      OptionCase{"ShortNamesNoPlace", "--org kurz --no-place --no-two-digit", With([](auto& o) {
                                     o.organisationTable = ListKind::OrgShortNames;
                                     o.showPlace = false;
                                     o.twoDigitNumbers = false;
                                 })}),
    [](const auto& info) { return std::string(info.param.name); });

// A file without header line, one whose lines end in LF alone, which reads
// as one line, and one in UTF-16: the last two are told as such.
TEST_F(FmsconvConvertTest, WrongFormat)
{
    // Has sections but no [Rufnamen] header line, which gives the generic format error.
    File("falsch.bos", "[Allgemein]\r\n6-9 05-09-83\r\n");
    File("lf.bos", "[Rufnamen]\n6-9 05-09-83\n");
    // Windows' editor, "Unicode": UTF-16 little endian with a byte-order mark.
    File("unicode.bos", std::string("\xff\xfe[\0R\0u\0f\0n\0a\0m\0e\0n\0]\0\r\0\n\0", 26));
    // Each file is tried without and with -o; the message and exit status are the same, and
    // aus.bos is never created.
    const std::pair<std::string, std::string> cases[] = {
        {"falsch.bos", "fmsconv: Falsches Dateiformat oder Datei manipuliert\n"},
        {"lf.bos", "fmsconv: Die Datei „lf.bos“ hat nur LF-Zeilenenden (Linux-Format). "
                   "Die Codedatei braucht CR LF (Windows-Format).\n"},
        {"unicode.bos", "fmsconv: Die Datei „unicode.bos“ ist in UTF-16 LE (Unicode) gespeichert. Die Codedatei braucht "
                        "Codepage 1252 (ANSI): im Editor mit „Speichern unter“ und der Codierung „ANSI“ speichern.\n"},
    };
    for (const auto& [file, message] : cases) {
        for (const std::string output : {"", " -o aus.bos"}) {
            const Result r = Convert(file + output);
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, message);
            EXPECT_FALSE(fs::exists(root / "aus.bos"));
        }
    }
}

TEST_F(FmsconvConvertTest, ConversionErrorNamesFileAndLine)
{
    File("f.bos", CrLf({"x", "[Rufnamen]", "6-9 05-09-83", "", "6-9 05-Z9-83", "6-9 05-09-84"}));
    Result r = Convert("f.bos");
    EXPECT_EQ(r.exitCode, 1);
    // Without -o, the records before the failing line are already printed; 6-9 05-09-84 after it
    // is not.
    EXPECT_EQ(r.out, "[Rufnamen]\t[Rufnamen]\n6-9 05-09-83\tORG6 ORT5 02/85/09\n");
    EXPECT_EQ(r.err, "fmsconv: f.bos:5: 'Z9' ist kein gültiger Integerwert.\n");

    WriteFile(root / "aus.bos", "altes Ziel");
    // With -o, the same failure writes nothing: the old target keeps its bytes and no other file
    // appears in root.
    r = Convert("f.bos -o aus.bos");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "fmsconv: f.bos:5: 'Z9' ist kein gültiger Integerwert.\n");
    EXPECT_EQ(ReadFile(root / "aus.bos"), "altes Ziel");
    EXPECT_EQ(FilesIn(root.path()), (Lines{"aus.bos", "data", "f.bos"}));
}

TEST_F(FmsconvConvertTest, RefusesToWriteOverTheCodeFile)
{
    fs::create_directory(root / "dir");
    File("dir/a.bos", kTwoSections);
    // Three spellings of one path, and a symbolic link to it below, must all be recognised as the
    // source file itself.
    std::vector<std::string> outs{"dir/a.bos", "./dir/a.bos", "dir/../dir/a.bos"};
    // kWindowsFiles is true on Windows, where the link case is left out.
    if (!kWindowsFiles) { // links need extra rights on Windows
        fs::create_symlink("dir/a.bos", root / "link.bos");
        outs.push_back("link.bos");
    }
    for (const std::string& out : outs) {
        SCOPED_TRACE(out);
        const Result r = Convert("dir/a.bos -o " + out);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "fmsconv: Datei kann nicht unter gleichem Namen gespeichert werden!\n");
        EXPECT_EQ(ReadFile(root / "dir/a.bos"), kTwoSections);
    }
}

TEST_F(FmsconvConvertTest, FileErrors)
{
    File("a.bos", kTwoSections);
    Result r = Convert("fehlt.bos");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "fmsconv: Datei nicht gefunden: fehlt.bos\n");

    r = Convert("a.bos -o fehlt/b.bos");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "fmsconv: Ungültiger Dateiname: fehlt/b.bos\n");

    // Every write to /dev/full fails with "no space left", which fmsconv reports as "Zu wenig
    // Speicherplatz".
    if (!kWindowsFiles && fs::exists("/dev/full")) {
        r = Convert("a.bos", "/dev/full");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "fmsconv: Die Standardausgabe kann nicht geschrieben werden: Zu wenig Speicherplatz.\n");
    }

    // With orte.fms gone, the run fails before any list is printed; the message names the full
    // path, formed as dataDir plus the file name.
    fs::remove(root / "data" / "orte.fms");
    r = Convert("a.bos");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "fmsconv: Datei " + DataFile("orte.fms") + " nicht gefunden!\n");
}

// A file system that takes no more bytes part-way through OUT (a file size
// limit): OUT stays as it was and no partial file remains.
TEST_F(FmsconvConvertTest, OutputAppearsWholeOrNotAtAll)
{
#ifdef _WIN32
    GTEST_SKIP() << "needs a file size limit (ulimit -f), which Windows does not have";
#else
    // 2000 numbered records make an output well above the 32 KiB the size check below expects.
    std::string bytes = "[Rufnamen]\r\n";
    for (int i = 0; i < 2000; ++i)
        bytes += "6-9 05-09-83 " + std::to_string(i) + "\r\n";
    File("gross.bos", bytes);
    WriteFile(root / "aus.bos", "altes Ziel");

    // "trap '' XFSZ" makes the process ignore SIGXFSZ, so a write past the ulimit size fails with
    // an error instead of killing fmsconv.
    const Result r = ConvertAfter("trap '' XFSZ; ulimit -f 32;", "gross.bos -o aus.bos");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.rfind("fmsconv: ", 0), 0u) << r.err;
    EXPECT_EQ(ReadFile(root / "aus.bos"), "altes Ziel");
    EXPECT_EQ(FilesIn(root.path()), (Lines{"aus.bos", "data", "gross.bos"}));

    // Without the limit the same command works.
    const Result ok = Convert("gross.bos -o aus.bos");
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    // The full output is larger than what the limited run could write, so that run really failed
    // part-way.
    EXPECT_GT(ReadFile(root / "aus.bos").size(), 32u * 1024);
#endif
}

// The table fmsconv writes is the one the window makes from its lists after
// the same open; --keep-names changes nothing in it, and no file appears in
// the data folder.
TEST_F(FmsconvConvertTest, BoswatchTableIsTheWindowsExport)
{
    // Codes that convert but give no identifier: a blank or a sign in a field.
    const auto source = File("a.bos", CrLf({"[Rufnamen]", "6-9 05-09-83 1RTW", "6-9 05- 9-83", "A-9 05-04-82",
                                             "6-9 05-+9-83", "6-9 05-09-83", "[Selektiv]"}));
    OpenOk(source);
    // The expected table is built in-process from the same lists the window shows after the open.
    const BoswatchTable expected = MakeBoswatchTable(display.LeftList(), display.RightList());
    // Of the five codes, "05- 9" and "05-+9" give no identifier. The second 6-9 05-09-83 repeats
    // an identifier, giving three rows with one counted as a duplicate.
    ASSERT_EQ(expected.rows, 3u);
    const std::string status = "3 Einträge geschrieben, 2 Zeilen ohne gültige FMS-Kennung übersprungen, "
                               "1 Eintrag mit doppelter FMS-Kennung (in BOSWatch gilt der letzte).";

    // --keep-names must not change the table, only the codes' call names.
    for (const std::string extra : {"", " --keep-names"}) {
        SCOPED_TRACE(extra);
        Result r = Convert("a.bos --format boswatch" + extra);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, expected.bytes);
        EXPECT_EQ(r.err, status + "\n");

        WriteFile(root / "fms.csv", "alte Tabelle");
        // The "--format=value" spelling, and options placed before the source name, must work the
        // same way.
        r = Convert("--format=boswatch" + extra + " a.bos -o fms.csv");
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "Datei \"fms.csv\" gespeichert: " + status + "\n");
        EXPECT_EQ(ReadFile(root / "fms.csv"), expected.bytes);
    }
    EXPECT_EQ(FilesIn(root / "data"), referenceFiles);
    EXPECT_EQ(FilesIn(root.path()), (Lines{"a.bos", "data", "fms.csv"}));
}

// Nothing is written when the conversion fails or the target cannot take the
// table: no partial table on stdout, the old target stays.
TEST_F(FmsconvConvertTest, BoswatchTableWholeOrNotAtAll)
{
    File("f.bos", CrLf({"[Rufnamen]", "6-9 05-09-83", "6-9 05-Z9-83"}));
    WriteFile(root / "fms.csv", "alte Tabelle");
    for (const std::string output : {"", " -o fms.csv"}) {
        const Result r = Convert("--format boswatch f.bos" + output);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "fmsconv: f.bos:3: 'Z9' ist kein gültiger Integerwert.\n");
    }

    std::string bytes = "[Rufnamen]\r\n";
    for (int i = 0; i < 2000; ++i)
        bytes += "6-9 05-09-83 " + std::to_string(i) + "\r\n";
    File("gross.bos", bytes);
    Result r;
#ifndef _WIN32 // a file size limit part-way through the table
    r = ConvertAfter("trap '' XFSZ; ulimit -f 32;", "--format boswatch gross.bos -o fms.csv");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.rfind("fmsconv: ", 0), 0u) << r.err;
#endif

    // Each of these three failures must also leave fms.csv and gross.bos as they were, which is
    // checked at the end.
    r = Convert("--format boswatch gross.bos -o fehlt/fms.csv");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "fmsconv: Ungültiger Dateiname: fehlt/fms.csv\n");

    r = Convert("--format boswatch gross.bos -o gross.bos");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "fmsconv: Datei kann nicht unter gleichem Namen gespeichert werden!\n");

    EXPECT_EQ(ReadFile(root / "fms.csv"), "alte Tabelle");
    EXPECT_EQ(ReadFile(root / "gross.bos"), bytes);
    EXPECT_EQ(FilesIn(root.path()), (Lines{"data", "f.bos", "fms.csv", "gross.bos"}));
}

// BOSWatch reads the table with Python's csv.DictReader: the sample file's
// table read that way gives the pairs fmsconv prints, with the identifier rule
// applied, and nothing else.
TEST(FmsconvBoswatch, SampleTableReadsBackInPython)
{
#ifdef _WIN32
    // GTEST_SKIP returns from the test body, so nothing below runs on Windows.
    GTEST_SKIP() << "runs python3 and fmsconv through the POSIX shell";
#endif
    if (!fs::exists("/usr/bin/python3"))
        GTEST_SKIP() << "python3 is not installed";
    TempDir dir;
    const std::string src = VORLUX_SOURCE_DIR;
    // Both runs read the sample examples/koeln.bos with the source tree's data folder: one prints
    // the pairs, the other writes the table.
    const std::string fmsconv = std::string("'") + FMSCONV_PATH + "' convert --data '" + src + "/data' '" + src
                                + "/examples/koeln.bos'";
    const auto pairsFile = dir / "pairs.txt";
    const auto table = dir / "fms.csv";
    const auto readBack = dir / "read.txt";
    ASSERT_EQ(std::system((fmsconv + " >'" + pairsFile.string() + "' 2>/dev/null").c_str()), 0);
    ASSERT_EQ(std::system((fmsconv + " --format boswatch -o '" + table.string() + "' 2>/dev/null").c_str()), 0);
    // The script checks the header and that each row has exactly two fields, then writes each row
    // as "id<TAB>description".
    WriteFile(dir / "read.py", "import csv, sys\n"
                               "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                               "    reader = csv.DictReader(f)\n"
                               "    rows = list(reader)\n"
                               "assert reader.fieldnames == ['fms', 'description'], reader.fieldnames\n"
                               "with open(sys.argv[2], 'w', encoding='utf-8', newline='') as out:\n"
                               "    for row in rows:\n"
                               "        assert len(row) == 2, row\n"
                               "        out.write(row['fms'] + '\\t' + row['description'] + '\\n')\n");
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + (dir / "read.py").string() + "' '" + table.string() + "' '"
                           + readBack.string() + "'")
                              .c_str()),
              0);

    std::string expected;
    std::istringstream pairs(ReadFile(pairsFile));
    std::string line;
    // The first line holds the two lists' header lines, which have no row in the table.
    std::getline(pairs, line); // the header line of both lists
    while (std::getline(pairs, line)) {
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string id = BoswatchIdentifier(line.substr(0, tab));
        // Skips a pair whose code gives no identifier or whose name is empty. substr(tab) keeps
        // the tab, so "6-9 05-09-83\tORG6 ORT5 02/85/09" becomes "69050983\tORG6 ORT5 02/85/09".
        if (!id.empty() && tab + 1 < line.size())
            expected += id + line.substr(tab) + "\n";
    }
    // Guards against both sides being empty, which would make the comparison below pass vacuously.
    EXPECT_GT(expected.size(), 0u);
    EXPECT_EQ(ReadFile(readBack), expected);
}

} // namespace
} // namespace vorlux::test
