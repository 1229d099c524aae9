// The check and the repair of the reference lists: a table of damaged lists,
// one small fixture per kind of damage, each checked and repaired; the notes;
// and what the checker says a damaged kfz1.fms line does, held against what
// the conversion then really does.
#include "common/cp1252.h"
#include "convert/convert.h"
#include "fixture.h"
#include "printable.h"
#include "refdata/listcheck.h"
#include "refdata/listrepair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vorlux::test {
namespace {

using Kinds = std::vector<FindingKind>;

Kinds DamageKinds(const std::vector<ListFinding>& findings)
{
    Kinds kinds;
    for (const auto& f : findings)
        if (f.damage)
            kinds.push_back(f.kind);
    return kinds;
}

Kinds NoteKinds(const std::vector<ListFinding>& findings)
{
    Kinds kinds;
    for (const auto& f : findings)
        if (!f.damage)
            kinds.push_back(f.kind);
    return kinds;
}

std::string AllText(const std::vector<ListFinding>& findings)
{
    std::string text;
    for (const auto& f : findings)
        text += f.Text() + "\n";
    return text;
}

struct DamageCase {
    const char* name;
    ListKind list;
    std::string bytes;
    Kinds damage;            // what the check finds
    std::vector<size_t> lines; // the lines of the first finding
    const char* says;        // a piece of the first finding's message
    std::string repaired;    // the bytes after the repair; "" when the file stays as it is
    bool leftDamaged;        // damage the repair cannot mend is left and told
    const char* repairSays;  // a piece of the repair's report
};

void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.name << " " << Printable(c.bytes);
}

const std::string kSound = "K\xf6ln\r\nBonn\r\n";

