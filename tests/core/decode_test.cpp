// Decoding an FMS code into its numbers.
#include "common/error.h"
#include "convert/convert.h"
#include "fixture.h"
#include "printable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace vorlux::test {
namespace {

// Builds NumberError's message for the given text, as ErrorOf reports it, so the tables need to
// name only the text.
std::string NumberMessage(const std::string& text)
{
    return "'" + text + "' ist kein gültiger Integerwert";
}

class DecodeTest : public ::testing::Test {
protected:
    void SetUp() override { WriteReferenceFiles(dir_); }
    // Decodes against the fixture's folder, which SetUp fills before each test.
    DecodedFmsCode Decode(std::string_view code) { return DecodeFmsCode(code, dir_.dir()); }
    TempDir dir_;
};

// One decode expectation, with fields matching those of DecodedFmsCode. Type and number are
// compared with optional results, so an empty result fails the row.
struct Example {
    const char* code;
    const char* kfz; // nullptr: the fixture's kfz1.fms
    int org;
    int place;
    int stationBlock;
    int stationNumber;
    const char* blockText;
    int block;
    int type;
    int number;
};

class DecodeExampleTest : public ::testing::TestWithParam<Example> {};

TEST_P(DecodeExampleTest, GivesTheNumbers)
{
    const auto& e = GetParam();
    TempDir dir;
    // Each example gets its own folder, because the kfz1.fms contents can differ from one example
    // to the next.
    WriteReferenceFiles(dir, e.kfz ? e.kfz : kFixtureKfz);
    const auto d = DecodeFmsCode(e.code, dir.dir());
    EXPECT_EQ(d.orgCode, e.org);
    EXPECT_EQ(d.placeCode, e.place);
    EXPECT_EQ(d.stationBlock, e.stationBlock);
    EXPECT_EQ(d.stationNumber, e.stationNumber);
    EXPECT_EQ(d.vehicleBlockText, e.blockText);
    EXPECT_EQ(d.vehicleBlock, e.block);
    EXPECT_EQ(d.vehicleType, e.type);
    EXPECT_EQ(d.vehicleNumber, e.number);
}

// gtest prints a failing parameter through this function. Only the code is shown, passed through
// Printable.
void PrintTo(const Example& e, std::ostream* os)
{
    *os << Printable(e.code);
}

// The same entry without and with a [2] heading. For 6-9 05-07-10 both give type 11, but the
// section changes the vehicle number from 4 to 8.
const char* const kOnlySectionOne = "10 11\r\n";
const char* const kOnlySectionTwo = "[2]\r\n10 11\r\n";

// For table blocks, the number is the row's first number, plus (station block mod 4) times the
// row's width, plus the block's offset in the row. Take 9-9 05-09-83: block 0x83 lies in row
// 0x81..0x86, type 85. Since 9 mod 4 = 1, the number is 1 + 1×6 + 2 = 9, and the station number is
// 9 / 4 = 2.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, DecodeExampleTest,
    ::testing::Values(Example{"9-9 05-09-83", nullptr, 9, 5, 9, 2, "83", 0x83, 85, 9},
                      Example{"6-9 17-00-22", nullptr, 6, 17, 0, 0, "22", 0x22, 21, 2},
                      Example{"8-9 05-14-03", nullptr, 8, 5, 14, 3, "03", 0x03, 65, 8},
                      Example{"8-9 05-14-06", nullptr, 8, 5, 14, 3, "06", 0x06, 5, 8},
                      Example{"6-9 05-05-09", nullptr, 6, 5, 5, 1, "09", 0x09, 8, 4},
                      Example{"6-9 05-10-33", nullptr, 6, 5, 10, 2, "33", 0x33, 44, 11},
                      Example{"6-9 05-03-64", nullptr, 6, 5, 3, 0, "64", 0x64, 83, 19},
                      Example{"4-9 32-27-55", nullptr, 4, 32, 27, 6, "55", 0x55, 47, 27},
                      Example{"6-9 00-00-51", nullptr, 6, 0, 0, 0, "51", 0x51, 47, 5},
                      Example{"6-9 99-99-86", nullptr, 6, 99, 99, 24, "86", 0x86, 85, 24},
                      Example{"6-9 A5-09-83", nullptr, 6, 0, 9, 2, "83", 0x83, 85, 9},
                      Example{"6-9 05-07-10", kOnlySectionOne, 6, 5, 7, 1, "10", 0x10, 11, 4},
                      Example{"6-9 05-07-10", kOnlySectionTwo, 6, 5, 7, 1, "10", 0x10, 11, 8}));

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, DecodeExampleTest,
    ::testing::Values(
        // Station blocks 00, 03, 04, 99 (block 81: vehicle number 6r + 1).
        Example{"6-9 05-00-81", nullptr, 6, 5, 0, 0, "81", 0x81, 85, 1},
        Example{"6-9 05-03-81", nullptr, 6, 5, 3, 0, "81", 0x81, 85, 19},
        Example{"6-9 05-04-81", nullptr, 6, 5, 4, 1, "81", 0x81, 85, 1},
        Example{"6-9 05-99-81", nullptr, 6, 5, 99, 24, "81", 0x81, 85, 19},
        Example{"6-9 05-00-51", nullptr, 6, 5, 0, 0, "51", 0x51, 47, 5},
        Example{"6-9 05-03-56", nullptr, 6, 5, 3, 0, "56", 0x56, 47, 28},
        // Place-code rule.
        Example{"6-9 5b-09-83", nullptr, 6, 0, 9, 2, "83", 0x83, 85, 9},
        Example{"6-9 0A-09-83", nullptr, 6, 0, 9, 2, "83", 0x83, 85, 9},
        Example{"6-9 AG-09-83", nullptr, 6, 0, 9, 2, "83", 0x83, 85, 9},
        Example{"6-9 f\xfc-09-83", nullptr, 6, 0, 9, 2, "83", 0x83, 85, 9},
        Example{"6-9 08-09-83", nullptr, 6, 8, 9, 2, "83", 0x83, 85, 9},
        // Organisation digit in either case; any federal-state digit.
        Example{"f-9 05-09-83", nullptr, 15, 5, 9, 2, "83", 0x83, 85, 9},
        Example{"F-0 05-09-83", nullptr, 15, 5, 9, 2, "83", 0x83, 85, 9},
        Example{"a-1 05-09-83", nullptr, 10, 5, 9, 2, "83", 0x83, 85, 9},
        // Station block with a leading blank, a sign or a hex prefix reads by the number rules.
        Example{"6-9 05- 7-83", nullptr, 6, 5, 7, 1, "83", 0x83, 85, 21},
        Example{"6-9 05-+7-83", nullptr, 6, 5, 7, 1, "83", 0x83, 85, 21},
        Example{"6-9 05-$F-83", nullptr, 6, 5, 15, 3, "83", 0x83, 85, 21},
        Example{"6-9 05-x8-83", nullptr, 6, 5, 8, 2, "83", 0x83, 85, 3},
        // A negative station block: station 0, remainder the block itself.
        Example{"6-9 05--1-83", nullptr, 6, 5, -1, 0, "83", 0x83, 85, -3},
        Example{"6-9 05--9-22", nullptr, 6, 5, -9, 0, "22", 0x22, 21, -52},
        // Separators are not read; characters after the twelfth are ignored.
        Example{"6x9x05x09x83", nullptr, 6, 5, 9, 2, "83", 0x83, 85, 9},
        Example{"6\xfc" "9\x80" "05\t09\x01" "83", nullptr, 6, 5, 9, 2, "83", 0x83, 85, 9},
        Example{"6-9 05-09-83 Rest", nullptr, 6, 5, 9, 2, "83", 0x83, 85, 9},
        // A code of 11 characters has a one-character vehicle block.
        Example{"6-9 05-09-8", nullptr, 6, 5, 9, 2, "8", 0x8, 8, 3},
        // Lower-case vehicle block on the kfz1.fms path, looked up with its own case.
        Example{"6-9 05-00-0A", nullptr, 6, 5, 0, 0, "0A", 0x0A, 12, 1},
        Example{"6-9 05-02-11", nullptr, 6, 5, 2, 0, "11", 0x11, 13, 7},
        Example{"6-9 05-03-27", nullptr, 6, 5, 3, 0, "27", 0x27, 47, 8},
        // An entry longer than five characters: character 7 of the result is its section digit.
        Example{"6-9 05-01-12", "12 33 3\r\n", 6, 5, 1, 0, "12", 0x12, 33, 10}));

