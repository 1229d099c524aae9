// fmsconv lists run as a process on a copy of the sample lists: a damaged
// orte.fms as a new user's editor writes it gives wrong names with one warning,
// and "lists repair" gives the right names back, the damaged bytes kept as a
// dated backup; what the repair cannot mend is named with where to edit it;
// check, show (for spreadsheets), import (a merge) and the German help.
#include "common/cp1252.h"
#include "common/platform_file.h"
#include "refdata/listfile.h"
#include "support/process.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vorlux::test {
namespace {

namespace fs = std::filesystem;

// Counts how often what occurs in text. The search resumes one byte past each match, so
// overlapping matches count too: "aa" in "aaa" gives 2.
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Drops every carriage return, so CR LF line endings become LF only. This is the damage an editor
// makes when it ends lines with LF.
std::string WithLineFeeds(std::string bytes)
{
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '\r'), bytes.end());
    return bytes;
}

// Re-encodes code page 1252 bytes as UTF-8. This is the damage an editor makes when it saves the
// list as UTF-8.
std::string AsUtf8(std::string bytes)
{
    return Cp1252ToUtf8(bytes);
}

class FmsconvLists : public ::testing::Test {
protected:
    // Copies the source tree's data folder into a fresh temporary folder, so each test may damage,
    // remove or rewrite lists without touching the sample. sound_ keeps the undamaged orte.fms
    // bytes for later comparison.
    void SetUp() override
    {
        fs::copy(fs::path(VORLUX_SOURCE_DIR) / "data", data_);
        sound_ = ReadFile(data_ / "orte.fms");
    }
    // With the data folder named, so that the messages name it as the test does.
    ProcessResult RunOnData(std::vector<std::string> args)
    {
        args.push_back("--data");
        args.push_back(data_.string());
        return Run(std::move(args));
    }
    // Runs the program with root_ as the working directory, so relative names like "a.bos" or
    // "liste.csv" resolve there. Tests that call this without --data still expect data_ to be read
    // and written, so they rely on the program finding the data folder from this directory.
    ProcessResult Run(std::vector<std::string> args)
    {
        ProcessOptions options;
        options.cwd = root_.path();
        return RunProgram(FmsconvProgram(), args, options);
    }
    std::string Orte() const { return ReadFile(data_ / "orte.fms"); }
    // The dated backups of a list, oldest first.
    std::vector<std::string> Backups(const char* name) const { return ListBackups((data_ / name).string()); }
    // The full path as the program's messages print it.
    std::string DataPath(const char* name) const { return (data_ / name).string(); }

    TempDir root_;
    // Built from root_, so root_ must stay declared above it: members are initialised in
    // declaration order.
    const fs::path data_ = root_ / "data";
    std::string sound_;
};

// One way an editor damages orte.fms: damage turns the sound bytes into the damaged ones, and
// summary is the text the warning must show in parentheses.
struct Damage {
    const char* name;
    std::string (*damage)(std::string);
    const char* firstName; // what "6-9 05-09-83" gives before the repair
    const char* summary;
};

// Lets googletest print a parameter by its name alone, instead of dumping the struct's bytes.
void PrintTo(const Damage& d, std::ostream* os)
{
    *os << d.name;
}

class DamagedOrte : public FmsconvLists, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedOrte, WarnsOnceAndTheRepairGivesTheRightNameBack)
{
    // Precondition: the sample holds the code page 1252 form of the name. OneLineInUtf8 and
    // LinesAppendedWithLineFeeds search for it, and a failed search would hand npos to replace and
    // substr.
    ASSERT_NE(sound_.find("K\xf6ln"), std::string::npos);
    const std::string damaged = GetParam().damage(sound_);
    WriteFile(data_ / "orte.fms", damaged);

