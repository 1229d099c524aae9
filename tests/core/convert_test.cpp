// Building the call name from a code under the conversion options.
#include "common/error.h"
#include "convert/convert.h"
#include "fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vorlux::test {
namespace {

// Option changes, each named as in the window's menu.
using Change = std::function<void(ConversionOptions&)>;
// Leaves the options as ConversionOptions builds them; these are the defaults the tables label
// "none".
const Change kDefaults = [](ConversionOptions&) {};
const Change kZweistelligOff = [](ConversionOptions& o) { o.twoDigitNumbers = false; };
const Change kNoHiOrg = [](ConversionOptions& o) { o.showOrganisation = false; };
const Change kStadtOff = [](ConversionOptions& o) { o.showPlace = false; };
const Change kSonstFeuerwehrOff = [](ConversionOptions& o) { o.othersAsFireBrigade = false; };
// kOrtAuchBeiPol and kNoPolNames set the same police field, so they exclude each other, and under
// Both the second one applied wins. kOrgKurz and kOrgLang share organisationTable in the same way.
const Change kOrtAuchBeiPol = [](ConversionOptions& o) { o.police = PoliceChoice::WithPlace; };
const Change kNoPolNames = [](ConversionOptions& o) { o.police = PoliceChoice::NoPolNames; };
const Change kOrgKurz = [](ConversionOptions& o) { o.organisationTable = ListKind::OrgShortNames; };
const Change kOrgLang = [](ConversionOptions& o) { o.organisationTable = ListKind::OrgLongNames; };

// Returns a change that applies a and then b to the same options. Both are captured by value, so
// the result can be kept in a Case after the arguments are gone.
Change Both(Change a, Change b)
{
    return [a, b](ConversionOptions& o) {
        a(o);
        b(o);
    };
}

// One row of a table test: the input code, a label printed only on failure, the option change and
// the expected call name.
struct Case {
    std::string code;
    std::string changes; // for the failure message
    Change change;
    std::string callName;
};

class ConvertTest : public ::testing::Test {
protected:
    // Runs before every test, so a test that rewrites or removes a file in dir_ leaves the next
    // test's files as the fixture wrote them.
    void SetUp() override { WriteReferenceFiles(dir_); }
    std::string Convert(std::string_view code, const Change& change = kDefaults)
    {
        // Options are built anew for each call, so no change from one case carries into the next.
        ConversionOptions o;
        change(o);
        return ConvertFmsCode(code, o, dir_.dir());
    }
    void ExpectAll(const std::vector<Case>& cases)
    {
        // EXPECT_EQ rather than ASSERT_EQ keeps the loop going, so every failing row is reported
        // with its code and its labels.
        for (const auto& c : cases)
            EXPECT_EQ(Convert(c.code, c.change), c.callName) << c.code << " / " << c.changes;
    }
    TempDir dir_;
};

TEST_F(ConvertTest, WorkedExamples)
{
    // The name joins the organisation piece, the place piece and the numbers piece with single
    // blanks. "D-9" shows as ORG6 only while SonstFeuerwehr is on and as ORG13 otherwise.
    // Organisation 1 writes POL plus the place in place of both pieces.
    ExpectAll({
        {"9-9 05-09-83", "none", kDefaults, "ORG9 ORT5 02/85/09"},
        {"9-9 05-09-83", "Zweistellig off", kZweistelligOff, "ORG9 ORT5 2/85/9"},
        {"9-9 05-09-83", "NoHiOrg, Stadt off", Both(kNoHiOrg, kStadtOff), "02/85/09"},
        {"6-9 17-00-22", "none", kDefaults, "ORG6 ORT17 00/21/02"},
        {"6-9 05-40-41", "Zweistellig off", kZweistelligOff, "ORG6 ORT5 10/41/1"},
        {"D-9 05-09-83", "none", kDefaults, "ORG6 ORT5 02/85/09"},
        {"D-9 05-09-83", "SonstFeuerwehr off", kSonstFeuerwehrOff, "ORG13 ORT5 02/85/09"},
        {"1-9 05-08-15", "none", kDefaults, "POL5 8/15"},
        {"1-9 05-08-15", "OrtauchbeiPol", kOrtAuchBeiPol, "POL5 ORT5 8/15"},
        {"1-9 05-08-15", "NoPolNames", kNoPolNames, "ORG1 ORT5 8/15"},
        {"1-9 12-08-15", "NoPolNames, NoHiOrg", Both(kNoPolNames, kNoHiOrg), "ORT12 8/15"},
        {"1-9 05-08-15", "Stadt off, NoPolNames", Both(kStadtOff, kNoPolNames), "ORG1 8/15"},
        {"2-9 12-34-56", "none", kDefaults, "ORG2 ORT12 34/56"},
        {"F-9 05-07-0A", "none", kDefaults, "ORG15 ORT5 7/0A"},
    });
}

TEST_F(ConvertTest, OptionsShapeThePieces)
{
    // Under the defaults a police code names only its pol.fms line. The last row shows a place
    // field that is no number being read as place 0, which gives POL0.
    ExpectAll({
        {"9-9 05-09-83", "OrgKurz", kOrgKurz, "KURZ9 ORT5 02/85/09"},
        {"9-9 05-09-83", "OrgLang", kOrgLang, "LANG9 ORT5 02/85/09"},
        {"D-9 05-09-83", "OrgKurz", kOrgKurz, "KURZ6 ORT5 02/85/09"},
        {"6-9 05-09-83", "SonstFeuerwehr off", kSonstFeuerwehrOff, "ORG6 ORT5 02/85/09"},
        {"9-9 05-09-83", "Stadt off", kStadtOff, "ORG9 02/85/09"},
        {"9-9 05-09-83", "NoHiOrg", kNoHiOrg, "ORT5 02/85/09"},
        // Police: the place is written only with OrtauchbeiPol or NoPolNames, also without HiOrg.
        {"1-9 05-08-15", "NoHiOrg", kNoHiOrg, "8/15"},
        {"1-9 05-08-15", "NoHiOrg, OrtauchbeiPol", Both(kNoHiOrg, kOrtAuchBeiPol), "ORT5 8/15"},
        {"1-9 05-08-15", "OrgKurz, NoPolNames", Both(kOrgKurz, kNoPolNames), "KURZ1 ORT5 8/15"},
        {"1-9 05-08-15", "Stadt off, OrtauchbeiPol", Both(kStadtOff, kOrtAuchBeiPol), "POL5 8/15"},
        {"1-9 A5-08-15", "none", kDefaults, "POL0 8/15"},
    });
}

TEST_F(ConvertTest, NumbersPiece)
{
    // These rows cover both forms of the numbers piece. The short form writes the station block
    // and the block text, e.g. 9/83. The triple writes station number, vehicle type and vehicle
    // number, e.g. 02/85/09 for station 2, type 85, number 9.
    ExpectAll({
        // Short form: station block without leading zero, block text unchanged, never filled.
        {"F-9 05-07-0a", "none", kDefaults, "ORG15 ORT5 7/0a"},
        {"2-9 05-00-05", "none", kDefaults, "ORG2 ORT5 0/05"},
        {"2-9 05-$F-56", "none", kDefaults, "ORG2 ORT5 15/56"},
        {"2-9 05--1-56", "none", kDefaults, "ORG2 ORT5 -1/56"},
        {"3-9 05-09-8", "none", kDefaults, "ORG3 ORT5 9/8"},
        // Triple: numbers below two characters get a "0" while Zweistellig is on.
        {"6-9 05-00-05", "none", kDefaults, "ORG6 ORT5 00/05/01"},
        {"6-9 05-00-05", "Zweistellig off", kZweistelligOff, "ORG6 ORT5 0/5/1"},
        {"6-9 05-99-86", "none", kDefaults, "ORG6 ORT5 24/85/24"},
        {"6-9 05-40-41", "none", kDefaults, "ORG6 ORT5 10/41/01"},
        {"6-9 05--1-83", "none", kDefaults, "ORG6 ORT5 00/85/-3"}, // a minus sign counts as a character
        {"6-9 05--9-22", "none", kDefaults, "ORG6 ORT5 00/21/-52"},
        // No kfz1.fms entry: "??" for type and number, not filled; the short form is unaffected.
        {"6-9 05-09-0a", "none", kDefaults, "ORG6 ORT5 02/\?\?/\?\?"},
        {"6-9 05-09-0a", "Zweistellig off", kZweistelligOff, "ORG6 ORT5 2/\?\?/\?\?"},
        {"2-9 05-09-0a", "none", kDefaults, "ORG2 ORT5 9/0a"},
        // kfz1.fms entries of both sections.
        {"6-9 05-07-10", "none", kDefaults, "ORG6 ORT5 01/11/04"},
        {"6-9 05-07-11", "none", kDefaults, "ORG6 ORT5 01/13/08"},
    });
}

TEST_F(ConvertTest, OrganisationCodeChoosesShortFormOrTriple)
{
    // For each organisation digit 0 to F, whether the same code takes the short form (9/83) rather
    // than the triple (02/85/09).
    const bool shortForm[16] = {false, true, true, true, false, true, false, true,
                                false, false, false, false, false, false, false, true};
    const char* const digits = "0123456789ABCDEF";
    for (int org = 0; org < 16; ++org) {
        const std::string code = std::string(1, digits[org]) + "-9 05-09-83";
        const std::string numbers = shortForm[org] ? "9/83" : "02/85/09";
        // With NoHiOrg and Stadt off the name is the numbers piece alone. Under the defaults the
        // name must end in a blank followed by that piece.
        EXPECT_EQ(Convert(code, Both(kNoHiOrg, kStadtOff)), numbers) << code;
        const std::string name = Convert(code);
        // Stops the test before substr, whose start would wrap around below zero for a name no
        // longer than the piece.
        ASSERT_GT(name.size(), numbers.size()) << code;
        EXPECT_EQ(name.substr(name.size() - numbers.size() - 1), " " + numbers) << code;
    }
}

TEST_F(ConvertTest, EmptyAndMissingLinesGiveEmptyPiecesWithTheirBlank)
{
    // Replaces the fixture files. orte.fms holds ORT0, ORT1 and an empty third line. rufname.fms
    // holds an empty line for organisation 0 and then ORG1.
    WriteFile(dir_ / "orte.fms", "ORT0\r\nORT1\r\n\r\n");
    WriteFile(dir_ / "rufname.fms", "\r\nORG1\r\n");
    // An empty piece still keeps its blank. Organisation 6 lies past the end of rufname.fms, which
    // leaves one leading blank. In the next line both pieces are empty, which leaves two.
    EXPECT_EQ(Convert("6-9 01-09-83"), " ORT1 02/85/09") << "line 6 beyond the end";
    EXPECT_EQ(Convert("0-9 02-09-83"), "  02/85/09") << "empty lines";
    EXPECT_EQ(Convert("1-9 50-09-83", kNoPolNames), "ORG1  9/83") << "place beyond the end";
}

TEST_F(ConvertTest, PolFmsShorterOrEmpty)
{
    WriteFile(dir_ / "pol.fms", "A\r\nB\r\nC\r\n");
    EXPECT_EQ(Convert("1-9 01-08-15"), "B 8/15");
    EXPECT_EQ(Convert("1-9 50-08-15"), "C 8/15");
    WriteFile(dir_ / "pol.fms", "");
    EXPECT_EQ(Convert("1-9 05-08-15"), " 8/15");
}

TEST_F(ConvertTest, MissingPolFmsFailsOnlyWhenAPoliceNameIsRead)
{
    // Only the default police choice and OrtauchbeiPol read pol.fms. Other organisations,
    // NoPolNames and NoHiOrg convert without it.
    std::filesystem::remove(dir_ / "pol.fms");
    EXPECT_EQ(Convert("6-9 05-09-83"), "ORG6 ORT5 02/85/09");
    EXPECT_EQ(Convert("1-9 05-08-15", kNoPolNames), "ORG1 ORT5 8/15");
    EXPECT_EQ(Convert("1-9 05-08-15", kNoHiOrg), "8/15");
    EXPECT_EQ(ErrorOf([&] { Convert("1-9 05-08-15"); }), "Datei nicht gefunden");
    EXPECT_EQ(ErrorOf([&] { Convert("1-9 05-08-15", kOrtAuchBeiPol); }), "Datei nicht gefunden");
}

TEST_F(ConvertTest, TheWholeCodeIsDecodedBeforeAnyOtherFile)
{
    // Short form and kfz1.fms path: the lookup still runs and its errors still count.
    std::filesystem::remove(dir_ / "kfz1.fms");
    // Block 15 has no built-in row, so decoding opens kfz1.fms. This happens even though the
    // police short form never shows type or number.
    EXPECT_EQ(ErrorOf([&] { Convert("1-9 05-08-15"); }), "Datei nicht gefunden");
    // A bad field fails before any reference file is opened.
    TempDir empty;
    ConversionOptions o;
    // The folder holds no file at all. A bad vehicle block gives the number error, while the same
    // code with a good block fails on the first file.
    EXPECT_EQ(ErrorOf([&] { ConvertFmsCode("6-9 05-09-ZZ", o, empty.dir()); }),
              "'$ZZ' ist kein gültiger Integerwert");
    EXPECT_EQ(ErrorOf([&] { ConvertFmsCode("6-9 05-09-83", o, empty.dir()); }), "Datei nicht gefunden");
}

TEST_F(ConvertTest, MissingOrganisationTableOrPlacesIsAFileError)
{
    // hiorgk.fms is needed only for OrgKurz while the organisation is shown. Further down,
    // orte.fms is needed only while Stadt is on.
    std::filesystem::remove(dir_ / "hiorgk.fms");
    EXPECT_EQ(ErrorOf([&] { Convert("6-9 05-09-83", kOrgKurz); }), "Datei nicht gefunden");
    EXPECT_EQ(Convert("6-9 05-09-83", Both(kOrgKurz, kNoHiOrg)), "ORT5 02/85/09");
    std::filesystem::remove(dir_ / "orte.fms");
    EXPECT_EQ(ErrorOf([&] { Convert("6-9 05-09-83"); }), "Datei nicht gefunden");
    EXPECT_EQ(Convert("6-9 05-09-83", kStadtOff), "ORG6 02/85/09");
}

TEST(ConvertEmptyCode, GivesAnEmptyNameWithoutReadingAnyFile)
{
    TempDir empty; // no reference file at all
    // An empty code returns an empty name under every police choice, even though the folder holds
    // no reference file.
    for (const auto police : {PoliceChoice::SuppressPlace, PoliceChoice::WithPlace, PoliceChoice::NoPolNames}) {
        ConversionOptions o;
        o.police = police;
        EXPECT_EQ(ConvertFmsCode("", o, empty.dir()), "");
    }
}

TEST_F(ConvertTest, ReadsTheReferenceFilesAfreshAtEveryConversion)
{
    EXPECT_EQ(Convert("6-9 05-07-10"), "ORG6 ORT5 01/11/04");
    EXPECT_EQ(Convert("1-9 05-08-15"), "POL5 8/15");
    // After the first conversions every file is rewritten. The new names, and type 19 with number
    // 8 in place of 11 and 4, show that nothing read earlier is kept.
    WriteFile(dir_ / "orte.fms", NumberedLines("STADT", 100));
    WriteFile(dir_ / "rufname.fms", NumberedLines("RUF", 16));
    WriteFile(dir_ / "pol.fms", NumberedLines("WACHE", 100));
    WriteFile(dir_ / "kfz1.fms", "[2]\r\n10 19\r\n");
    EXPECT_EQ(Convert("6-9 05-07-10"), "RUF6 STADT5 01/19/08");
    EXPECT_EQ(Convert("1-9 05-08-15"), "WACHE5 8/15");
}

TEST_F(ConvertTest, CodePageBytesPassThroughUnchanged)
{
    // Five empty lines put the place text at index 5. Its bytes must reach the name exactly as
    // they stand in the file.
    WriteFile(dir_ / "orte.fms", "\r\n\r\n\r\n\r\n\r\nK\xf6ln \x80\r\n");
    EXPECT_EQ(Convert("6-9 05-09-83"), "ORG6 K\xf6ln \x80 02/85/09");
}

} // namespace
} // namespace vorlux::test