// Lower-case "0a" finds no kfz1.fms entry because the lookup keeps its case. The block still
// decodes to 10, and the station number is still set.
TEST_F(DecodeTest, BlockWithoutKfzEntryLeavesTypeAndNumberOpen)
{
    const auto d = Decode("6-9 05-09-0a"); // the fixture has 0A only
    EXPECT_EQ(d.vehicleBlock, 10);
    EXPECT_EQ(d.vehicleBlockText, "0a");
    EXPECT_EQ(d.stationNumber, 2);
    EXPECT_FALSE(d.vehicleType.has_value());
    EXPECT_FALSE(d.vehicleNumber.has_value());
}

TEST_F(DecodeTest, FederalStateDigitChangesNothing)
{
    const auto base = Decode("6-9 05-09-83");
    for (char digit = '0'; digit <= '9'; ++digit) {
        std::string code = "6-9 05-09-83";
        // Character 2 is the federal-state digit. Each of 0 to 9 must give the base code's number
        // and place.
        code[2] = digit;
        const auto d = Decode(code);
        EXPECT_EQ(d.vehicleNumber, base.vehicleNumber) << code;
        EXPECT_EQ(d.placeCode, base.placeCode) << code;
    }
}

// Each row of the built-in table: with the station blocks 4k..4k+3 taken in turn,
// and the blocks of the row within each, the vehicle numbers run without a gap
// from the row's first number to its last. Every other block takes kfz1.fms.
TEST(DecodeVehicleBlocks, TableRowsCountThroughAndOthersTakeKfz1)
{
    // A table row: the range of vehicle blocks it covers, its vehicle type, and the first and last
    // vehicle numbers it yields.
    struct Row {
        int first, last, type, firstNumber, lastNumber;
    };
    const Row rows[] = {
        {0x02, 0x04, 65, 1, 12}, {0x05, 0x07, 5, 1, 12},  {0x08, 0x09, 8, 1, 8},
        {0x21, 0x26, 21, 1, 24}, {0x31, 0x34, 44, 1, 16}, {0x41, 0x46, 41, 1, 24},
        {0x51, 0x56, 47, 5, 28}, {0x61, 0x65, 83, 1, 20}, {0x81, 0x86, 85, 1, 24},
    };
    TempDir dir;
    // An entry for every block, in section 2, with a type no row has.
    std::string kfz = "[2]\r\n";
    // Every block gets type 99. A block that decodes to its row's type instead shows that the
    // built-in table took precedence over kfz1.fms.
    for (int b = 0; b < 256; ++b) {
        char entry[16];
        // %02X writes upper-case hex text, so each entry matches the block text that blockText(b)
        // puts into the code.
        std::snprintf(entry, sizeof entry, "%02X 99", b);
        kfz += std::string(entry) + "\r\n";
    }
    WriteReferenceFiles(dir, kfz);

    auto blockText = [](int b) {
        char text[16];
        std::snprintf(text, sizeof text, "%02X", b);
        return std::string(text);
    };
    for (const auto& row : rows) {
        // k = 0 covers station blocks 0..3 and k = 7 covers blocks 28..31. The numbering must
        // restart at the row's first number for each station.
        for (int k : {0, 7}) {
            int expected = row.firstNumber;
            for (int r = 0; r < 4; ++r) {
                for (int b = row.first; b <= row.last; ++b) {
                    char sb[16];
                    // The station block is written as two decimal digits.
                    std::snprintf(sb, sizeof sb, "%02d", 4 * k + r);
                    const std::string code = "6-9 05-" + std::string(sb) + "-" + blockText(b);
                    const auto d = DecodeFmsCode(code, dir.dir());
                    EXPECT_EQ(d.stationNumber, k) << code;
                    EXPECT_EQ(d.vehicleType, row.type) << code;
                    EXPECT_EQ(d.vehicleNumber, expected) << code;
                    ++expected;
                }
            }
            // Four station blocks times the row's width must end exactly at the row's last number.
            EXPECT_EQ(expected - 1, row.lastNumber) << "row " << blockText(row.first);
        }
    }
    for (int b = 0; b < 256; ++b) {
        bool inTable = false;
        for (const auto& row : rows)
            inTable = inTable || (b >= row.first && b <= row.last);
        if (inTable)
            continue;
        // Outside the table the number comes from the section-2 entry and rises with the station
        // block. Station blocks 0 to 3 give 5, 6, 7 and 8.
        for (int r = 0; r < 4; ++r) {
            const std::string code = "6-9 05-0" + std::to_string(r) + "-" + blockText(b);
            const auto d = DecodeFmsCode(code, dir.dir());
            EXPECT_EQ(d.vehicleType, 99) << code;
            EXPECT_EQ(d.vehicleNumber, 5 + r) << code;
        }
    }
}

