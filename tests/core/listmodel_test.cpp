// The model of the reference lists: the lines as the user means them, the
// list source the conversion reads (the same names and errors from memory as
// from the folder), the name rule, and the edited list set (edits, undo and
// redo, the save with its dated backups, a list changed on disk).
#include "common/cp1252.h"
#include "convert/convert.h"
#include "fixture.h"
#include "printable.h"
#include "refdata/listset.h"
#include "refdata/listsource.h"
#include "refdata/listtext.h"
#include "refdata/namerule.h"
#include "refdata/refdata.h"
#include "refdata/vehicleentry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vorlux::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Tests the reference-list model through four groups of public calls, each checked against bytes
// written into a temporary folder. ReadMeantText splits raw list bytes into lines with a per-line
// UTF-8 flag and LF-end flag, and JoinMeantLines must rebuild a sound list from them byte for
// byte. FolderListSource and MemoryListSource are fed identical bytes and must agree on every
// lookup and on conversions, errors included. CheckName's refusals, trimming and mis-read repair
// are probed directly. ListSet is driven through edits, undo and redo, saves with backups and disk
// changes, with each test loading the set only after its files are written; Texts reduces a
// MeantText to its line strings so whole results compare as vectors.
Lines Texts(const MeantText& meant)
{
    Lines lines;
    for (const MeantLine& l : meant.lines)
        lines.push_back(l.text);
    return lines;
}

// ---- The lines as meant ---------------------------------------------------

struct MeantCase {
    const char* name;
    std::string bytes;
    // Expected line texts, compared in full, so a wrong line count fails here even when the flag
    // loops below stop early.
    Lines lines;             // UTF-8
    // Only the first min(lines read, utf8.size()) entries are checked; lfEnd is indexed with the
    // same bound, so it must be at least as long as utf8.
    std::vector<bool> utf8;  // per line
    std::vector<bool> lfEnd; // per line
};

// Lets gtest show a failing case by its name instead of dumping its raw bytes.
void PrintTo(const MeantCase& c, std::ostream* os)
{
    *os << c.name;
}

class MeantReading : public ::testing::TestWithParam<MeantCase> {};

TEST_P(MeantReading, TellsEncodingAndLineEndsPerLine)
{
    const MeantCase& c = GetParam();
    const MeantText meant = ReadMeantText(c.bytes);
    EXPECT_EQ(Texts(meant), c.lines);
    // The texts were already compared whole, so the flags are checked only where both sides have a
    // line.
    for (size_t i = 0; i < meant.lines.size() && i < c.utf8.size(); ++i) {
        EXPECT_EQ(meant.lines[i].utf8, c.utf8[i]) << "line " << i;
        EXPECT_EQ(meant.lines[i].lineFeedEnd, c.lfEnd[i]) << "line " << i;
    }
}

// The lambda names each instantiated test after the case's name field, which must therefore be a
// valid, unique identifier.
INSTANTIATE_TEST_SUITE_P(
    Table, MeantReading,
    ::testing::Values(
        MeantCase{"CodePage", "K\xf6ln\r\nBonn", {"K\xc3\xb6ln", "Bonn"}, {false, false}, {false, false}},
        MeantCase{"Utf8", "K\xc3\xb6ln\r\nBonn\r\n", {"K\xc3\xb6ln", "Bonn"}, {true, false}, {false, false}},
        // One line typed as UTF-8 into a code page 1252 list.
        MeantCase{"MixedPerLine", "M\xfcnster\r\nX\xc3\xa4nten\r\n", {"M\xc3\xbcnster", "X\xc3\xa4nten"}, {false, true}, {false, false}},
        MeantCase{"LineFeedsOnly", "A\nB\n", {"A", "B"}, {false, false}, {false, false}},
        // Lines appended after the last CR LF by an editor that writes LF.
        MeantCase{"AppendedWithLineFeeds", "A\r\nB\nC\n", {"A", "B", "C"}, {false, false, false}, {false, true, true}},
        MeantCase{"AppendedLastWithoutEnd", "A\r\nB\nC", {"A", "B", "C"}, {false, false, false}, {false, true, false}},
        // An LF inside an earlier line stays in it: every later code keeps its line.
        MeantCase{"LineFeedInside", "A\nB\r\nC\r\n", {"A\nB", "C"}, {false, false}, {false, false}},
        MeantCase{"ByteOrderMark", "\xef\xbb\xbf" "Bonn\r\n", {"Bonn"}, {false}, {false}},
        MeantCase{"Utf16", std::string("\xff\xfeK\0\xf6\0\r\0\n\0\x3a\x04", 12), {"K\xc3\xb6", "\xd0\xba"}, {false, false}, {false, false}},
        MeantCase{"CtrlZEndsIt", "A\r\n\x1a" "B\r\n", {"A"}, {false}, {false}}),
    [](const ::testing::TestParamInfo<MeantCase>& info) { return std::string(info.param.name); });

