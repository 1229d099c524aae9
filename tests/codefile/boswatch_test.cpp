// The description table for BOSWatch: identifier rule, quoting, the bytes made
// from the two lists, and writing it whole or not at all.
#include "codefile/boswatch.h"
#include "codefile_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace vorlux::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

TEST(BoswatchIdentifier, CharactersOfTheCodesFieldsAsEightHexDigits)
{
    const struct {
        const char* code;
        const char* id; // "" for no row
    } cases[] = {
        {"6-9 05-09-83", "69050983"},
        {"A-9 05-04-82", "a9050482"}, // hexadecimal letters in lower case
        {"b-9 0c-04-8F", "b90c048f"}, // either case in the code
        {"F-F FF-FF-FF", "ffffffff"},
        {"0-0 00-00-00", "00000000"},
        {"6x9y05z09w83", "69050983"}, // only the field positions count
        {"6-9 05-09-83 1 RTW", "69050983"},
        {"G-9 05-09-83", ""},
        {"6-9 05-09-8G", ""},
        {"6-9 05-09- 3", ""}, // a blank in a field
        {" -9 05-09-83", ""},
        {"6-9 5-09-83", ""}, // shifted by a missing digit: the blank lands in a field
        {"6-9 05-09-8", ""},  // short line
        {"", ""},
        {"6-9 05-09-\xC4" "3", ""}, // a code page letter
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoswatchIdentifier(c.code), c.id) << c.code;
}

TEST(CsvQuoted, QuotesEveryFieldAndDoublesInnerQuotes)
{
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"Florian Köln 02/85/09", "\"Florian Köln 02/85/09\""},
        {"", "\"\""},
        {"a,b", "\"a,b\""},
        {"Wache \"Nord\"", "\"Wache \"\"Nord\"\"\""},
        {"\"", "\"\"\"\""},
        {"a\nb", "\"a\nb\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvQuoted(c.text), c.field) << c.text;
}

// The header line of both lists, then the codes and their call names.
const Lines kLeft = {"[Rufnamen]", "6-9 05-09-83", "G-9 05-09-83", "A-9 05-04-82", "6-9 05-09-84",
                     "6-9 05-09-83", "6-9 05-09- 3"};

TEST(BoswatchTable, ExactBytesAndWhatWasLeftOut)
{
    const Lines right = {"[Rufnamen]",          "K\xF6ln \"Nord\", 1", "Gamma 1",    "Akkon 2",
                         "",                    "Florian neu",         "ohne Kennung"};
    const BoswatchTable t = MakeBoswatchTable(kLeft, right);
    EXPECT_EQ(t.bytes, "fms,description\n"
                       "69050983,\"K\xC3\xB6ln \"\"Nord\"\", 1\"\n"
                       "a9050482,\"Akkon 2\"\n"
                       "69050983,\"Florian neu\"\n");
    EXPECT_EQ(t.rows, 3u);
    EXPECT_EQ(t.invalidCodes, 2u);
    EXPECT_EQ(t.withoutName, 1u);
    EXPECT_EQ(t.duplicates, 1u);
    EXPECT_EQ(t.unusedNames, 0u);
    EXPECT_EQ(BoswatchStatusText(t, "/home/x/fms.csv"),
              "Datei \"fms.csv\" gespeichert: 3 Einträge geschrieben, 2 Zeilen ohne gültige FMS-Kennung "
              "übersprungen, 1 Zeile ohne Rufnamen übersprungen, 1 Eintrag mit doppelter FMS-Kennung (in "
              "BOSWatch gilt der letzte).");
}

