// The reference lists to and from CSV: showing a list and reading the CSV
// back gives it byte for byte; the forms a spreadsheet writes are all read;
// an import merges (codes it does not name keep their text); kfz1.fms entries
// are changed, added, moved and removed with its comments in place; a CSV at
// fault gives nothing to write and names its lines.
#include "common/cp1252.h"
#include "fixture.h"
#include "printable.h"
#include "refdata/listcsv.h"
#include "refdata/listset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlux::test {
namespace {

class ListCsv : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteReferenceFiles(dir_);
        std::string orte;
        for (int i = 0; i < 100; ++i)
            orte += "Ort " + std::to_string(i) + "\r\n";
        // Umlauts, the separator, quotes, blanks at either end, an empty
        // line, the undefined code page bytes; two lines no code reaches and
        // text behind a Ctrl-Z.
        orte.replace(0, 5, "K\xf6ln");
        orte += "\xdc" "berschuss\r\nnoch einer\r\n\x1a alt";
        WriteFile(dir_ / "orte.fms", orte);
        WriteFile(dir_ / "pol.fms", "Bussard\r\nA;B\r\n\"Zitat\" \x80\r\n  Rand \r\n\r\n\x81\x8d\x8f\x90\x9d\r\n");
        WriteFile(dir_ / "hiorgk.fms", NumberedLines("K", 12));
    }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    // Imports into the lists and saves those that changed.
    CsvImport Import(CsvTable table, const std::string& csv)
    {
        ListSet set(dir_.dir());
        set.Load();
        const CsvImport result = ImportCsv(set, table, csv);
        for (const ImportedList& list : result.lists)
            if (list.edited)
                set.Save(list.list);
        return result;
    }
    std::string Shown(CsvTable table) const { return ListsAsCsv(dir_.dir(), table).csv; }

    TempDir dir_;
};

TEST_F(ListCsv, ShowThenImportGivesTheListsByteForByte)
{
    const char* const files[] = {"orte.fms", "pol.fms", "rufname.fms", "hiorgk.fms", "hiorgl.fms"};
    std::vector<std::string> before;
    for (const char* f : files)
        before.push_back(ReadFile(dir_ / f));
    const std::string kfz = ReadFile(dir_ / "kfz1.fms");
    for (const CsvTable table : {CsvTable::Places, CsvTable::Police, CsvTable::Organisations, CsvTable::VehicleBlocks}) {
        const CsvImport result = Import(table, Shown(table));
        for (const ImportedList& list : result.lists)
            EXPECT_FALSE(list.edited) << InfoOf(list.list).fileName;
    }
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(Printable(ReadFile(dir_ / files[i])), Printable(before[i])) << files[i];
    EXPECT_EQ(ReadFile(dir_ / "kfz1.fms"), kfz);
}

TEST_F(ListCsv, ShowsUtf8RowsPerCode)
{
    const std::string pol = Shown(CsvTable::Police);
    EXPECT_EQ(pol, "\xef\xbb\xbf" "code;text\n00;Bussard\n01;\"A;B\"\n02;\"\"\"Zitat\"\" \xe2\x82\xac\"\n03;\"  Rand \"\n04;\n"
                   "05;\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d\n");
    const std::string org = Shown(CsvTable::Organisations);
    EXPECT_EQ(org.substr(0, org.find('\n', 43) + 1), "\xef\xbb\xbf" "code;rufname;kurz;lang\n0;ORG0;K0;LANG0\n1;ORG1;K1;LANG1\n");
    EXPECT_NE(org.find("\nB;ORG11;K11;LANG11\nC;ORG12;;LANG12\n"), std::string::npos) << org;
    EXPECT_NE(org.find("\nF;ORG15;;LANG15\n"), std::string::npos) << org;
    EXPECT_EQ(Shown(CsvTable::VehicleBlocks),
              "\xef\xbb\xbf" "block;typ;gruppe;zeile\n10;11;1;2\n0A;12;1;3\n27;46;1;4\n11;13;2;6\n27;47;2;7\n");
}

// What spreadsheets write: the same orte.fms from every form.
TEST_F(ListCsv, ReadsUtf8OrCodePage1252WithEitherSeparatorAndAnOptionalHeader)
{
    const std::string expected = "Bonn\r\nK\xf6ln; Mitte\r\n\r\nD\xfcren\r\n";
    const std::vector<std::string> forms = {
        "code;text\n00;Bonn\n01;\"K\xc3\xb6ln; Mitte\"\n03;D\xc3\xbcren\n",
        "\xef\xbb\xbf" "code;text\r\n0;Bonn\r\n1;\"K\xc3\xb6ln; Mitte\"\r\n2;\r\n3;D\xc3\xbcren\r\n",
        "Code,Ort\r\n00,Bonn\r\n01,K\xf6ln; Mitte\r\n03,D\xfcren\r\n\r\n",
        "03;D\xc3\xbcren;;\n00;Bonn\n01;\"K\xc3\xb6ln; Mitte\"\n",
    };
    for (const auto& csv : forms) {
        SCOPED_TRACE(Printable(csv));
        WriteFile(dir_ / "orte.fms", "alt\r\n");
        Import(CsvTable::Places, csv);
        EXPECT_EQ(Printable(ReadFile(dir_ / "orte.fms")), Printable(expected));
    }
}

