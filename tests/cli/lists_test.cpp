// fmsconv lists run as a process on a copy of the sample lists: a damaged
// orte.fms as a new user's editor writes it gives wrong names with one warning,
// and "lists repair" gives the right names back, the damaged bytes kept as
// .bak; check, show, import and the German help.
#include "common/cp1252.h"
#include "common/platform_file.h"
#include "refdata/listfile.h"
#include "support/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vorlux::test {
namespace {

namespace fs = std::filesystem;

const std::string kSep(1, static_cast<char>(fs::path::preferred_separator));

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

std::string WithLineFeeds(std::string bytes)
{
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '\r'), bytes.end());
    return bytes;
}

std::string AsUtf8(std::string bytes)
{
    return Cp1252ToUtf8(bytes);
}

class FmsconvLists : public ::testing::Test {
protected:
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
    ProcessResult Run(std::vector<std::string> args)
    {
        ProcessOptions options;
        options.cwd = root_.path();
        return RunProgram(FmsconvProgram(), args, options);
    }
    std::string Orte() const { return ReadFile(data_ / "orte.fms"); }
    // The dated backups of a list, oldest first.
    std::vector<std::string> Backups(const char* name) const { return ListBackups((data_ / name).string()); }
    std::string DataPath(const char* name) const { return (data_ / name).string(); }

    TempDir root_;
    const fs::path data_ = root_ / "data";
    std::string sound_;
};

struct Damage {
    const char* name;
    std::string (*damage)(std::string);
    const char* firstName; // what "6-9 05-09-83" gives before the repair
    const char* summary;
};

void PrintTo(const Damage& d, std::ostream* os)
{
    *os << d.name;
}

class DamagedOrte : public FmsconvLists, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedOrte, WarnsOnceAndTheRepairGivesTheRightNameBack)
{
    ASSERT_NE(sound_.find("K\xf6ln"), std::string::npos);
    const std::string damaged = GetParam().damage(sound_);
    WriteFile(data_ / "orte.fms", damaged);

    ProcessResult r = RunOnData({"code", "6-9 05-09-83", "6-9 00-09-83", "6-9 05-09-83"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), GetParam().firstName);
    EXPECT_EQ(Count(r.err, "Warnung"), 1u) << r.err;
    EXPECT_NE(r.err.find("fmsconv: Warnung: " + DataPath("orte.fms") + " ist besch\xc3\xa4" "digt (" + GetParam().summary + ")"),
              std::string::npos) << r.err;

    r = RunOnData({"lists", "check"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find(DataPath("orte.fms") + ": "), std::string::npos) << r.out;

    r = RunOnData({"lists", "repair", "--dry-run"});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Orte(), damaged);

    r = RunOnData({"lists", "repair"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(DataPath("orte.fms") + ": repariert ("), std::string::npos) << r.out;
    EXPECT_EQ(Orte(), sound_);
    ASSERT_EQ(Backups("orte.fms").size(), 1u);
    EXPECT_EQ(ReadFile(Backups("orte.fms")[0]), damaged);

    r = RunOnData({"code", "6-9 05-09-83"});
    EXPECT_EQ(r.out, "Florian K\xc3\xb6ln 02/85/09\n");
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    AsEditorsWriteIt, DamagedOrte,
    ::testing::Values(Damage{"LineFeeds", WithLineFeeds, "Florian  02/85/09", "Zeilenenden nur LF statt CR LF"},
                      Damage{"Utf8", AsUtf8, "Florian K\xc3\x83\xc2\xb6ln 02/85/09", "UTF-8 statt Codepage 1252"},
                      Damage{"Utf8AndLineFeeds", [](std::string b) { return WithLineFeeds(AsUtf8(b)); },
                             "Florian  02/85/09", "UTF-8 statt Codepage 1252; Zeilenenden nur LF statt CR LF"}),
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

TEST_F(FmsconvLists, ConvertAndLiveWarnOncePerDamagedList)
{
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
    const ProcessResult kfz = Run({"lists", "show", "kfz"});
    EXPECT_EQ(kfz.out.substr(0, 36), "\xef\xbb\xbf" "block;typ;gruppe;zeile\n10;10;1;4\n");
}

TEST_F(FmsconvLists, ImportWritesTheBackupOrNothingAtAll)
{
    WriteFile(root_ / "neu.csv", "code;text\n05;D\xc3\xbcren\n");
    ProcessResult r = Run({"lists", "import", "orte", "neu.csv"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(Backups("orte.fms").size(), 1u);
    EXPECT_EQ(ReadFile(Backups("orte.fms")[0]), sound_);
    EXPECT_NE(Orte().find("\r\nD\xfcren\r\n"), std::string::npos);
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

    r = Run({"lists", "import", "orte", "fehlt.csv"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Datei nicht gefunden"), std::string::npos) << r.err;

    // A missing pol.fms is shown as the error it is, and made anew by an import.
    fs::remove(data_ / "pol.fms");
    r = Run({"lists", "show", "pol"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Datei nicht gefunden"), std::string::npos) << r.err;
    WriteFile(root_ / "pol.csv", "05;Bussard\n");
    r = Run({"lists", "import", "pol", "pol.csv"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::string pol;
    for (int code = 0; code < 100; ++code)
        pol += (code == 5 ? "Bussard" : "") + std::string("\r\n");
    EXPECT_EQ(ReadFile(data_ / "pol.fms"), pol);
}

TEST_F(FmsconvLists, HelpAndUsageErrorsAreGerman)
{
    ProcessResult r = Run({"lists", "--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* part : {"Befehle:", "check", "repair", "show", "import", "NAME.JJJJMMTT-HHMM.bak"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
    r = Run({"lists", "repair", "--help"});
    EXPECT_NE(r.out.find("--dry-run"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("nur zeigen, was repariert w\xc3\xbcrde"), std::string::npos) << r.out;

    r = Run({"lists"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "fmsconv: Befehl fehlt: check, repair, show oder import");
    r = Run({"lists", "show", "kfz2"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("\"kfz2\" ist nicht m\xc3\xb6glich"), std::string::npos) << r.err;
    r = Run({"lists", "import", "kfz", "x.csv"});
    EXPECT_EQ(r.exitCode, 2);
}

} // namespace
} // namespace vorlux::test