TEST(MeantReading, WritingTheMeantLinesKeepsASoundListByteForByte)
{
    // Three sound lists: one with an empty line and text behind a Ctrl-Z, one whose last line has
    // no CR LF, and one made only of bytes code page 1252 leaves undefined.
    for (const std::string& bytes : {std::string("K\xf6ln\r\n\r\nBonn\r\n\x1a alt"), std::string("A\r\nB"),
                                    std::string("\x81\x8d\x8f\x90\x9d\r\n")}) {
        const MeantText meant = ReadMeantText(bytes);
        // rest and lastLineEnded carry what follows the Ctrl-Z and whether the final line was
        // terminated; without them those two lists could not come back identical.
        EXPECT_EQ(Printable(JoinMeantLines(Texts(meant), meant.rest, meant.lastLineEnded)), Printable(bytes));
    }
}

// ---- The list source --------------------------------------------------------

// Every lookup, from the folder and from memory, on the same bytes: the same
// text or the same error.
TEST(ListSource, MemoryGivesWhatTheFolderGives)
{
    // The bytes cover a trailing blank, empty lines, lists shorter than the codes asked for,
    // LF-only ends, a lower-case block, a group heading, a block named twice, a line without a
    // type and an entry behind a Ctrl-Z.
    const std::vector<std::pair<ListKind, std::string>> files = {
        {ListKind::Places, NumberedLines("ORT", 12) + "Ort mit Blank \r\n"},
        {ListKind::Police, "A\r\nB\r\n\r\n"},
        {ListKind::OrgCallNames, NumberedLines("ORG", 18)},
        {ListKind::OrgShortNames, "a\nb\nc\n"},
        {ListKind::VehicleBlocks, "10 11\r\n0a 12\r\n[2]\r\n10 12\r\n1\r\n\x1a" "10 99\r\n"},
    };
    TempDir dir;
    // No hiorgl.fms is written, so both sources also meet the long-name table without a file.
    MemoryListSource memory(dir.dir());
    // Each list reaches the folder and the memory source as the same bytes, so any difference
    // below comes from the sources themselves.
    for (const auto& [kind, bytes] : files) {
        WriteFile(dir / InfoOf(kind).fileName, bytes);
        memory.SetList(kind, bytes);
    }
    const std::string dataDir = dir.dir();
    const FolderListSource folder(dataDir);
    // An Error on either side becomes text with its message and path, so a failure matches only a
    // failure with the same message and path, and a text never matches a failure.
    const auto same = [&](const std::function<std::string(const ListSource&)>& lookup, const std::string& what) {
        std::string a;
        std::string b;
        try {
            a = lookup(folder);
        } catch (const Error& e) {
            a = std::string("Fehler: ") + e.what() + " " + e.Path();
        }
        try {
            b = lookup(memory);
        } catch (const Error& e) {
            b = std::string("Fehler: ") + e.what() + " " + e.Path();
        }
        EXPECT_EQ(Printable(b), Printable(a)) << what;
    };
    // Codes 12, 13 and 99 lie past the end of the places list, and all but 0 lie past the three
    // police lines.
    for (const int code : {0, 5, 11, 12, 13, 99}) {
        same([&](const ListSource& s) { return s.Place(code); }, "Place " + std::to_string(code));
        same([&](const ListSource& s) { return s.Police(code); }, "Police " + std::to_string(code));
    }
    // Each code is asked with and without the fire flag in all three organisation tables, one of
    // which has no file here.
    for (const int code : {0, 6, 13, 15}) {
        for (const bool fire : {false, true}) {
            for (const ListKind table : {ListKind::OrgCallNames, ListKind::OrgShortNames, ListKind::OrgLongNames})
                same([&](const ListSource& s) { return s.Organisation(table, code, fire); },
                     "Organisation " + std::to_string(code));
        }
    }
    // Upper and lower case, a one-character block, a block absent from the list and the empty
    // string.
    for (const char* block : {"10", "0a", "0A", "1", "12", ""})
        same([&](const ListSource& s) { return s.VehicleBlock(block); }, std::string("Block ") + block);
    // And the conversion through either.
    for (const char* code : {"6-9 05-09-10", "1-9 05-08-15", "6-9 12-07-0a", "D-9 99-99-10"}) {
        // Each code is converted once with default options and once reading organisation names
        // from the long-name table.
        same([&](const ListSource& s) { return ConvertFmsCode(code, ConversionOptions{}, s); }, code);
        ConversionOptions o;
        o.organisationTable = ListKind::OrgLongNames;
        same([&](const ListSource& s) { return ConvertFmsCode(code, o, s); }, code);
    }
}