// A partial CSV: the codes it names get their texts (an empty field clears
// one on purpose), the others keep theirs; blanks at a field's ends go.
TEST_F(ListCsv, AnImportMergesTrimsAndCountsWhatItDid)
{
    const std::string before = ReadFile(dir_ / "orte.fms");
    const CsvImport result = Import(CsvTable::Places, "code;text\n05;  F\xc3\xbcnf \n06;\n07;Ort 7\n");
    ASSERT_EQ(result.lists.size(), 1u);
    EXPECT_EQ(result.lists[0].changed, 1u);
    EXPECT_EQ(result.lists[0].cleared, 1u);
    EXPECT_EQ(result.lists[0].kept, 97u);
    EXPECT_EQ(result.trimmed, 1u);
    EXPECT_EQ(result.lists[0].Summary(), "1 Code ge\xc3\xa4ndert, 1 Code geleert (leeres Feld), 97 Codes stehen nicht in "
                                         "der CSV-Datei und behalten ihren Text");
    EXPECT_EQ(result.Notes(), std::vector<std::string>{"1 Feld hatte Leerzeichen am Anfang oder Ende; sie wurden entfernt."});
    std::string expected = before;
    expected.replace(expected.find("Ort 5\r\nOrt 6\r\n"), 14, "F\xfcnf\r\n\r\n");
    EXPECT_EQ(Printable(ReadFile(dir_ / "orte.fms")), Printable(expected));

    // An empty organisation field beyond a table's end makes no line.
    Import(CsvTable::Organisations, "code;rufname;kurz;lang\nE;Ruf E;;\n");
    EXPECT_EQ(ReadFile(dir_ / "hiorgk.fms"), NumberedLines("K", 12));
    EXPECT_EQ(SplitListText(ReadFile(dir_ / "rufname.fms")).lines[14], "Ruf E");
    EXPECT_EQ(SplitListText(ReadFile(dir_ / "rufname.fms")).lines[13], "ORG13");
}

// A list as an editor damaged it shows its names as meant, with a warning;
// reading the CSV back writes it sound.
TEST_F(ListCsv, ADamagedListShowsItsMeantNamesAndComesBackSound)
{
    WriteFile(dir_ / "orte.fms", "K\xc3\xb6ln\nBonn\n");
    const ShownCsv shown = ListsAsCsv(dir_.dir(), CsvTable::Places);
    EXPECT_EQ(shown.csv, "\xef\xbb\xbf" "code;text\n00;K\xc3\xb6ln\n01;Bonn\n");
    ASSERT_EQ(shown.warnings.size(), 1u);
    EXPECT_NE(shown.warnings[0].find("orte.fms ist besch\xc3\xa4" "digt (UTF-8 statt Codepage 1252; Zeilenenden nur LF"),
              std::string::npos) << shown.warnings[0];
    Import(CsvTable::Places, shown.csv);
    EXPECT_EQ(ReadFile(dir_ / "orte.fms"), "K\xf6ln\r\nBonn\r\n");
    EXPECT_TRUE(ListsAsCsv(dir_.dir(), CsvTable::Places).warnings.empty());
}

TEST_F(ListCsv, VehicleBlocksAreChangedAddedMovedAndRemovedWithTheCommentsInPlace)
{
    // kfz1.fms: heading, 10 11, 0A 12, 27 46, [2], 11 13, 27 47.
    const CsvImport result = Import(CsvTable::VehicleBlocks, "block;typ;gruppe;zeile\n"
                                                             "10;15;1;2\n"     // type changed
                                                             "0A;;1;3\n"       // removed
                                                             "27;46;2;4\n"     // into the group 5-8
                                                             "1c;62;1\n"       // new, taken in upper case
                                                             "11;13;2;6\n");   // as it was
    ASSERT_EQ(result.lists.size(), 1u);
    EXPECT_EQ(result.lists[0].changed, 2u);
    EXPECT_EQ(result.lists[0].added, 1u);
    EXPECT_EQ(result.lists[0].cleared, 1u);
    EXPECT_EQ(result.lists[0].kept, 1u); // 27 47, not named
    EXPECT_EQ(result.upperCased, 1u);
    EXPECT_EQ(ReadFile(dir_ / "kfz1.fms"), "; Fahrzeugbloecke\r\n10 15\r\n1C 62\r\n[2]\r\n11 13\r\n27 47\r\n27 46\r\n");
}

