// The save: the merge of the right list into a fresh reading of the code file,
// the temporary files, the copy to the target, the third list and the
// same-name refusal.
#include "codefile/boswatch.h"
#include "codefile_fixture.h"
#include "common/platform_file.h"

#include "common/error.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace vorlux::test {
namespace {

using Lines = std::vector<std::string>;

const std::string kN1 = "ORG6 ORT5 02/85/09"; // 6-9 05-09-83
const std::string kN2 = "POL5 8/15";          // 1-9 05-08-15
const std::string kN3 = "ORG9 K\xF6ln 02/85/09"; // 9-9 03-09-83

std::string Join(const Lines& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

class SaveTest : public CodeFileTest {
protected:
    // Saves to <root>/<name> and returns the target's bytes.
    std::string Save(const std::string& name)
    {
        EXPECT_TRUE(session.SaveConverted(PathOf(name), options)) << "the target was written";
        return ReadFile(root / name);
    }
};

TEST_F(SaveTest, WorkedExample)
{
    const auto path = File("quelle.bos", CrLf({
                                             "[Allgemein]",
                                             "[Rufnamen]",
                                             "6-9 05-09-83",
                                             "",
                                             "1-9 05-08-15 1",
                                             "9-9 03-09-83 1RTW Alt",
                                             "[Selektiv]",
                                             "6-9 05-09-84 hinten",
                                         }));
    for (const bool overwrite : {true, false}) {
        SCOPED_TRACE(overwrite ? "overwriteExistingNames on" : "overwriteExistingNames off");
        OpenOk(path);
        display.ClearHistory();
        options.overwriteExistingNames = overwrite;
        const Lines expected = {
            "[Allgemein]",
            "[Rufnamen]",
            "6-9 05-09-83 " + kN1,
            "", // kept where it stood, without taking a name
            "1-9 05-08-15 1 " + kN2,
            overwrite ? "9-9 03-09-83 1 " + kN3 : "9-9 03-09-83 1RTW Alt",
            "[Selektiv]",
            "6-9 05-09-84 hinten",
        };

        EXPECT_EQ(Save("ziel.bos"), Join(expected));
        EXPECT_EQ(ReadFile(DataFile("fmsconv.tmp")), CrLf({"[Rufnamen]", kN1, kN2, kN3}));
        EXPECT_EQ(ReadFile(DataFile("fmsconv2.tmp")), Join(expected));
        EXPECT_EQ(display.ThirdList().Lines(), expected);
        EXPECT_TRUE(display.ThirdList().IsShown());
        EXPECT_TRUE(display.RightList().IsShown());
        EXPECT_EQ(display.StatusHistory(), (Lines{
                                               "Speichere Datei: " + PathOf("ziel.bos"),
                                               "Erzeuge Temporärdatei...",
                                               "Rufnamen werden in Temporärdatei geschrieben...",
                                               "Speichere konvertierte Daten in: ziel.bos",
                                               overwrite ? "Datei \"ziel.bos\" gespeichert."
                                                         : "Datei \"ziel.bos\" gespeichert. 1 vorhandener Rufname beibehalten.",
                                           }));
        EXPECT_TRUE(display.Messages().empty());
        ExpectFlushed();
    }
    // Nothing but the two temporary files and the target was written.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(root.path()))
        ++files;
    EXPECT_EQ(files, 3u); // data/, quelle.bos, ziel.bos
}

// Comments, empty lines and other lines inside the section stay where they
// stood and take no name: each record line gets the name of its own code, the
// one the BOSWatch table gives that code's identifier.
TEST_F(SaveTest, LinesThatAreNoRecordLinesStayInPlaceAndTakeNoName)
{
    OpenOk(File("quelle.bos", CrLf({
                                  "[Rufnamen]",
                                  "; Rettungsdienst",
                                  "6-9 05-09-83",
                                  "",
                                  "kurz",
                                  "[Rufnamen]",
                                  "1-9 05-08-15 1RTW",
                                  "== Trenner ==",
                                  "9-9 03-09-83",
                                  "; Ende",
                                  "[Selektiv]",
                                  "; danach",
                              })));
    display.RightList().SetLines({"[Rufnamen]", "Eins", "Zwei", "Drei"});
    EXPECT_EQ(Save("ziel.bos"), CrLf({
                                    "[Rufnamen]",
                                    "; Rettungsdienst",
                                    "6-9 05-09-83 Eins",
                                    "",
                                    "kurz",
                                    "[Rufnamen]",
                                    "1-9 05-08-15 1 Zwei",
                                    "== Trenner ==",
                                    "9-9 03-09-83 Drei",
                                    "; Ende",
                                    "[Selektiv]",
                                    "; danach",
                                }));
    EXPECT_EQ(MakeBoswatchTable(display.LeftList(), display.RightList()).bytes,
              "fms,description\n69050983,\"Eins\"\n19050815,\"Zwei\"\n99030983,\"Drei\"\n");
}

// The right list as the user left it, and the file it is merged into.
struct EditCase {
    const char* name;
    Lines right; // kUnedited: the list as the open filled it
    bool overwrite;
    Lines expected;
    std::string status; // what the status adds after "gespeichert."
    friend void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }
};

const Lines kBase = {
    "vor",
    "[Rufnamen]",
    "6-9 05-09-83",
    "",
    "1-9 05-08-15 1",
    "9-9 03-09-83 1RTW Alt",
    "[Selektiv]",
    "6-9 05-09-85 hinten",
};

std::vector<EditCase> EditCases()
{
    const Lines unedited = {"[Rufnamen]", kN1, kN2, kN3};
    return {
        {"Unedited", unedited, true,
         {"vor", "[Rufnamen]", "6-9 05-09-83 " + kN1, "", "1-9 05-08-15 1 " + kN2, "9-9 03-09-83 1 " + kN3,
          "[Selektiv]", "6-9 05-09-85 hinten"},
         ""},
        {"KeepExistingName", unedited, false,
         {"vor", "[Rufnamen]", "6-9 05-09-83 " + kN1, "", "1-9 05-08-15 1 " + kN2, "9-9 03-09-83 1RTW Alt",
          "[Selektiv]", "6-9 05-09-85 hinten"},
         " 1 vorhandener Rufname beibehalten."},
        {"EditedNames", {"[Rufnamen]", "Eins", "Zwei", "Drei"}, true,
         {"vor", "[Rufnamen]", "6-9 05-09-83 Eins", "", "1-9 05-08-15 1 Zwei", "9-9 03-09-83 1 Drei", "[Selektiv]",
          "6-9 05-09-85 hinten"},
         ""},
        {"EmptiedName", {"[Rufnamen]", kN1, "", kN3}, true,
         {"vor", "[Rufnamen]", "6-9 05-09-83 " + kN1, "", "1-9 05-08-15 1 ", "9-9 03-09-83 1 " + kN3,
          "[Selektiv]", "6-9 05-09-85 hinten"},
         ""},
        // The list's first line stands for the header line: whatever it
        // holds, the file keeps its own header line.
        {"HeaderEdited", {"[Rufnamen] neu", kN1, kN2, kN3}, true,
         {"vor", "[Rufnamen]", "6-9 05-09-83 " + kN1, "", "1-9 05-08-15 1 " + kN2, "9-9 03-09-83 1 " + kN3,
          "[Selektiv]", "6-9 05-09-85 hinten"},
         " Geänderte Kopfzeile nicht übernommen."},
        {"HeaderDeleted", {kN1, kN2, kN3}, true,
         {"vor", "[Rufnamen]", "6-9 05-09-83 " + kN2, "", "1-9 05-08-15 1 " + kN3, "9-9 03-09-83 1RTW Alt",
          "[Selektiv]", "6-9 05-09-85 hinten"},
         " Geänderte Kopfzeile nicht übernommen."},
        // Once the names are used up the rest is copied, short lines included.
        {"OneNameLeft", {"[Rufnamen]", kN1}, true,
         {"vor", "[Rufnamen]", "6-9 05-09-83 " + kN1, "", "1-9 05-08-15 1", "9-9 03-09-83 1RTW Alt", "[Selektiv]",
          "6-9 05-09-85 hinten"},
         ""},
        {"EmptyList", {}, true,
         {"vor", "[Rufnamen]", "6-9 05-09-83", "", "1-9 05-08-15 1", "9-9 03-09-83 1RTW Alt", "[Selektiv]",
          "6-9 05-09-85 hinten"},
         " Geänderte Kopfzeile nicht übernommen."},
        // Lines added to the list stay inside the section: the end line and
        // everything after it are copied unchanged.
        {"SurplusNamesDropped", {"[Rufnamen]", kN1, kN2, kN3, "dazu", ""}, true,
         {"vor", "[Rufnamen]", "6-9 05-09-83 " + kN1, "", "1-9 05-08-15 1 " + kN2, "9-9 03-09-83 1 " + kN3,
          "[Selektiv]", "6-9 05-09-85 hinten"},
         ""},
    };
}

class SaveEdits : public SaveTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(SaveEdits, MergeTheRightListAsItStands)
{
    const auto& c = GetParam();
    OpenOk(File("quelle.bos", Join(kBase)));
    display.RightList().SetLines(c.right);
    options.overwriteExistingNames = c.overwrite;
    EXPECT_EQ(Save("ziel.bos"), Join(c.expected));
    EXPECT_EQ(ReadFile(DataFile("fmsconv.tmp")), Join(c.right));
    EXPECT_EQ(display.Status(), "Datei \"ziel.bos\" gespeichert." + c.status);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveEdits, ::testing::ValuesIn(EditCases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct LengthCase {
    const char* name;
    std::string line;
    std::string withOverwrite;
    std::string withoutOverwrite;
    friend void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }
};

class SaveLineLengths : public SaveTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(SaveLineLengths, RecordLineKeepsUpToFourteenCharacters)
{
    const auto& c = GetParam();
    const auto path = File("quelle.bos", CrLf({"[Rufnamen]", c.line, "[Selektiv]"}));
    for (const bool overwrite : {true, false}) {
        OpenOk(path);
        options.overwriteExistingNames = overwrite;
        EXPECT_EQ(Save("ziel.bos"), CrLf({"[Rufnamen]", overwrite ? c.withOverwrite : c.withoutOverwrite, "[Selektiv]"}))
            << "overwriteExistingNames " << overwrite;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, SaveLineLengths,
    ::testing::Values(LengthCase{"Eleven", "6-9 05-09-8", "6-9 05-09-8", "6-9 05-09-8"},
                      LengthCase{"Twelve", "6-9 05-09-83", "6-9 05-09-83 " + kN1, "6-9 05-09-83 " + kN1},
                      LengthCase{"Thirteen", "6-9 05-09-83x", "6-9 05-09-83x " + kN1, "6-9 05-09-83x " + kN1},
                      LengthCase{"Fourteen", "6-9 05-09-83xy", "6-9 05-09-83xy " + kN1, "6-9 05-09-83xy " + kN1},
                      LengthCase{"Fifteen", "6-9 05-09-83xyz", "6-9 05-09-83xy " + kN1, "6-9 05-09-83xyz"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveTest, EveryLineEndsWithCrLfAndCtrlZEndsTheCopy)
{
    OpenOk(File("quelle.bos", "vor\r[Rufnamen]\r6-9 05-09-83\r[Selektiv]\rmit\nLF\rletzte\x1a" "weg\r\n"));
    EXPECT_EQ(Save("ziel.bos"), CrLf({"vor", "[Rufnamen]", "6-9 05-09-83 " + kN1, "[Selektiv]", "mit\nLF", "letzte"}));
}

TEST_F(SaveTest, SurplusNamesEndAtTheEndOfTheFile)
{
    OpenOk(File("quelle.bos", "[Rufnamen]\r\n6-9 05-09-83"));
    display.RightList().SetLines({"[Rufnamen]", kN1, "dazu"});
    EXPECT_EQ(Save("ziel.bos"), CrLf({"[Rufnamen]", "6-9 05-09-83 " + kN1}));
}

// The lists show the last section, so its record lines get the names; the
// other sections, header lines included, stay as they were.
TEST_F(SaveTest, MergesIntoTheSectionTheListsShow)
{
    const Lines source = {
        "[Selektiv]", "[Rufnamen]", "6-9 05-09-83", "[Rufnamen]", "6-9 05-09-86", "[Selektiv]", "zwischen",
        "[Rufnamen]", "1-9 05-08-15", "", "6-9 05-09-84 1RTW", "[Selektiv]", "6-9 05-09-85 hinten",
    };
    OpenOk(File("quelle.bos", Join(source)));
    ASSERT_EQ(display.LeftList().Lines(), (Lines{"[Rufnamen]", "1-9 05-08-15", "6-9 05-09-84"}));
    display.RightList().SetLines({"[Rufnamen] B", "X1", "X2"});
    EXPECT_EQ(Save("ziel.bos"), Join({
                                    "[Selektiv]", "[Rufnamen]", "6-9 05-09-83", "[Rufnamen]", "6-9 05-09-86", "[Selektiv]",
                                    "zwischen", "[Rufnamen]", "1-9 05-08-15 X1", "", "6-9 05-09-84 1 X2", "[Selektiv]",
                                    "6-9 05-09-85 hinten",
                                }));
}

// An open that fails inside a section leaves the lists showing that section;
// the save merges into it, not into a later one, and copies the later ones.
struct FailedOpenCase {
    const char* name;
    Lines source;
    std::uint64_t shownSection;
    Lines right;
    Lines expected;
    friend void PrintTo(const FailedOpenCase& c, std::ostream* os) { *os << c.name; }
};

class SaveAfterFailedOpen : public SaveTest, public ::testing::WithParamInterface<FailedOpenCase> {};

TEST_P(SaveAfterFailedOpen, MergesIntoTheSectionTheOpenStoppedIn)
{
    const auto& c = GetParam();
    EXPECT_FALSE(ErrorOf([&] { session.Open(File("quelle.bos", Join(c.source)), options); }).empty());
    EXPECT_EQ(session.ShownSection(), c.shownSection);
    ASSERT_EQ(display.RightList().Lines(), c.right);
    EXPECT_EQ(Save("ziel.bos"), Join(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveAfterFailedOpen,
    ::testing::Values(
        FailedOpenCase{"FirstOfTwo",
                       {"[Rufnamen]", "6-9 05-09-83 A", "6-9 05-0X-83", "[Selektiv]", "[Rufnamen]", "9-9 05-09-83"},
                       1,
                       {"[Rufnamen]", kN1},
                       {"[Rufnamen]", "6-9 05-09-83 A " + kN1, "6-9 05-0X-83", "[Selektiv]", "[Rufnamen]",
                        "9-9 05-09-83"}},
        // A header line inside a section opens no section of its own.
        FailedOpenCase{"SecondOfThree",
                       {"[Rufnamen]", "9-9 03-09-83", "[Rufnamen]", "[Selektiv]", "[Rufnamen]", "6-9 05-09-83",
                        "1-9 05-08-1X", "[Selektiv]", "[Rufnamen]", "1-9 05-08-15"},
                       2,
                       {"[Rufnamen]", kN1},
                       {"[Rufnamen]", "9-9 03-09-83", "[Rufnamen]", "[Selektiv]", "[Rufnamen]", "6-9 05-09-83 " + kN1,
                        "1-9 05-08-1X", "[Selektiv]", "[Rufnamen]", "1-9 05-08-15"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The record lines a section's names go to, counted as the merge counts
// sections (a header line inside a section opens none), up to a limit.
TEST_F(SaveTest, SectionRecordLinesAreThoseTheMergePairs)
{
    const auto path = File("quelle.bos", CrLf({"[Rufnamen]", "6-9 05-09-83 A", "[Rufnamen]", "; Kommentar",
                                              "1-9 05-08-15", "[Selektiv]", "6-9 05-09-84", "[Rufnamen]",
                                              "9-9 03-09-83 1RTW Alt", "", "6-9 05-09-85", "6-9 05-09-86"}));
    const auto records = [&](std::uint64_t section, size_t limit) {
        TextFileReader reader(path);
        return SectionRecordLines(reader, section, limit);
    };
    EXPECT_EQ(records(1, 10), (Lines{"6-9 05-09-83 A", "1-9 05-08-15"}));
    EXPECT_EQ(records(2, 10), (Lines{"9-9 03-09-83 1RTW Alt", "6-9 05-09-85", "6-9 05-09-86"}));
    EXPECT_EQ(records(2, 2), (Lines{"9-9 03-09-83 1RTW Alt", "6-9 05-09-85"}));
    EXPECT_TRUE(records(3, 10).empty());
    EXPECT_TRUE(records(0, 10).empty());
}

TEST_F(SaveTest, ShownSectionFollowsTheOpensThatRefillTheLists)
{
    OpenOk(File("drei.bos", CrLf({"[Rufnamen]", "[Selektiv]", "[Rufnamen]", "[Selektiv]", "[Rufnamen]"})));
    EXPECT_EQ(session.ShownSection(), 3u);
    // Opens that refill nothing leave the lists, and the section, as they were.
    ASSERT_NO_THROW(session.Open(File("ohne.bos", CrLf({"kein Abschnitt"})), options));
    EXPECT_ANY_THROW(session.Open(PathOf("weg.bos"), options));
    EXPECT_EQ(session.ShownSection(), 3u);
    OpenOk(File("eins.bos", CrLf({"[Rufnamen]", "6-9 05-09-83"})));
    EXPECT_EQ(session.ShownSection(), 1u);
}

// A code file opened from the data directory under the name of one of the
// save's temporary files would be overwritten by it: the save is refused
// before anything is written, with a message that names the code file.
class SaveOfTemporaryFile : public SaveTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveOfTemporaryFile, IsRefusedNamingTheCodeFile)
{
    const std::string bytes = CrLf({"[Rufnamen]", "6-9 05-09-83"});
    const auto code = DataFile(GetParam());
    WriteFile(code, bytes);
    OpenOk(code);
    display.ClearHistory();
    const auto target = PathOf("ziel.bos");

    EXPECT_EQ(ErrorOf([&] { session.SaveConverted(target, options); }),
              "Datei " + code + " ist eine Temporärdatei des Programms und kann nicht gespeichert werden");
    EXPECT_EQ(ReadFile(code), bytes);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(std::filesystem::exists(DataFile("fmsconv.tmp")), std::string(GetParam()) == "fmsconv.tmp");
    EXPECT_EQ(std::filesystem::exists(DataFile("fmsconv2.tmp")), std::string(GetParam()) == "fmsconv2.tmp");
}

INSTANTIATE_TEST_SUITE_P(Names, SaveOfTemporaryFile, ::testing::Values("fmsconv.tmp", "fmsconv2.tmp"),
                         [](const auto& info) { return std::string(info.param).substr(0, 8) == "fmsconv2" ? "Merged" : "List"; });

TEST_F(SaveTest, ReadsTheCodeFileAfresh)
{
    const auto path = File("quelle.bos", CrLf({"[Rufnamen]", "6-9 05-09-83"}));
    OpenOk(path);
    // Changed since the open: the present record lines get the names in order.
    WriteFile(path, CrLf({"neu", "[Rufnamen]", "1-9 05-08-15 alt", "6-9 05-09-83 x"}));
    EXPECT_EQ(Save("ziel.bos"), CrLf({"neu", "[Rufnamen]", "1-9 05-08-15 a " + kN1, "6-9 05-09-83 x"}));
    // No header line any more: a copy with CR LF line ends.
    WriteFile(path, "a\nb\rc");
    EXPECT_EQ(Save("ziel.bos"), "a\nb\r\nc\r\n");
}

TEST_F(SaveTest, ThirdListCollectsEverySaveAndOptionsAreReadAtEachSave)
{
    OpenOk(File("quelle.bos", CrLf({"[Rufnamen]", "6-9 05-09-83 1RTW Alt"})));
    options.overwriteExistingNames = true;
    const auto first = Save("eins.bos");
    options.overwriteExistingNames = false;
    const auto second = Save("zwei.bos");
    EXPECT_EQ(first, CrLf({"[Rufnamen]", "6-9 05-09-83 1 " + kN1}));
    EXPECT_EQ(second, CrLf({"[Rufnamen]", "6-9 05-09-83 1RTW Alt"}));
    EXPECT_EQ(display.ThirdList().Lines(),
              (Lines{"[Rufnamen]", "6-9 05-09-83 1 " + kN1, "[Rufnamen]", "6-9 05-09-83 1RTW Alt"}));
    // An existing target is replaced.
    EXPECT_EQ(Save("eins.bos"), second);
}

// The target is replaced by a new file, which keeps the old one's access
// rights, owner and group.
TEST_F(SaveTest, ReplacedTargetKeepsRightsOwnerAndGroup)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows files have no POSIX owner, group and rights";
#else
    if (!RunningAsRoot())
        GTEST_SKIP() << "only root may hand a file to another owner";
    OpenOk(File("quelle.bos", CrLf({"[Rufnamen]", "6-9 05-09-83"})));
    const auto target = File("ziel.bos", "alt\r\n");
    ASSERT_EQ(::chown(target.c_str(), 4321, 8765), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    EXPECT_EQ(Save("ziel.bos"), CrLf({"[Rufnamen]", "6-9 05-09-83 " + kN1}));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 8765u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
#endif
}

TEST_F(SaveTest, NothingHappensBeforeAFileWasOpened)
{
    EXPECT_FALSE(session.SaveConverted(PathOf("ziel.bos"), options));
    EXPECT_TRUE(display.StatusHistory().empty());
    EXPECT_FALSE(std::filesystem::exists(PathOf("ziel.bos")));
    EXPECT_FALSE(std::filesystem::exists(DataFile("fmsconv.tmp")));
}

// An open that does not refill the lists leaves the save on the file the lists
// show, so the saved copy always carries the names of its own codes.
TEST_F(SaveTest, SavesTheFileTheListsShow)
{
    const auto good = File("gut.bos", CrLf({"[Rufnamen]", "6-9 05-09-83"}));
    OpenOk(good);
    const auto other = File("anders.bos", CrLf({"kein Abschnitt", "1-9 05-08-15"}));
    ASSERT_NO_THROW(session.Open(other, options));
    EXPECT_ANY_THROW(session.Open(PathOf("weg.bos"), options));
    EXPECT_EQ(Save("ziel.bos"), CrLf({"[Rufnamen]", "6-9 05-09-83 " + kN1}));
}

struct SameNameCase {
    const char* name;
    // The target's path text for the code file <root>/dir/quelle.bos.
    std::function<std::string(const TempDir&)> target;
    friend void PrintTo(const SameNameCase& c, std::ostream* os) { *os << c.name; }
};

class SaveSameName : public SaveTest, public ::testing::WithParamInterface<SameNameCase> {};

TEST_P(SaveSameName, IsRefusedAfterTheTemporaryFiles)
{
    const std::string name = GetParam().name;
    if (kWindowsFiles && (name == "SymbolicLink" || name == "LinkedFolder"))
        GTEST_SKIP() << "symbolic links need extra rights on Windows";
    std::filesystem::create_directories(root / "dir" / "sub");
    const std::string bytes = CrLf({"[Rufnamen]", "6-9 05-09-83"});
    const auto path = File("dir/quelle.bos", bytes);
    OpenOk(path);
    display.ThirdList().SetLines({"frueher"});
    display.ClearHistory();
    const std::string target = GetParam().target(root);
    ASSERT_NE(target, "");

    bool saved = true;
    ASSERT_NO_THROW(saved = session.SaveConverted(target, options));
    EXPECT_FALSE(saved);
    EXPECT_EQ(display.Messages(), Lines{"Datei kann nicht unter gleichem Namen gespeichert werden!"});
    EXPECT_EQ(display.StatusHistory(), (Lines{
                                           "Speichere Datei: " + target,
                                           "Erzeuge Temporärdatei...",
                                           "Rufnamen werden in Temporärdatei geschrieben...",
                                           "Bitte Datei unter anderem Namen speichern!",
                                       }));
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_EQ(ReadFile(DataFile("fmsconv2.tmp")), CrLf({"[Rufnamen]", "6-9 05-09-83 " + kN1}));
    EXPECT_EQ(display.ThirdList().Lines(), Lines{"frueher"});
    ExpectFlushed();
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, SaveSameName,
    ::testing::Values(
        SameNameCase{"SameText", [](const TempDir& r) { return (r / "dir/quelle.bos").string(); }},
        SameNameCase{"DotPart", [](const TempDir& r) { return r.dir() + "dir/./quelle.bos"; }},
        SameNameCase{"DotDotPart", [](const TempDir& r) { return r.dir() + "dir/sub/../quelle.bos"; }},
        SameNameCase{"DoubleSeparator", [](const TempDir& r) { return r.dir() + "dir//quelle.bos"; }},
        SameNameCase{"SymbolicLink",
                     [](const TempDir& r) {
                         std::filesystem::create_symlink(r / "dir/quelle.bos", r / "link.bos");
                         return (r / "link.bos").string();
                     }},
        SameNameCase{"LinkedFolder",
                     [](const TempDir& r) {
                         std::filesystem::create_directory_symlink(r / "dir", r / "ordner");
                         return (r / "ordner/quelle.bos").string();
                     }},
        SameNameCase{"HardLink",
                     [](const TempDir& r) {
                         std::filesystem::create_hard_link(r / "dir/quelle.bos", r / "hart.bos");
                         return (r / "hart.bos").string();
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveTest, RelativeTargetIsNotMistakenForTheCodeFile)
{
    // A relative name in another folder is another file: saved normally.
    OpenOk(File("quelle.bos", CrLf({"[Rufnamen]", "6-9 05-09-83"})));
    std::filesystem::create_directory(root / "neu");
    EXPECT_EQ(Save("neu/quelle.bos"), CrLf({"[Rufnamen]", "6-9 05-09-83 " + kN1}));
    EXPECT_EQ(display.Status(), "Datei \"" + PathOf("neu/quelle.bos") + "\" gespeichert.");
}

// The status names the saved file as the user needs it to find the file: by
// its name beside the code file, by its whole path anywhere else.
TEST_F(SaveTest, StatusNamesTheFolderOfAFileSavedAwayFromTheCodeFile)
{
    std::filesystem::create_directories(root / "codes" / "neu");
    OpenOk(File("codes/quelle.bos", CrLf({"[Rufnamen]", "6-9 05-09-83"})));
    const struct {
        std::string target;
        std::string shown;
    } cases[] = {
        {"codes/ziel.bos", "ziel.bos"},
        {"codes/neu/ziel.bos", PathOf("codes/neu/ziel.bos")},
        {"ziel.bos", PathOf("ziel.bos")},
        // Another spelling of the code file's folder is that folder.
        {"codes/neu/../ziel2.bos", "ziel2.bos"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        Save(c.target);
        EXPECT_EQ(display.Status(), "Datei \"" + c.shown + "\" gespeichert.");
    }
}

} // namespace
} // namespace vorlux::test