struct BadCode {
    std::string code;
    std::string named; // the text the number error names
};

void PrintTo(const BadCode& c, std::ostream* os)
{
    *os << Printable(c.code);
}

class DecodeErrorTest : public DecodeTest, public ::testing::WithParamInterface<BadCode> {};

TEST_P(DecodeErrorTest, NamesTheFirstBadField)
{
    // Decode must throw. ErrorOf returns the message, which must name the first bad field's text.
    EXPECT_EQ(ErrorOf([&] { Decode(GetParam().code); }), NumberMessage(GetParam().named));
}

// In G-X 5G-1X-ZZ every field is bad, yet only the organisation's text "$G" is named. 6-X 5G-1X-ZZ
// names only the federal state's "X". A cut-off code names what remains of its field, or nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeErrorTest,
    ::testing::Values(BadCode{"G-9 05-09-83", "$G"}, BadCode{"G-X 5G-1X-ZZ", "$G"},
                      BadCode{"6-X 05-09-83", "X"}, BadCode{"6-X 5G-1X-ZZ", "X"},
                      BadCode{"6-9 5G-09-83", "$G"}, BadCode{"6-9 5 -09-83", "$ "},
                      BadCode{"6-9 05-1X-83", "1X"}, BadCode{"6-9 05-7 -83", "7 "},
                      BadCode{"6-9 05-0A-83", "0A"}, BadCode{"6-9 05-  -83", "  "},
                      BadCode{"6-9 05-09-ZZ", "$ZZ"}, BadCode{"6-9 05-09-8 ", "$8 "},
                      BadCode{"6-9 05-09-", "$"}, BadCode{"6-9 05-09", "$"}, BadCode{"6-9 05-0", "$"},
                      BadCode{"6-9 05-", ""}, BadCode{"6-9 05", ""}, BadCode{"6-9 0", "$"},
                      BadCode{"6-9 ", "$"}, BadCode{"6-9", "$"}, BadCode{"6-", ""}, BadCode{"6", ""},
                      BadCode{" -9 05-09-83", "$ "}, BadCode{"-", "$-"},
                      BadCode{"6-9 \xfc" "5-09-83", "$ü"}, BadCode{"6-9 05-09-\x80" "1", "$€1"}));