// Several lines read as Windows text: each is named, and what helps (open
// the file as UTF-8) is said once, after them.
TEST_F(ListCsv, TheSpreadsheetHintComesOnceAfterTheLinesItConcerns)
{
    ListSet set(dir_.dir());
    set.Load();
    const std::string message = ErrorOf([&] {
        ImportCsv(set, CsvTable::Places, "code;text\n05;K\xc3\x83\xc2\xb6ln\n06;D\xc3\x83\xc2\xbcren\n07;Bonn\n");
    });
    const std::string hint = "Bitte die CSV-Datei als UTF-8 \xc3\xb6" "ffnen";
    const size_t at = message.find(hint);
    ASSERT_NE(at, std::string::npos) << message;
    EXPECT_EQ(message.find(hint, at + 1), std::string::npos) << "the hint once: " << message;
    const size_t second = message.find("Zeile 3: ");
    ASSERT_NE(second, std::string::npos) << message;
    EXPECT_LT(second, at) << "the hint after the lines: " << message;
    EXPECT_EQ(message.rfind("\n", at), at - 1) << "the hint on a line of its own: " << message;
    EXPECT_FALSE(set.AnyEdited());
}

struct BadCsv {
    const char* name;
    CsvTable table;
    std::string csv;
    const char* says;
};

void PrintTo(const BadCsv& c, std::ostream* os)
{
    *os << c.name;
}

class ListCsvAtFault : public ListCsv, public ::testing::WithParamInterface<BadCsv> {};

TEST_P(ListCsvAtFault, GivesNothingAndNamesTheLine)
{
    const BadCsv& c = GetParam();
    ListSet set(dir_.dir());
    set.Load();
    const std::string message = ErrorOf([&] { ImportCsv(set, c.table, c.csv); });
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_FALSE(set.AnyEdited());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListCsvAtFault,
    ::testing::Values(
        BadCsv{"CharacterOutsideTheCodePage", CsvTable::Places, "code;text\n00;Ohm\n01;\xce\xa9hm\n",
               "Nichts geschrieben:\nZeile 3: \xe2\x80\x9e\xce\xa9\xe2\x80\x9c (U+03A9) gibt es in Codepage 1252 nicht"},
        BadCsv{"CodeBeyondThePlaces", CsvTable::Police, "100;x\n", "Zeile 1: \xe2\x80\x9e" "100\xe2\x80\x9c ist kein Code"},
        BadCsv{"CodeBeyondF", CsvTable::Organisations, "code;a;b;c\nG;a;b;c\n", "Zeile 2: \xe2\x80\x9eG\xe2\x80\x9c ist kein Code"},
        BadCsv{"CodeTwice", CsvTable::Places, "05;a\n5;b\n", "Zeile 2: Code 05 steht schon in Zeile 1"},
        BadCsv{"ColumnMissing", CsvTable::Organisations, "1;Polizei;POL\n", "4 Spalten erwartet"},
        BadCsv{"ColumnTooMany", CsvTable::Places, "1;a;b\n", "mehr als 2 Spalten"},
        BadCsv{"LineBreakInACell", CsvTable::Places, "1;\"a\nb\"\n", "Zeilenumbruch"},
        BadCsv{"CtrlZInACell", CsvTable::Places, "1;a\x1a\n", "Steuerzeichen"},
        BadCsv{"QuoteNotClosed", CsvTable::Places, "1;a\n2;\"b\n3;c\n", "Zeile 2: das Anf\xc3\xbchrungszeichen"},
        BadCsv{"Utf16", CsvTable::Places, std::string("\xff\xfe" "1\0;\0", 6), "UTF-16"},
        // UTF-8 that a spreadsheet read as Windows text and saved back.
        BadCsv{"Utf8ReadAsWindowsText", CsvTable::Places, "code;text\n05;K\xc3\x83\xc2\xb6ln\n06;Bonn\n",
               "Zeile 2: \xe2\x80\x9eK\xc3\x83\xc2\xb6ln\xe2\x80\x9c ist UTF-8-Text, der als Windows-Text (Codepage 1252) "
               "gelesen wurde (gemeint ist \xe2\x80\x9eK\xc3\xb6ln\xe2\x80\x9c)"},
        BadCsv{"Utf8ReadAsWindowsTextInCodePage", CsvTable::Places, "05;Stra\xc3\x9f" "e\n06;M\xfcnster\n",
               "Zeile 1: \xe2\x80\x9eStra\xc3\x83\xc5\xb8" "e\xe2\x80\x9c ist UTF-8-Text"},
        BadCsv{"BlockNotHex", CsvTable::VehicleBlocks, "1G;11;1\n", "Zeile 1: \xe2\x80\x9e" "1G\xe2\x80\x9c ist kein Block"},
        BadCsv{"BuiltInBlock", CsvTable::VehicleBlocks, "83;11;1\n", "Block 83 kennt das Programm selbst"},
        BadCsv{"TypeNotDigits", CsvTable::VehicleBlocks, "1C;6a;1\n", "ist kein Fahrzeugtyp"},
        BadCsv{"NoGroup", CsvTable::VehicleBlocks, "1C;62;3\n", "ist keine Gruppe"}),
    [](const ::testing::TestParamInfo<BadCsv>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vorlux::test