    // Three lookups in one run, yet the warning must appear only once: it is given per run and
    // list, not per code.
    ProcessResult r = RunOnData({"code", "6-9 05-09-83", "6-9 00-09-83", "6-9 05-09-83"});
    EXPECT_EQ(r.exitCode, 0);
    // Only the first output line is compared. With the UTF-8 damage, each of the name's two UTF-8
    // bytes is read as its own code page character and encoded again, so four bytes appear where
    // two belong.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), GetParam().firstName);
    EXPECT_EQ(Count(r.err, "Warnung"), 1u) << r.err;
    // The literal is split after the escape because a hex escape swallows every following hex
    // digit, and "d" is one. The same split recurs below wherever a hex letter follows an escape.
    EXPECT_NE(r.err.find("fmsconv: Warnung: " + DataPath("orte.fms") + " ist besch\xc3\xa4" "digt (" + GetParam().summary + ")"),
              std::string::npos) << r.err;

    // Check reports the damage with exit status 1 and a line beginning with the list's path.
    r = RunOnData({"lists", "check"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find(DataPath("orte.fms") + ": "), std::string::npos) << r.out;

    // A dry run that finds damage leaves it, and says so in its exit status.
    r = RunOnData({"lists", "repair", "--dry-run"});
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_EQ(Orte(), damaged);

    // A real repair must give back the sound bytes exactly, leave exactly one backup holding the
    // damaged bytes, and name that backup by file name.
    r = RunOnData({"lists", "repair"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(DataPath("orte.fms") + ": repariert ("), std::string::npos) << r.out;
    EXPECT_EQ(Orte(), sound_);
    ASSERT_EQ(Backups("orte.fms").size(), 1u);
    EXPECT_EQ(ReadFile(Backups("orte.fms")[0]), damaged);
    EXPECT_NE(r.out.find("Die alte Datei liegt daneben als " + fs::path(Backups("orte.fms")[0]).filename().string()),
              std::string::npos) << r.out;

    // A second dry run now exits 0, showing that the repaired list is judged sound.
    r = RunOnData({"lists", "repair", "--dry-run"});
    EXPECT_EQ(r.exitCode, 0) << r.out;

    // After the repair, the lookup gives the right name and stderr is entirely empty.
    r = RunOnData({"code", "6-9 05-09-83"});
    EXPECT_EQ(r.out, "Florian K\xc3\xb6ln 02/85/09\n");
    EXPECT_EQ(r.err, "");
}

// The final lambda names each instance by Damage::name, so a failure reads for example ".../Utf8".
INSTANTIATE_TEST_SUITE_P(
    AsEditorsWriteIt, DamagedOrte,
    ::testing::Values(Damage{"LineFeeds", WithLineFeeds, "Florian  02/85/09", "Zeilenenden nur LF statt CR LF"},
                      Damage{"Utf8", AsUtf8, "Florian K\xc3\x83\xc2\xb6ln 02/85/09", "UTF-8 statt Codepage 1252"},
                      Damage{"Utf8AndLineFeeds", [](std::string b) { return WithLineFeeds(AsUtf8(b)); },
                             "Florian  02/85/09", "UTF-8 statt Codepage 1252; Zeilenenden nur LF statt CR LF"},
                      // One line typed as UTF-8 into the code page 1252 list.
                      Damage{"OneLineInUtf8",
                             [](std::string b) {
                                 // Replaces only the first occurrence, four bytes, with its
                                 // five-byte UTF-8 form. The summary's "Zeile 6 (Code 05)" shows
                                 // that code n stands on 1-based line n+1.
                                 const size_t at = b.find("K\xf6ln");
                                 return b.replace(at, 4, "K\xc3\xb6ln");
                             },
                             "Florian K\xc3\x83\xc2\xb6ln 02/85/09", "UTF-8 in Zeile 6 (Code 05)"},
                      // The last lines appended by an editor that ends lines with LF.
                      Damage{"LinesAppendedWithLineFeeds",
                             [](std::string b) {
                                 const size_t at = b.find("\r\n", b.find("K\xf6ln"));
                                 return b.substr(0, at + 2) + WithLineFeeds(b.substr(at + 2));
                             },
                             "Florian K\xc3\xb6ln 02/85/09", "Zeilenende nur LF ab Zeile 7 (Code 06)"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(FmsconvLists, ACharacterOutsideTheCodePageIsRefusedAndTheListLeftAsItWas)
{
    const std::string damaged = AsUtf8(sound_) + "Ohm \xce\xa9\r\n";
    WriteFile(data_ / "orte.fms", damaged);
    const ProcessResult r = RunOnData({"lists", "repair"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find(DataPath("orte.fms") + ": nicht ge\xc3\xa4ndert: Zeile 101 enth\xc3\xa4lt \xe2\x80\x9e\xce\xa9\xe2\x80\x9c (U+03A9)"),
              std::string::npos) << r.out;
    EXPECT_EQ(Orte(), damaged);
    EXPECT_TRUE(Backups("orte.fms").empty());
}

// No dead end: a list with characters code page 1252 lacks is named line by
// line, and every command says where it can be edited.
TEST_F(FmsconvLists, CharactersTheCodePageLacksAreNamedAndTheWayOutIsTold)
{
    std::string orte = AsUtf8(sound_);
    // Skips line CR LF pairs, so the argument is the code, not the line number: replaceLine(96)
    // edits code 96, which the messages call "Zeile 97 (Code 96)". It needs CR LF endings, so it
    // must run before WithLineFeeds.
    const auto replaceLine = [&](size_t line, const std::string& text) {
        size_t start = 0;
        for (size_t i = 0; i < line; ++i)
            start = orte.find("\r\n", start) + 2;
        orte.replace(start, orte.find("\r\n", start) - start, text);
    };
    replaceLine(96, "Wroc\xc5\x82" "aw");
    replaceLine(97, "\xce\xa9-Leitstelle");
    // The LF damage is added on top, so there is something the repair could mend, yet it must
    // still refuse because of the two characters.
    orte = WithLineFeeds(orte);
    WriteFile(data_ / "orte.fms", orte);

    ProcessResult r = RunOnData({"lists", "check"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("Zeile 97 (Code 96) \xe2\x80\x9e\xc5\x82\xe2\x80\x9c (U+0142); Zeile 98 (Code 97) "
                         "\xe2\x80\x9e\xce\xa9\xe2\x80\x9c (U+03A9)"),
              std::string::npos) << r.out;
    // Check points to the spreadsheet way out through show.
    EXPECT_NE(r.out.find("fmsconv lists show orte > orte.csv"), std::string::npos) << r.out;

    r = RunOnData({"lists", "repair"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("orte.fms: nicht ge\xc3\xa4ndert: Zeile 97 (Code 96) enth\xc3\xa4lt \xe2\x80\x9e\xc5\x82"),
              std::string::npos) << r.out;
    // The refusal also names where the list can be edited instead.
    EXPECT_NE(r.out.find("Referenzlisten, F12"), std::string::npos) << r.out;
    EXPECT_EQ(Orte(), orte);

    // The warning advises what works, not the repair that refuses.
    r = RunOnData({"code", "6-9 05-09-83"});
    EXPECT_EQ(r.err.find("Reparatur: fmsconv lists repair"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("fmsconv lists import orte orte.csv"), std::string::npos) << r.err;

    // Through a spreadsheet: show gives the names as meant (and warns),
    // import refuses the characters until they are replaced, then writes
    // code page 1252.
    r = RunOnData({"lists", "show", "orte"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("\n96;Wroc\xc5\x82" "aw\n"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("fmsconv: Warnung: " + DataPath("orte.fms") + " ist besch\xc3\xa4" "digt"), std::string::npos) << r.err;
    WriteFile(root_ / "orte.csv", r.out);
    r = RunOnData({"lists", "import", "orte", (root_ / "orte.csv").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Zeile 98: \xe2\x80\x9e\xc5\x82\xe2\x80\x9c (U+0142)"), std::string::npos) << r.err;
    // Import merges: only codes 96 and 97 change, and the others keep their text. The clean check
    // afterwards shows the file was written whole in code page 1252 with CR LF endings.
    WriteFile(root_ / "orte.csv", "code;text\n96;Breslau\n97;Leitstelle\n");
    r = RunOnData({"lists", "import", "orte", (root_ / "orte.csv").string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    r = RunOnData({"lists", "check"});
    EXPECT_EQ(r.out, "Referenzlisten in Ordnung.\n");
    EXPECT_EQ(RunOnData({"code", "6-9 05-09-83"}).out, "Florian K\xc3\xb6ln 02/85/09\n");
}

// A missing pol.fms is told as what it does: police codes fail.
TEST_F(FmsconvLists, AMissingPoliceListIsDamageThatNamesThePoliceCodes)
{
    // A missing list is damage (exit 1) named by its effect, but a lookup still succeeds with exit
    // 0 and a warning.
    fs::remove(data_ / "pol.fms");
    ProcessResult r = RunOnData({"lists", "check"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find(DataPath("pol.fms") + ": fehlt: Polizeicodes brechen mit \xe2\x80\x9e" "Datei nicht gefunden"),
              std::string::npos) << r.out;
    r = RunOnData({"code", "6-9 05-09-83"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.err.find("fmsconv: Warnung: " + DataPath("pol.fms") + " fehlt: Polizeicodes brechen"), std::string::npos) << r.err;
}

TEST_F(FmsconvLists, ConvertAndLiveWarnOncePerDamagedList)
{
    // Two lists are damaged in different ways. Convert (two codes) and live (empty input) must
    // each warn exactly twice, once per list.
    WriteFile(data_ / "orte.fms", AsUtf8(sound_));
    WriteFile(data_ / "rufname.fms", WithLineFeeds(ReadFile(data_ / "rufname.fms")));
    WriteFile(root_ / "a.bos", "[Rufnamen]\r\n6-9 05-09-83\r\n6-9 05-09-84\r\n");
    WriteFile(root_ / "leer.txt", "");
    for (const auto& args : {std::vector<std::string>{"convert", "a.bos"}, std::vector<std::string>{"live", "leer.txt"}}) {
        SCOPED_TRACE(args.front());
        const ProcessResult r = Run(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(Count(r.err, "Warnung"), 2u) << r.err;
        EXPECT_EQ(Count(r.err, "orte.fms ist"), 1u) << r.err;
        EXPECT_EQ(Count(r.err, "rufname.fms ist"), 1u) << r.err;
    }
}

TEST_F(FmsconvLists, CheckTellsSoundListsAndNotes)
{
    // The sample lists are sound.
    ProcessResult r = Run({"lists", "check"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "Referenzlisten in Ordnung.\n");

    // A block in both groups is a note: exit status 0.
    WriteFile(data_ / "kfz1.fms", "; Bl\xf6" "cke\r\n10 10\r\n11 11\r\n[2]\r\n11 11\r\n");
    r = RunOnData({"lists", "check"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("Hinweis: " + DataPath("kfz1.fms") + ": Block 11 steht in beiden Gruppen"), std::string::npos) << r.out;

    fs::remove(data_ / "hiorgk.fms");
    r = RunOnData({"lists", "check"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find(DataPath("hiorgk.fms") + ": fehlt"), std::string::npos) << r.out;
}

TEST_F(FmsconvLists, ShowThenImportGivesTheListsByteForByte)
{
    // Show followed by import of unchanged data must report "unverändert" and write nothing: all
    // five files stay byte for byte, and orte.fms gets no backup.
    const char* const files[] = {"orte.fms", "pol.fms", "rufname.fms", "hiorgk.fms", "hiorgl.fms"};
    std::vector<std::string> before;
    for (const char* f : files)
        before.push_back(ReadFile(data_ / f));
    for (const char* table : {"orte", "pol", "org"}) {
        SCOPED_TRACE(table);
        const ProcessResult shown = Run({"lists", "show", table});
        ASSERT_EQ(shown.exitCode, 0) << shown.err;
        WriteFile(root_ / "liste.csv", shown.out);
        const ProcessResult r = Run({"lists", "import", table, "liste.csv"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find(": unver\xc3\xa4ndert\n"), std::string::npos) << r.out;
    }
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(ReadFile(data_ / files[i]), before[i]) << files[i];
    EXPECT_TRUE(Backups("orte.fms").empty());

    // kfz1.fms the same way, and an entry added: the comments stay.
    const std::string kfz = ReadFile(data_ / "kfz1.fms");
    ProcessResult shown = Run({"lists", "show", "kfz"});
    // 36 bytes cover the 3-byte byte-order mark, the 23-byte header line and the 10-byte first
    // row.
    EXPECT_EQ(shown.out.substr(0, 36), "\xef\xbb\xbf" "block;typ;gruppe;zeile\n10;10;1;4\n");
    WriteFile(root_ / "kfz.csv", shown.out);
    ProcessResult r = Run({"lists", "import", "kfz", "kfz.csv"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile(data_ / "kfz1.fms"), kfz);
    // The appended row has the block in lower case and no line column. Import adds it, reports the
    // upper-casing, and the code with "1C" then resolves.
    WriteFile(root_ / "kfz.csv", shown.out + "1c;62;1\n");
    r = Run({"lists", "import", "kfz", "kfz.csv"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("1 Eintrag hinzugef\xc3\xbcgt"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 Block in Gro\xc3\x9f" "buchstaben"), std::string::npos) << r.out;
    EXPECT_EQ(Run({"code", "6-9 05-21-1C"}).out.substr(0, 3), "Flo");
    EXPECT_EQ(Run({"code", "6-9 05-21-1C"}).out.find("??"), std::string::npos);
}

// What a German Excel does with a CSV: the byte-order mark makes it read
// UTF-8 right; a CSV that was read as Windows text is refused, naming the line.
TEST_F(FmsconvLists, ShowWritesAByteOrderMarkAndImportRefusesUtf8ReadAsWindowsText)
{
    const ProcessResult shown = Run({"lists", "show", "orte"});
    // Show starts its output with the UTF-8 byte-order mark.
    EXPECT_EQ(shown.out.substr(0, 3), "\xef\xbb\xbf");
    WriteFile(root_ / "excel.csv", "code;text\r\n05;K\xc3\x83\xc2\xb6ln\r\n06;D\xc3\xbcren\r\n");
    const ProcessResult r = Run({"lists", "import", "orte", "excel.csv"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Zeile 2: \xe2\x80\x9eK\xc3\x83\xc2\xb6ln\xe2\x80\x9c ist UTF-8-Text, der als Windows-Text"),
              std::string::npos) << r.err;
    EXPECT_EQ(Orte(), sound_);
}

TEST_F(FmsconvLists, ImportMergesKeepsEveryBackupOrWritesNothingAtAll)
{
    // A partial CSV: codes 01-80 with blanks around a name; the others keep theirs.
    std::string csv = "code;text\n";
    // Codes are written without leading zeros, and code 5 is padded with blanks, which import
    // trims and counts.
    for (int code = 1; code <= 80; ++code)
        csv += std::to_string(code) + ";" + (code == 5 ? std::string("  D\xc3\xbcren  ") : "Ort " + std::to_string(code)) + "\n";
    WriteFile(root_ / "neu.csv", csv);
    ProcessResult r = Run({"lists", "import", "orte", "neu.csv"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // 100 codes minus the 80 in the CSV leaves 20 that keep their text.
    EXPECT_NE(r.out.find("80 Codes ge\xc3\xa4ndert, 20 Codes stehen nicht in der CSV-Datei und behalten ihren Text"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 Feld hatte Leerzeichen am Anfang oder Ende"), std::string::npos) << r.out;
    ASSERT_EQ(Backups("orte.fms").size(), 1u);
    EXPECT_EQ(ReadFile(Backups("orte.fms")[0]), sound_);
    EXPECT_NE(Orte().find("\r\nD\xfcren\r\n"), std::string::npos);
    EXPECT_EQ(Orte().substr(0, sound_.find("\r\n") + 2), sound_.substr(0, sound_.find("\r\n") + 2)) << "code 00 kept";
    // Code 99 is looked up against the untouched source data, to show it kept its name.
    EXPECT_EQ(Run({"code", "6-9 99-09-83"}).out, Run({"code", "6-9 99-09-83", "--data", (fs::path(VORLUX_SOURCE_DIR) / "data").string()}).out)
        << "code 99 kept";
    // A second import keeps the first backup: no name is ever lost.
    const std::string afterFirst = Orte();
    // No header row here, and import still takes it. The second backup is added next to the first,
    // oldest first, so no earlier state is lost.
    WriteFile(root_ / "zwei.csv", "05;Dortmund\n");
    r = Run({"lists", "import", "orte", "zwei.csv"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(Backups("orte.fms").size(), 2u);
    EXPECT_EQ(ReadFile(Backups("orte.fms")[0]), sound_);
    EXPECT_EQ(ReadFile(Backups("orte.fms")[1]), afterFirst);
    WriteFile(root_ / "neu.csv", "05;D\xc3\xbcren\n");
    // Sets code 05 back, which the lookup that follows confirms; the import's own result is not
    // checked.
    r = Run({"lists", "import", "orte", "neu.csv"});
    r = Run({"code", "6-9 05-09-83"});
    EXPECT_EQ(r.out, "Florian D\xc3\xbcren 02/85/09\n");

    const std::string now = Orte();
    WriteFile(root_ / "falsch.csv", "code;text\n05;Bonn\n06;\xce\xa9\n");
    r = Run({"lists", "import", "orte", "falsch.csv"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("fmsconv: falsch.csv: Nichts geschrieben:\nZeile 3: \xe2\x80\x9e\xce\xa9\xe2\x80\x9c (U+03A9) gibt es in "
                         "Codepage 1252 nicht"),
              std::string::npos) << r.err;
    EXPECT_EQ(Orte(), now);

    // A missing CSV fails with exit 1 and the not-found message.
    r = Run({"lists", "import", "orte", "fehlt.csv"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Datei nicht gefunden"), std::string::npos) << r.err;

    // A missing pol.fms is shown as the error it is, and made anew by an import.
    fs::remove(data_ / "pol.fms");
    // Show cannot stand in for a missing list: it fails with exit 1.
    r = Run({"lists", "show", "pol"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Datei nicht gefunden"), std::string::npos) << r.err;
    WriteFile(root_ / "pol.csv", "05;Bussard\n");
    // Import onto a missing pol.fms creates it with 100 CR LF lines, empty apart from code 05.
    r = Run({"lists", "import", "pol", "pol.csv"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("pol.fms: angelegt"), std::string::npos) << r.out;
    std::string pol;
    for (int code = 0; code < 100; ++code)
        pol += (code == 5 ? "Bussard" : "") + std::string("\r\n");
    EXPECT_EQ(ReadFile(data_ / "pol.fms"), pol);
}

TEST_F(FmsconvLists, HelpAndUsageErrorsAreGerman)
{
    // List help with exit 0 must name each command and the backup name pattern.
    ProcessResult r = Run({"lists", "--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* part : {"Befehle:", "check", "repair", "show", "import", "NAME.JJJJMMTT-HHMM.bak"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
    r = Run({"lists", "repair", "--help"});
    EXPECT_NE(r.out.find("--dry-run"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("nur zeigen, was repariert w\xc3\xbcrde"), std::string::npos) << r.out;

    // Usage errors exit with 2, unlike list damage, which exits with 1.
    r = Run({"lists"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "fmsconv: Befehl fehlt: check, repair, show oder import");
    // kfz2 is refused as a table name by show, and by import below.
    r = Run({"lists", "show", "kfz2"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("\"kfz2\" ist nicht m\xc3\xb6glich"), std::string::npos) << r.err;
    r = Run({"lists", "import", "kfz2", "x.csv"});
    EXPECT_EQ(r.exitCode, 2);
}

} // namespace
} // namespace vorlux::test