TEST(DecodeKfzEntry, UnreadableEntryIsTheNumberError)
{
    const struct {
        const char* kfz;
        const char* named;
    } cases[] = {
        {"12 1\r\n", "1-"},   // four characters: the "-" falls into the type
        {"12 1x\r\n", "1x"},
        {"12\r\n", ""},       // "12-1": no character 7
        {"12 11x\r\n", "-"},  // longer than five: character 7 is no digit
        {"12 ab\r\n", "ab"},
    };
    // Each case writes its own folder and decodes block 12 at station block 0. Block 12 has no
    // built-in row, so the kfz1.fms entry decides.
    for (const auto& c : cases) {
        TempDir dir;
        WriteReferenceFiles(dir, c.kfz);
        EXPECT_EQ(ErrorOf([&] { DecodeFmsCode("6-9 05-00-12", dir.dir()); }), NumberMessage(c.named)) << c.kfz;
    }
}

TEST(DecodeKfzEntry, Kfz1IsReadOnlyOnItsPathAndAfreshEachTime)
{
    TempDir dir;
    WriteReferenceFiles(dir);
    std::filesystem::remove(dir / "kfz1.fms");
    // Block 83 lies in the built-in table, so the missing kfz1.fms is never opened. Block 10 has
    // no row and fails on the file.
    EXPECT_EQ(DecodeFmsCode("6-9 05-09-83", dir.dir()).vehicleType, 85);
    EXPECT_EQ(ErrorOf([&] { DecodeFmsCode("6-9 05-09-10", dir.dir()); }), "Datei nicht gefunden");

    WriteFile(dir / "kfz1.fms", "10 11\r\n");
    // Rewriting the file between decodes changes the number from 2 (section 1) to 6 (section 2),
    // so each decode reads the file afresh.
    EXPECT_EQ(DecodeFmsCode("6-9 05-09-10", dir.dir()).vehicleNumber, 2);
    WriteFile(dir / "kfz1.fms", "[2]\r\n10 11\r\n");
    EXPECT_EQ(DecodeFmsCode("6-9 05-09-10", dir.dir()).vehicleNumber, 6);
}

} // namespace
} // namespace vorlux::test