class DamagedList : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedList, IsFoundToldAndRepairedWithoutMovingAName)
{
    const DamageCase& c = GetParam();
    const auto findings = CheckListBytes(c.list, c.bytes);
    EXPECT_EQ(DamageKinds(findings), c.damage) << AllText(findings);
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings.front().lines, c.lines);
    EXPECT_NE(findings.front().message.find(c.says), std::string::npos) << findings.front().message;
    EXPECT_FALSE(findings.front().summary.empty());

    const ListRepair r = PlanListRepair(c.list, c.bytes);
    if (c.repaired.empty()) {
        EXPECT_FALSE(r.changed);
    } else {
        EXPECT_TRUE(r.refusal.empty()) << r.refusal;
        EXPECT_TRUE(r.changed);
        EXPECT_EQ(Printable(r.bytes), Printable(c.repaired));
    }
    EXPECT_EQ(!r.remaining.empty(), c.leftDamaged) << AllText(r.remaining);
    ListRepairOutcome outcome{r, true, "", ""};
    std::string report;
    for (const auto& line : RepairReport({outcome}))
        report += line + "\n";
    EXPECT_NE(report.find(c.repairSays), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedList,
    ::testing::Values(
        DamageCase{"LineFeedsOnly", ListKind::Places, "K\xf6ln\nBonn\n", {FindingKind::LineFeedsOnly}, {},
                   "Code 00 bekommt den ganzen Dateiinhalt", kSound, false, "Zeilenenden LF in CR LF"},
        DamageCase{"LineFeedsOnlyPolice", ListKind::Police, "A\nB", {FindingKind::LineFeedsOnly}, {},
                   "Jeder Polizeicode bekommt den ganzen Dateiinhalt", "A\r\nB", false, "repariert"},
        DamageCase{"Utf8", ListKind::Places, "K\xc3\xb6ln\r\nBonn\r\n", {FindingKind::Utf8Text}, {0},
                   "\xe2\x80\x9eK\xc3\x83\xc2\xb6ln\xe2\x80\x9c statt \xe2\x80\x9eK\xc3\xb6ln\xe2\x80\x9c", kSound, false,
                   "von UTF-8 in Codepage 1252"},
        DamageCase{"Utf8AndLineFeeds", ListKind::OrgCallNames, "x\nK\xc3\xb6ln\n",
                   {FindingKind::Utf8Text, FindingKind::LineFeedsOnly}, {1}, "Zeile 2 (Code 1)", "x\r\nK\xf6ln\r\n", false,
                   "Zeilenenden LF in CR LF"},
        DamageCase{"ByteOrderMark", ListKind::Places, "\xef\xbb\xbf" "Bonn\r\n", {FindingKind::ByteOrderMark}, {0},
                   "der Name von Code 00 beginnt mit", "Bonn\r\n", false, "Byte-Order-Mark entfernt"},
        DamageCase{"ByteOrderMarkAndUtf8", ListKind::OrgLongNames, "\xef\xbb\xbf" "K\xc3\xb6ln\r\n",
                   {FindingKind::ByteOrderMark, FindingKind::Utf8Text}, {0}, "EF BB BF", "K\xf6ln\r\n", false,
                   "von UTF-8 in Codepage 1252"},
        DamageCase{"Utf16LittleEndian", ListKind::Places, std::string("\xff\xfeK\0\xf6\0l\0n\0\r\0\n\0B\0", 16),
                   {FindingKind::Utf16Text}, {}, "UTF-16", "K\xf6ln\r\nB", false, "von UTF-16"},
        DamageCase{"Utf16BigEndian", ListKind::Police, std::string("\xfe\xff\0K\0\n\x20\xac", 8),
                   {FindingKind::Utf16Text}, {}, "UTF-16", "K\r\n\x80", false, "von UTF-16"},
        // A line feed inside a CR LF file: turning it into a line end would
        // move every later name onto the next code.
        DamageCase{"LineFeedInLine", ListKind::Places, "Bonn\r\nK\xf6ln\nEssen\r\nAachen\r\n",
                   {FindingKind::LineFeedInLine}, {1}, "Zeile 2 (Code 01)", "", true, "nicht automatisch reparierbar"},
        DamageCase{"NulBytes", ListKind::OrgShortNames, std::string("FW\r\nD\0RK\r\n", 10), {FindingKind::NulBytes}, {1},
                   "NUL-Bytes", "", true, "nicht automatisch reparierbar"},
        // The repair changes what it can and tells what is left.
        DamageCase{"Utf8WithLineFeedInLine", ListKind::Places, "K\xc3\xb6ln\r\nA\nB\r\n",
                   {FindingKind::Utf8Text, FindingKind::LineFeedInLine}, {0}, "UTF-8", "K\xf6ln\r\nA\nB\r\n", true,
                   "nicht automatisch"},
        DamageCase{"CharacterOutsideTheCodePage", ListKind::Places, "K\xc3\xb6ln\nOhm \xce\xa9\n",
                   {FindingKind::Utf8Text, FindingKind::NotInCodePage, FindingKind::LineFeedsOnly}, {0, 1}, "UTF-8", "",
                   true, "Zeile 2 (Code 01) enth\xc3\xa4lt \xe2\x80\x9e\xce\xa9\xe2\x80\x9c (U+03A9)"},
        // Characters code page 1252 lacks are named with their lines, and
        // where to replace them.
        DamageCase{"WroclawAndOmega", ListKind::Places, "Bonn\nWroc\xc5\x82" "aw\n\xce\xa9-Leitstelle\n",
                   {FindingKind::Utf8Text, FindingKind::NotInCodePage, FindingKind::LineFeedsOnly}, {1, 2},
                   "ist in UTF-8 gespeichert", "", true,
                   "Fenster \xe2\x80\x9eReferenzlisten\xe2\x80\x9c"},
        // One line typed as UTF-8 into a code page 1252 list: found, and
        // repaired alone.
        DamageCase{"MixedEncodings", ListKind::Places, "M\xfcnster\r\nX\xc3\xa4nten\r\n", {FindingKind::Utf8Text}, {1},
                   "Codepage 1252 gespeichert, aber Zeile 2 (Code 01) ist in UTF-8 geschrieben", "M\xfcnster\r\nX\xe4nten\r\n",
                   false, "Zeile 2 (Code 01) von UTF-8 in Codepage 1252 umgewandelt"},
        // Lines appended with LF alone after the last CR LF.
        DamageCase{"LinesAppendedWithLineFeeds", ListKind::Places, "A\r\nB\nC\n", {FindingKind::LineFeedAtEnd}, {1, 2},
                   "das Programm liest sie mit Zeile 2 (Code 01) als eine Zeile", "A\r\nB\r\nC\r\n", false,
                   "Zeilenenden LF in CR LF umgewandelt in Zeile 2 (Code 01) und Zeile 3 (Code 02)"},
        DamageCase{"EntryWithoutType", ListKind::VehicleBlocks, "; Bl\xf6" "cke\r\n10 1x\r\n",
                   {FindingKind::EntryWithoutType}, {1}, "brechen mit der Meldung", "", true, "nicht automatisch"},
        DamageCase{"CommentTakenAsEntry", ListKind::VehicleBlocks, "12 Fahrzeuge\r\n12 33\r\n",
                   {FindingKind::EntryWithoutType}, {0}, "derzeit von Zeile 2 \xc3\xbc" "berdeckt", "", true, "nicht automatisch"},
        DamageCase{"EntryWithTrailingBlank", ListKind::VehicleBlocks, "10 11 \r\n", {FindingKind::EntryTooLong}, {0},
                   "am Ende stehen Leerzeichen", "", true, "nicht automatisch"},
        DamageCase{"EntryTooLong", ListKind::VehicleBlocks, "[2]\r\n0A 12 LF\r\n", {FindingKind::EntryTooLong}, {1},
                   "brechen mit der Meldung \xe2\x80\x9e'L' ist kein g\xc3\xbcltiger Integerwert\xe2\x80\x9c", "", true,
                   "nicht automatisch"}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(ListCheck, SoundListsHaveNoFindings)
{
    for (const auto& info : ReferenceLists()) {
        SCOPED_TRACE(info.fileName);
        std::string bytes = "; Bl\xf6" "cke\r\n10 11\r\n\r\n[2]\r\n11 12\r\n";
        if (info.codes > 0)
            bytes = NumberedLines("K\xf6ln ", info.codes);
        EXPECT_TRUE(CheckListBytes(info.kind, bytes).empty()) << AllText(CheckListBytes(info.kind, bytes));
        EXPECT_FALSE(PlanListRepair(info.kind, bytes).changed);
        // An empty list is sound; an empty pol.fms earns a note.
        EXPECT_TRUE(DamageKinds(CheckListBytes(info.kind, "")).empty());
    }
    // An old Mac file (CR alone) and a last line without line end read right.
    EXPECT_TRUE(CheckListBytes(ListKind::Places, "A\rB\rC").empty());
    // Code page characters that are no valid UTF-8 are no UTF-8 text.
    EXPECT_TRUE(CheckListBytes(ListKind::Places, "M\xfcnster\r\n\xc3\r\n").empty());
}

// No dead end: the check names each character and its line, and the advice
// says where the list can be edited.
TEST(ListCheck, CharactersTheCodePageLacksAreNamedWithWhereToReplaceThem)
{
    const std::string bytes = "Bonn\nWroc\xc5\x82" "aw\n\xce\xa9-Leitstelle\n";
    const auto findings = CheckListBytes(ListKind::Places, bytes);
    const auto outside = std::find_if(findings.begin(), findings.end(),
                                      [](const ListFinding& f) { return f.kind == FindingKind::NotInCodePage; });
    ASSERT_NE(outside, findings.end()) << AllText(findings);
    EXPECT_NE(outside->message.find("Zeile 2 (Code 01) \xe2\x80\x9e\xc5\x82\xe2\x80\x9c (U+0142); Zeile 3 (Code 02) "
                                    "\xe2\x80\x9e\xce\xa9\xe2\x80\x9c (U+03A9)"),
              std::string::npos) << outside->message;
    const std::string cli = RepairAdvice(ListKind::Places, bytes, AdviceFor::CommandLine);
    EXPECT_NE(cli.find("fmsconv lists show orte > orte.csv"), std::string::npos) << cli;
    EXPECT_EQ(cli.find("lists repair"), std::string::npos) << "the repair cannot mend it: " << cli;
    EXPECT_NE(RepairAdvice(ListKind::Places, bytes, AdviceFor::Window).find("F12"), std::string::npos);
    // Inside the lists window the advice points at its tables, not at the window.
    const std::string here = RepairAdvice(ListKind::Places, bytes, AdviceFor::ListsWindow);
    EXPECT_NE(here.find("markierten Zeilen hier"), std::string::npos) << here;
    EXPECT_EQ(here.find("F12"), std::string::npos) << here;
    EXPECT_EQ(here.find("Referenzlisten"), std::string::npos) << here;
    // A list the repair mends is sent to it.
    EXPECT_EQ(RepairAdvice(ListKind::Places, "K\xc3\xb6ln\r\n", AdviceFor::CommandLine), "Reparatur: fmsconv lists repair.");
}

TEST(ListCheck, NotesTellWhatIsNeverReadOrWhichEntryIsInForce)
{
    std::string orte;
    for (int i = 0; i < 102; ++i)
        orte += "O" + std::to_string(i) + "\r\n";
    auto f = CheckListBytes(ListKind::Places, orte);
    ASSERT_EQ(NoteKinds(f), Kinds{FindingKind::SurplusLines});
    EXPECT_EQ(f[0].lines, (std::vector<size_t>{100, 101}));
    EXPECT_NE(f[0].message.find("Zeile 101 bis 102"), std::string::npos) << f[0].message;

    f = CheckListBytes(ListKind::Police, "A\r\nB\r\nC\r\n");
    ASSERT_EQ(NoteKinds(f), Kinds{FindingKind::ShortPoliceList});
    EXPECT_NE(f[0].message.find("die Codes 03 bis 99 bekommen die letzte Zeile"), std::string::npos) << f[0].message;

    // Two entries in one group, and one block in both groups: the last line
    // of the file is in force.
    f = CheckListBytes(ListKind::VehicleBlocks, "13 19\r\n11 11\r\n13 20\r\n[2]\r\n11 12\r\n");
    ASSERT_EQ(NoteKinds(f), (Kinds{FindingKind::RepeatedEntry, FindingKind::RepeatedEntry}));
    EXPECT_TRUE(DamageKinds(f).empty());
    const std::string text = AllText(f);
    EXPECT_NE(text.find("Block 11 steht in beiden Gruppen (Zeile 2 und Zeile 5): es gilt die letzte, Zeile 5 "),
              std::string::npos) << text;
    EXPECT_NE(text.find("immer die Fahrzeugnummern 5\xe2\x80\x93" "8"), std::string::npos) << text;
    EXPECT_NE(text.find("Block 13 steht zweimal in der Gruppe der Fahrzeugnummern 1\xe2\x80\x93" "4 (Zeile 1 und Zeile 3): "
                        "es gilt die letzte, Zeile 3"),
              std::string::npos) << text;
    EXPECT_EQ(f[1].lineNotes, (std::vector<std::string>{"\xc3\xbc" "berdeckt von Zeile 3", "gilt"}));

    // Lines for blocks the program knows itself are never looked up: however
    // they read and however often they stand, a note each and nothing more.
    f = CheckListBytes(ListKind::VehicleBlocks, "05 xx\r\n05 11\r\n10 11\r\n[2]\r\n83 1\r\n");
    EXPECT_TRUE(DamageKinds(f).empty()) << AllText(f);
    ASSERT_EQ(NoteKinds(f), (Kinds{FindingKind::BuiltInBlock, FindingKind::BuiltInBlock, FindingKind::BuiltInBlock}));
    EXPECT_EQ(f[2].lines, std::vector<size_t>{4});
    EXPECT_NE(f[0].message.find("Zeile 1 \xe2\x80\x9e" "05 xx\xe2\x80\x9c gilt f\xc3\xbcr Block 05, den das Programm "
                                "selbst kennt: die Zeile wird nie gelesen."),
              std::string::npos) << f[0].message;

    f = CheckListBytes(ListKind::VehicleBlocks, "[2] \r\n10 11\r\n");
    EXPECT_EQ(NoteKinds(f), Kinds{FindingKind::MarkerLookalike});
    // A block in lower case matches only codes that write it so.
    f = CheckListBytes(ListKind::VehicleBlocks, "1c 62\r\n1F 64\r\n");
    ASSERT_EQ(NoteKinds(f), Kinds{FindingKind::LowerCaseBlock});
    EXPECT_EQ(f[0].lines, std::vector<size_t>{0});
    EXPECT_NE(f[0].message.find("passt nur auf Codes, die ihn ebenso schreiben (\xe2\x80\xa6-1c). Decoder und Codedateien "
                                "schreiben Gro\xc3\x9f" "buchstaben (\xe2\x80\xa6-1C)"),
              std::string::npos) << f[0].message;
    f = CheckListBytes(ListKind::Places, "A\r\n\x1a" "B\r\n");
    EXPECT_EQ(NoteKinds(f), Kinds{FindingKind::TextAfterEnd});
    EXPECT_TRUE(CheckListBytes(ListKind::Places, "A\r\n\x1a\r\n").empty()); // an old end-of-file mark
}

// The checker's word on a damaged kfz1.fms entry is what the conversion does.
TEST(ListCheck, KfzEffectIsWhatTheConversionDoes)
{
    TempDir dir;
    WriteReferenceFiles(dir, "10 1x\r\n0A 12 \r\n[2]\r\n1B 12 LF\r\n1C 12 2x\r\n");
    const auto findings = CheckListBytes(ListKind::VehicleBlocks, ReadFile(dir / "kfz1.fms"));
    ASSERT_EQ(DamageKinds(findings), (Kinds{FindingKind::EntryWithoutType, FindingKind::EntryTooLong,
                                           FindingKind::EntryTooLong, FindingKind::EntryTooLong}));
    const char* const codes[] = {"6-9 05-09-10", "6-9 05-09-0A", "6-9 05-09-1B"};
    for (size_t i = 0; i < 3; ++i) {
        const std::string message = ErrorOf([&] { ConvertFmsCode(codes[i], ConversionOptions{}, dir.dir()); });
        EXPECT_NE(findings[i].message.find("\xe2\x80\x9e" + message + "\xe2\x80\x9c"), std::string::npos)
            << findings[i].message << " / " << message;
    }
    // Character 7 happens to be the right group: the line reads, by chance.
    EXPECT_NE(findings[3].message.find("zuf\xc3\xa4llig richtig"), std::string::npos) << findings[3].message;
    EXPECT_EQ(ConvertFmsCode("6-9 05-09-1C", ConversionOptions{}, dir.dir()), "ORG6 ORT5 02/12/06");
}

TEST(ListCheck, DamagedListsNameEachListOnceWithItsSummaries)
{
    TempDir dir;
    WriteReferenceFiles(dir, "10 1x\r\n11 1y\r\n");
    WriteFile(dir / "orte.fms", "K\xc3\xb6ln\nBonn\n");
    std::filesystem::remove(dir / "pol.fms");
    const auto findings = CheckLists(dir.dir());
    const auto damaged = DamagedLists(findings);
    ASSERT_EQ(damaged.size(), 3u);
    EXPECT_EQ(DamagedListText(damaged[0]), "orte.fms: UTF-8 statt Codepage 1252; Zeilenenden nur LF statt CR LF");
    EXPECT_EQ(DamagedListText(damaged[1]), "pol.fms: fehlt");
    EXPECT_EQ(DamagedListText(damaged[2]), "kfz1.fms: unlesbare Eintr\xc3\xa4ge in Zeile 1 und Zeile 2");
    // A missing pol.fms is damage told as what it does; a missing required
    // list is damage, but not of its content (the start check tells it).
    EXPECT_NE(AllText(findings).find("pol.fms: fehlt: Polizeicodes brechen mit \xe2\x80\x9e" "Datei nicht gefunden"),
              std::string::npos) << AllText(findings);
    std::filesystem::remove(dir / "hiorgk.fms");
    const auto without = CheckLists(dir.dir());
    const auto missing = std::find_if(without.begin(), without.end(),
                                      [](const ListFinding& f) { return f.kind == FindingKind::Missing && f.list == ListKind::OrgShortNames; });
    ASSERT_NE(missing, without.end());
    EXPECT_TRUE(missing->damage);
    EXPECT_FALSE(IsContentDamage(*missing));
}

TEST(ListRepair, RefusesBrokenUtf16AndLeavesTextAfterCtrlZAsItStood)
{
    EXPECT_FALSE(PlanListRepair(ListKind::Places, std::string("\xff\xfeK\0\x3d", 5)).refusal.empty());
    EXPECT_FALSE(PlanListRepair(ListKind::Places, std::string("\xff\xfe\x00\xd8" "a\0", 6)).refusal.empty());
    // Only the part that is read changes.
    const ListRepair r = PlanListRepair(ListKind::Places, "K\xc3\xb6ln\nB\n\x1a" "\xc3\xb6\n");
    EXPECT_EQ(Printable(r.bytes), Printable("K\xf6ln\r\nB\r\n\x1a\xc3\xb6\n"));
}

TEST(ListRepair, WritesTheBackupAndReplacesOnlyDamagedLists)
{
    TempDir dir;
    WriteReferenceFiles(dir);
    const std::string damaged = "K\xc3\xb6ln\nBonn\n";
    const std::string refused = "\xce\xa9\n";
    WriteFile(dir / "orte.fms", damaged);
    WriteFile(dir / "hiorgl.fms", refused);
    WriteFile(dir / "orte.fms.bak", "eine alte Sicherung");
    const auto dated = [&](const char* name) { return ListBackups((dir / name).string()); };

    const auto dry = RepairLists(dir.dir(), false);
    ASSERT_EQ(dry.size(), 2u);
    EXPECT_EQ(ReadFile(dir / "orte.fms"), damaged);
    EXPECT_NE(RepairReport(dry, true)[0].find("orte.fms: w\xc3\xbcrde repariert"), std::string::npos);

    const auto done = RepairLists(dir.dir());
    EXPECT_EQ(ReadFile(dir / "orte.fms"), kSound);
    ASSERT_EQ(dated("orte.fms").size(), 1u);
    EXPECT_EQ(ReadFile(dated("orte.fms")[0]), damaged);
    EXPECT_EQ(ReadFile(dir / "orte.fms.bak"), "eine alte Sicherung"); // an old backup is no dated one: left alone
    EXPECT_EQ(ReadFile(dir / "hiorgl.fms"), refused);
    EXPECT_TRUE(dated("hiorgl.fms").empty());
    EXPECT_TRUE(dated("rufname.fms").empty());
    EXPECT_FALSE(RepairLeftListsSound(done));
    const auto report = RepairReport(done);
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0], "orte.fms: repariert (von UTF-8 in Codepage 1252 umgewandelt; Zeilenenden LF in CR LF "
                         "umgewandelt). Die alte Datei liegt daneben als "
                             + std::filesystem::path(dated("orte.fms")[0]).filename().string() + ".");
    EXPECT_EQ(report[1].rfind("hiorgl.fms: nicht ge\xc3\xa4ndert: Zeile 1 (Code 0) enth\xc3\xa4lt \xe2\x80\x9e\xce\xa9", 0), 0u)
        << report[1];
    // A second run finds nothing left to do but the refused list.
    EXPECT_EQ(RepairLists(dir.dir()).size(), 1u);
}

} // namespace
} // namespace vorlux::test