// ---- The name rule -----------------------------------------------------------

TEST(NameRule, RefusesLineBreaksAndControlsTrimsBlanksAndNamesWhatTheCodePageLacks)
{
    EXPECT_EQ(CheckName("A\nB").refusal, NameCheck::Refusal::LineBreak);
    EXPECT_EQ(CheckName("A\xe2\x90\xa4" "B").refusal, NameCheck::Refusal::LineBreak); // the picture of an LF
    // The length 3 keeps the NUL inside the string; without it the literal would end after "A".
    EXPECT_EQ(CheckName(std::string("A\0B", 3)).refusal, NameCheck::Refusal::ControlCharacter);
    EXPECT_EQ(CheckName("A\x1a").refusal, NameCheck::Refusal::ControlCharacter);
    // Spaces and a tab at either end are removed; trimmed records that anything was cut.
    const NameCheck blanks = CheckName("  K\xc3\xb6ln \t");
    EXPECT_EQ(blanks.text, "K\xc3\xb6ln");
    EXPECT_TRUE(blanks.trimmed);
    // Characters code page 1252 lacks are reported in order of appearance but do not make the name
    // refused.
    const NameCheck omega = CheckName("Wroc\xc5\x82" "aw \xce\xa9");
    EXPECT_FALSE(omega.Refused());
    EXPECT_EQ(omega.outsideCodePage, (std::vector<char32_t>{U'\u0142', U'\u03a9'}));
    // UTF-8 read as Windows text: "KÃ¶ln", "ÃŸ", "Ã„".
    EXPECT_EQ(CheckName("K\xc3\x83\xc2\xb6ln").meantText, "K\xc3\xb6ln");
    // Each garbled form maps back to one character: "ÃŸ" gives ß and "Ã„" gives Ä.
    EXPECT_EQ(CheckName("Stra\xc3\x83\xc5\xb8" "e").meantText, "Stra\xc3\x9f" "e");
    EXPECT_EQ(CheckName("\xc3\x83\xe2\x80\x9e" "rzte").meantText, "\xc3\x84rzte");
    // meantText stays empty when the text is not a mis-read, whether or not it has umlauts.
    EXPECT_TRUE(CheckName("K\xc3\xb6ln").meantText.empty());
    EXPECT_TRUE(CheckName("Bonn").meantText.empty());
}

// ---- The edited list set -----------------------------------------------------

class ListSetTest : public ::testing::Test {
protected:
    // set_ was built with the folder before any file existed, so Load must come after
    // WriteReferenceFiles to read the fixture.
    void SetUp() override
    {
        WriteReferenceFiles(dir_);
        set_.Load();
    }
    std::string Read(const char* name) const { return ReadFile(dir_ / name); }
    // The file names of a list's backups, oldest first.
    std::vector<std::string> Backups(const char* name) const
    {
        std::vector<std::string> names;
        // ListBackups works from the list's full path; only file names are kept so they compare
        // with names built in the tests.
        for (const std::string& path : ListBackups((dir_ / name).string()))
            names.push_back(FileName(path));
        return names;
    }
    static std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

    TempDir dir_;
    // Declared after dir_ so the folder exists before the set is built from its path.
    ListSet set_{dir_.dir()};
};