// The right list as the user left it is paired like the save pairs it.
TEST(BoswatchTable, PairsTheRightListAsItStands)
{
    const struct {
        const char* name;
        Lines left;
        Lines right;
        std::string bytes;
        std::string status;
    } cases[] = {
        {"FewerNames",
         {"[Rufnamen]", "6-9 05-09-83", "6-9 05-09-84", "6-9 05-09-85"},
         {"[Rufnamen]", "Eins"},
         "fms,description\n69050983,\"Eins\"\n",
         "1 Eintrag geschrieben, 2 Zeilen ohne Rufnamen übersprungen."},
        {"FirstLineDeleted",
         {"[Rufnamen]", "6-9 05-09-83", "6-9 05-09-84"},
         {"Eins", "Zwei"},
         "fms,description\n69050983,\"Zwei\"\n",
         "1 Eintrag geschrieben, 1 Zeile ohne Rufnamen übersprungen."},
        {"NamesAdded",
         {"[Rufnamen]", "6-9 05-09-83"},
         {"[Rufnamen]", "Eins", "Zwei", "", "Drei"},
         "fms,description\n69050983,\"Eins\"\n",
         "1 Eintrag geschrieben, 2 Rufnamen ohne Code nicht verwendet."},
        {"EmptyLists", {}, {}, "fms,description\n", "0 Einträge geschrieben."},
        {"HeaderOnly", {"[Rufnamen]"}, {"[Rufnamen]"}, "fms,description\n", "0 Einträge geschrieben."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BoswatchTable t = MakeBoswatchTable(c.left, c.right);
        EXPECT_EQ(t.bytes, c.bytes);
        EXPECT_EQ(BoswatchStatusText(t), c.status);
    }
}

class BoswatchFileTest : public CodeFileTest {
protected:
    Lines FilesInRoot() const
    {
        Lines names;
        for (const auto& entry : fs::directory_iterator(root.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The window's route: the lists after an open, with a hand edit.
TEST_F(BoswatchFileTest, MadeFromTheListElementsWithHandEdits)
{
    OpenOk(File("a.bos", CrLf({"[Rufnamen]", "6-9 05-09-83 1RTW", "", "9-9 03-09-83", "[Selektiv]"})));
    Lines right = display.RightList().Lines();
    ASSERT_EQ(right.size(), 3u);
    right[1] = "RTW 1 \"Nord\"";
    display.RightList().SetLines(right);
    EXPECT_EQ(MakeBoswatchTable(display.LeftList(), display.RightList()).bytes,
              "fms,description\n"
              "69050983,\"RTW 1 \"\"Nord\"\"\"\n"
              "99030983,\"ORG9 K\xC3\xB6ln 02/85/09\"\n");
}

TEST_F(BoswatchFileTest, WritingReplacesTheTargetWhole)
{
    const BoswatchTable t = MakeBoswatchTable(kLeft, kLeft);
    const auto target = File("fms.csv", "alte Tabelle\r\n");
    WriteBoswatchTable(target, t);
    EXPECT_EQ(ReadFile(target), t.bytes);
    EXPECT_EQ(ReadFile(target).rfind("fms,description\n", 0), 0u); // no byte-order mark
    EXPECT_EQ(FilesInRoot(), (Lines{"data", "fms.csv"}));
}

// A failed write leaves the target as it was and nothing beside it.
TEST_F(BoswatchFileTest, FailureLeavesTheTargetUntouched)
{
    Lines left = {"[Rufnamen]"};
    for (int i = 0; i < 3000; ++i)
        left.push_back("6-9 05-09-83");
    const BoswatchTable big = MakeBoswatchTable(left, left);
    ASSERT_GT(big.bytes.size(), 64u * 1024);
    const auto target = File("fms.csv", "alte Tabelle");
    fs::create_directory(root / "ordner.csv");

    EXPECT_EQ(ErrorOf([&] { WriteBoswatchTable(PathOf("fehlt/fms.csv"), big); }), "Ungültiger Dateiname");
    EXPECT_EQ(ErrorOf([&] { WriteBoswatchTable(PathOf("ordner.csv"), big); }), "Dateizugriff verweigert");

#ifndef _WIN32 // a file size limit part-way through the table
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 16 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const std::string message = ErrorOf([&] { WriteBoswatchTable(target, big); });
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(message.empty());
#endif

    EXPECT_EQ(ReadFile(target), "alte Tabelle");
    EXPECT_EQ(FilesInRoot(), (Lines{"data", "fms.csv", "ordner.csv"}));
}

} // namespace
} // namespace vorlux::test
