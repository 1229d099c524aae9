// The reference lists to and from CSV: showing a list and reading the CSV
// back gives it byte for byte; the forms a spreadsheet writes are all read;
// a CSV at fault gives nothing to write and names its lines.
#include "common/cp1252.h"
#include "fixture.h"
#include "printable.h"
#include "refdata/listcsv.h"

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
    // Writes what ListsFromCsv gives.
    void Import(CsvTable table, const std::string& csv)
    {
        for (const auto& list : ListsFromCsv(dir_.dir(), table, csv))
            WriteFile(dir_ / InfoOf(list.list).fileName, list.bytes);
    }

    TempDir dir_;
};

TEST_F(ListCsv, ShowThenImportGivesTheListsByteForByte)
{
    const char* const files[] = {"orte.fms", "pol.fms", "rufname.fms", "hiorgk.fms", "hiorgl.fms"};
    std::vector<std::string> before;
    for (const char* f : files)
        before.push_back(ReadFile(dir_ / f));
    for (const CsvTable table : {CsvTable::Places, CsvTable::Police, CsvTable::Organisations})
        Import(table, ListsAsCsv(dir_.dir(), table));
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(Printable(ReadFile(dir_ / files[i])), Printable(before[i])) << files[i];
}

TEST_F(ListCsv, ShowsUtf8RowsPerCode)
{
    const std::string pol = ListsAsCsv(dir_.dir(), CsvTable::Police);
    EXPECT_EQ(pol, "code;text\n00;Bussard\n01;\"A;B\"\n02;\"\"\"Zitat\"\" \xe2\x82\xac\"\n03;\"  Rand \"\n04;\n"
                   "05;\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d\n");
    const std::string org = ListsAsCsv(dir_.dir(), CsvTable::Organisations);
    EXPECT_EQ(org.substr(0, org.find('\n', 40) + 1), "code;rufname;kurz;lang\n0;ORG0;K0;LANG0\n1;ORG1;K1;LANG1\n");
    EXPECT_NE(org.find("\nB;ORG11;K11;LANG11\nC;ORG12;;LANG12\n"), std::string::npos) << org;
    EXPECT_NE(org.find("\nF;ORG15;;LANG15\n"), std::string::npos) << org;
    EXPECT_EQ(ListsAsCsv(dir_.dir(), CsvTable::VehicleBlocks),
              "block;typ;gruppe;zeile\n10;11;1;2\n0A;12;1;3\n27;46;1;4\n11;13;2;6\n27;47;2;7\n");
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

TEST_F(ListCsv, ALongerTableKeepsItsLinesAndAnEmptyOrganisationCellMakesNoLine)
{
    Import(CsvTable::Places, "code;text\n05;F\xc3\xbcnf\n");
    const std::string orte = ReadFile(dir_ / "orte.fms");
    EXPECT_EQ(orte.substr(0, 20), "\r\n\r\n\r\n\r\n\r\nF\xfcnf\r\n\r\n\r\n");
    EXPECT_NE(orte.find("\r\n\r\n\xdc" "berschuss\r\nnoch einer\r\n\x1a alt"), std::string::npos);

    Import(CsvTable::Organisations, "code;rufname;kurz;lang\nE;Ruf E;;\n");
    std::string twelveEmptyLines;
    for (int i = 0; i < 12; ++i)
        twelveEmptyLines += "\r\n";
    EXPECT_EQ(ReadFile(dir_ / "hiorgk.fms"), twelveEmptyLines);
    EXPECT_EQ(ReadFile(dir_ / "rufname.fms").substr(14 * 2), "Ruf E\r\n\r\n");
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
    const std::string message = ErrorOf([&] { ListsFromCsv(dir_.dir(), c.table, c.csv); });
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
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
        BadCsv{"VehicleBlocks", CsvTable::VehicleBlocks, "10;11\n", "nicht aus CSV"}),
    [](const ::testing::TestParamInfo<BadCsv>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vorlux::test