TEST_F(ListSetTest, EditsAreUndoneAndRedoneStepByStep)
{
    EXPECT_FALSE(set_.AnyEdited());
    // SetLine returns true only when the text changes; the repeat below returns false and adds no
    // undo step, which is why four undos reach the state as read.
    EXPECT_TRUE(set_.SetLine(ListKind::Places, 5, "K\xc3\xb6ln", "Eingabe"));
    EXPECT_FALSE(set_.SetLine(ListKind::Places, 5, "K\xc3\xb6ln", "Eingabe")) << "nothing changed";
    EXPECT_TRUE(set_.SetLines({{ListKind::OrgCallNames, 15, "Fern"}, {ListKind::OrgShortNames, 15, "FW"}}, "Einf\xc3\xbcgen"));
    // AddEntry returns the index of the new line, which RemoveLine then takes back out.
    const size_t added = set_.AddEntry("1C", "62", 1);
    EXPECT_EQ(set_.Lines(ListKind::VehicleBlocks)[added], "1C 62");
    EXPECT_TRUE(set_.RemoveLine(added));
    // The vehicle list is absent because adding and removing the entry left it as read.
    EXPECT_EQ(set_.EditedLists(), (std::vector<ListKind>{ListKind::Places, ListKind::OrgCallNames, ListKind::OrgShortNames}));

    // UndoText gives the label of the step Undo would revert next, here the removal.
    EXPECT_EQ(set_.UndoText(), "Eintrag entfernen");
    set_.Undo();
    EXPECT_EQ(set_.Lines(ListKind::VehicleBlocks)[added], "1C 62");
    set_.Undo();
    EXPECT_FALSE(set_.Edited(ListKind::VehicleBlocks)) << "back as read";
    // Undo returns the lists the reverted step touched, here both halves of the SetLines pair.
    EXPECT_EQ(set_.Undo(), (std::vector<ListKind>{ListKind::OrgCallNames, ListKind::OrgShortNames}));
    EXPECT_EQ(set_.Text(ListKind::OrgShortNames, 15), "KURZ15");
    set_.Undo();
    EXPECT_FALSE(set_.AnyEdited());
    EXPECT_FALSE(set_.CanUndo());
    set_.Redo();
    EXPECT_EQ(set_.Text(ListKind::Places, 5), "K\xc3\xb6ln");
    // A new edit drops what could be redone.
    set_.SetLine(ListKind::Places, 6, "Bonn", "Eingabe");
    EXPECT_FALSE(set_.CanRedo());
}

TEST_F(ListSetTest, ATableReachesALineBeyondItsEndAndPoliceCodesKeepTheLastLine)
{
    WriteFile(dir_ / "orte.fms", "A\r\nB\r\n");
    WriteFile(dir_ / "pol.fms", "P0\r\nP1\r\n");
    set_.Load();
    set_.SetLine(ListKind::Places, 4, "E", "Eingabe");
    set_.SetLine(ListKind::Police, 4, "P4", "Eingabe");
    EXPECT_EQ(Printable(set_.SavedBytes(ListKind::Places)), Printable("A\r\nB\r\n\r\n\r\nE\r\n"));
    // Codes 02 and 03 read "P1" before and after.
    EXPECT_EQ(Printable(set_.SavedBytes(ListKind::Police)), Printable("P0\r\nP1\r\nP1\r\nP1\r\nP4\r\n"));
}

TEST_F(ListSetTest, VehicleEntriesGoIntoTheirGroupNeverBetweenTheHeadingLines)
{
    // kFixtureKfz: heading, 10 11, 0A 12, 27 46, [2], 11 13, 27 47.
    EXPECT_EQ(set_.AddEntry("1C", "62", 1), 4u);                 // after 27 46
    EXPECT_EQ(set_.AddEntry("1D", "63", 2), 8u);                 // after 27 47, the last line
    // The fourth argument chooses a line and the entry goes right below it: 10 11 sits at 1, so 1E
    // 64 lands at 2 and pushes the rest down.
    EXPECT_EQ(set_.AddEntry("1E", "64", 1, 1), 2u);              // below the entry chosen
    // With the heading chosen the entry goes after group 1's last entry: heading, 10 11, 1E 64, 0A
    // 12, 27 46, 1C 62 puts 1F 65 at 6, before [2].
    EXPECT_EQ(set_.AddEntry("1F", "65", 1, 0), 6u);              // the heading chosen: after the group's last entry
    const size_t moved = set_.MoveEntry(1);                       // 10 11 into the group 5-8
    EXPECT_EQ(set_.Lines(ListKind::VehicleBlocks)[moved], "10 11");
    EXPECT_EQ(GroupOfLine(set_.Lines(ListKind::VehicleBlocks), moved), 2);
    EXPECT_EQ(set_.Lines(ListKind::VehicleBlocks),
              (Lines{"; Fahrzeugbloecke", "1E 64", "0A 12", "27 46", "1C 62", "1F 65", "[2]", "11 13", "27 47", "1D 63", "10 11"}));
    // A list without "[2]" gets it for an entry of the group 5-8.
    WriteFile(dir_ / "kfz1.fms", "; nur Gruppe 1\r\n10 11\r\n");
    // Load rereads the folder, dropping the earlier in-memory lines.
    set_.Load();
    set_.AddEntry("1C", "62", 2);
    // Without [2] the heading is appended after the last line, then the entry below it.
    EXPECT_EQ(set_.Lines(ListKind::VehicleBlocks), (Lines{"; nur Gruppe 1", "10 11", "[2]", "1C 62"}));
    // The entry's separator and what stands behind an unchanged entry stay.
    WriteFile(dir_ / "kfz1.fms", "10;11 alt\r\n");
    set_.Load();
    // Same block and type: false, and the line keeps its ";" and trailing " alt".
    EXPECT_FALSE(set_.SetEntry(0, "10", "11"));
    // A changed entry keeps the ";" separator but loses what stood behind the type.
    set_.SetEntry(0, "10", "12");
    EXPECT_EQ(set_.Lines(ListKind::VehicleBlocks), Lines{"10;12"});
}

// A whole kfz1.fms line typed: an entry's block is taken in upper case, as
// the lookup compares it with the codes; other lines stay as typed.
TEST(VehicleEntryLine, ATypedEntryLineGetsItsBlockInUpperCase)
{
    const struct {
        const char* typed;
        const char* taken;
        bool upperCased;
    } cases[] = {
        {"1c 62", "1C 62", true},   {"ab 11", "AB 11", true},   {"fF", "FF", true},
        {"1C 62", "1C 62", false},  {"1c", "1C", true},         {"; ab hier Blöcke", "; ab hier Blöcke", false},
        {"[2]", "[2]", false},      {"xc 62", "xc 62", false},  {"c", "c", false},
        {"1c 6a", "1C 6a", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starts opposite to the expected value so the check proves the function wrote the flag
        // either way.
        bool upperCased = !c.upperCased;
        EXPECT_EQ(WithUpperCaseBlock(c.typed, &upperCased), c.taken);
        EXPECT_EQ(upperCased, c.upperCased);
    }
}

TEST_F(ListSetTest, SaveWritesCodePage1252WithCrLfAndADatedBackupPerWrite)
{
    // LF-only ends make the list count as damaged.
    WriteFile(dir_ / "orte.fms", "ORT0\nORT1\nORT2\nORT3\n"); // LF line ends: damaged
    set_.Load();
    // Read after Load but before Save, as the backup must hold the file as it stood before the
    // write.
    const std::string damaged = Read("orte.fms");
    set_.SetLine(ListKind::Places, 1, "D\xc3\xbcren", "Eingabe");
    WrittenList first = set_.Save(ListKind::Places);
    // Saved as code page 1252 with CR LF on every line, the LF ends repaired.
    EXPECT_EQ(Printable(Read("orte.fms")), Printable("ORT0\r\nD\xfcren\r\nORT2\r\nORT3\r\n"));
    ASSERT_EQ(Backups("orte.fms").size(), 1u);
    EXPECT_EQ(FileName(first.backup), Backups("orte.fms").back());
    EXPECT_EQ(ReadFile(first.backup), damaged);
    const std::string name = FileName(first.backup);
    // The backup name must be as long as a dated sample name and start "orte.fms.2" and end
    // ".bak".
    EXPECT_TRUE(name.size() == std::string("orte.fms.20261217-1632.bak").size() && name.starts_with("orte.fms.2")
                && name.ends_with(".bak")) << name;
    // A save clears the list's edited state.
    EXPECT_FALSE(set_.Edited(ListKind::Places));

    // A second write in the same minute keeps the first backup.
    set_.SetLine(ListKind::Places, 2, "Essen", "Eingabe");
    // The file as the first save left it, the content the second backup must hold.
    const std::string saved = Read("orte.fms");
    const WrittenList second = set_.Save(ListKind::Places);
    // Both saves fall in the same minute yet give two backups, so the second did not overwrite the
    // first.
    ASSERT_EQ(Backups("orte.fms").size(), 2u);
    EXPECT_EQ(ReadFile(first.backup), damaged);
    EXPECT_EQ(ReadFile(second.backup), saved);
    EXPECT_EQ(FileName(second.backup), Backups("orte.fms").back());
}

TEST_F(ListSetTest, OnlyTheNewestBackupsStayAndOtherFilesAreLeftAlone)
{
    // Twelve older dated backups, days 01 to 12, so the new save makes thirteen.
    for (int day = 1; day <= 12; ++day) {
        char name[64];
        std::snprintf(name, sizeof name, "orte.fms.202001%02d-0900.bak", day);
        WriteFile(dir_ / name, "alt");
    }
    WriteFile(dir_ / "orte.fms.bak", "von fr\xfchher");
    WriteFile(dir_ / "orte.fms.kopie.bak", "eigene");
    set_.SetLine(ListKind::Places, 1, "Neu", "Eingabe");
    const WrittenList written = set_.Save(ListKind::Places);
    const auto backups = Backups("orte.fms");
    // The oldest left is day 04: days 04 to 12 plus the new one make ten, so kKeptBackups is 10
    // and days 01 to 03 were deleted.
    ASSERT_EQ(backups.size(), kKeptBackups);
    EXPECT_EQ(backups.back(), FileName(written.backup));
    EXPECT_EQ(backups.front(), "orte.fms.20200104-0900.bak");
    // Neither file has the dated name pattern, so pruning leaves both in place.
    EXPECT_TRUE(fs::exists(dir_ / "orte.fms.bak"));
    EXPECT_TRUE(fs::exists(dir_ / "orte.fms.kopie.bak"));
}

TEST_F(ListSetTest, TellsADiskChangeAndGivesTheEditedListsToTheConversion)
{
    set_.SetLine(ListKind::Places, 5, "Colonia", "Eingabe");
    // An in-memory edit is not a change on disk.
    EXPECT_FALSE(set_.DiskChanged(ListKind::Places));
    // Source() answers from the edited set while the folder path still answers ORT5 from the file.
    EXPECT_EQ(ConvertFmsCode("6-9 05-09-83", ConversionOptions{}, set_.Source()), "ORG6 Colonia 02/85/09");
    EXPECT_EQ(ConvertFmsCode("6-9 05-09-83", ConversionOptions{}, dir_.dir()), "ORG6 ORT5 02/85/09");
    WriteFile(dir_ / "orte.fms", "anders\r\n");
    // Writing the file behind the set's back is what DiskChanged reports.
    EXPECT_TRUE(set_.DiskChanged(ListKind::Places));
    // A missing list fails from memory as from disk, and once created it answers.
    fs::remove(dir_ / "pol.fms");
    // Reloading after the removal marks the police list as missing.
    set_.Load();
    EXPECT_TRUE(set_.Missing(ListKind::Police));
    // The set's source fails with the same text a missing file gives from the folder.
    EXPECT_EQ(ErrorOf([&] { ConvertFmsCode("1-9 05-08-15", ConversionOptions{}, set_.Source()); }), "Datei nicht gefunden");
    set_.Create(ListKind::Police);
    set_.SetLine(ListKind::Police, 5, "Bussard", "Eingabe");
    EXPECT_EQ(ConvertFmsCode("1-9 05-08-15", ConversionOptions{}, set_.Source()), "Bussard 8/15");
    // After Create and one SetLine the police list holds 100 lines.
    EXPECT_EQ(set_.Lines(ListKind::Police).size(), 100u);
    set_.Undo();
    set_.Undo();
    // Two undos revert the SetLine and then the Create, so creation is an undo step of its own.
    EXPECT_TRUE(set_.Missing(ListKind::Police));
}

TEST_F(ListSetTest, CharactersTheCodePageLacksAreFindingsAndSavedAsQuestionMarks)
{
    set_.SetLine(ListKind::Places, 96, "Wroc\xc5\x82" "aw", "Eingabe");
    const auto outside = set_.OutsideCodePage(ListKind::Places);
    ASSERT_EQ(outside.size(), 1u);
    // The finding's line is zero-based, 96, while its message below counts from one as Zeile 97.
    EXPECT_EQ(outside[0].line, 96u);
    ASSERT_FALSE(set_.Findings(ListKind::Places).empty());
    EXPECT_EQ(set_.Findings(ListKind::Places).front().kind, FindingKind::NotInCodePage);
    EXPECT_NE(set_.Findings(ListKind::Places).front().message.find("Zeile 97 (Code 96) \xe2\x80\x9e\xc5\x82\xe2\x80\x9c (U+0142)"),
              std::string::npos) << set_.Findings(ListKind::Places).front().message;
    set_.Save(ListKind::Places);
    // On save the character code page 1252 lacks becomes "?".
    EXPECT_EQ(SplitListText(Read("orte.fms")).lines[96], "Wroc?aw");
}

} // namespace
} // namespace vorlux::test
