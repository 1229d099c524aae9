// The data directory, the start check and the four lookups.
#include "common/error.h"
#include "common/textfile.h"
#include "fixture.h"
#include "refdata/refdata.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vorlux::test {
namespace {


// The expected strings show the data directory built as the given directory, a separator, "data"
// and a trailing separator. On POSIX the root "/" therefore yields a doubled slash, while the
// Windows drive root "C:\\" does not.
TEST(DataDir, IsWorkingDirectoryPlusData)
{
#ifdef _WIN32
    EXPECT_EQ(MakeDataDir("C:\\Funk"), "C:\\Funk\\data\\");
    EXPECT_EQ(MakeDataDir("C:\\"), "C:\\data\\");
#else
    EXPECT_EQ(MakeDataDir("/home/funk"), "/home/funk/data/");
    EXPECT_EQ(MakeDataDir("/"), "//data/");
#endif
    // With no argument, the same joining is applied to the process's current working directory.
    EXPECT_EQ(DataDir(), PathText(std::filesystem::current_path()) + kSep + "data" + kSep);
}

// The directory is read at the call, not cached at start-up. The test moves into a fresh folder,
// calls DataDir, and moves back before checking, so later tests run in the original directory.
TEST(DataDir, IsFormedFromTheWorkingDirectoryAtTheCall)
{
    TempDir dir;
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const std::string dataDir = DataDir();
    std::filesystem::current_path(old);
    // The expected text uses the canonical form of the temporary path, so the comparison matches
    // the resolved spelling that the working directory reports.
    EXPECT_EQ(dataDir, PathText(std::filesystem::canonical(dir.path())) + kSep + "data" + kSep);
}

TEST(MissingReferenceFiles, ListsTheMissingFilesInCheckOrder)
{
    TempDir dir;
    const std::string d = dir.dir();
    // The five checked files are listed in this fixed order; every one is missing in an empty
    // folder.
    EXPECT_EQ(MissingReferenceFiles(d), (std::vector<std::string>{d + "kfz1.fms", d + "rufname.fms", d + "orte.fms",
                                                       d + "hiorgl.fms", d + "hiorgk.fms"}));
    // Once the fixture has written the reference files, nothing is reported.
    WriteReferenceFiles(dir);
    EXPECT_TRUE(MissingReferenceFiles(d).empty());

    // pol.fms is not checked; a directory named like a file counts as missing.
    std::filesystem::remove(dir / "pol.fms");
    std::filesystem::remove(dir / "orte.fms");
    // A directory in place of orte.fms is reported just like a removed file.
    std::filesystem::create_directory(dir / "orte.fms");
    std::filesystem::remove(dir / "hiorgk.fms");
    EXPECT_EQ(MissingReferenceFiles(d), (std::vector<std::string>{d + "orte.fms", d + "hiorgk.fms"}));
    // The message embeds the full path given, with no quoting.
    EXPECT_EQ(MissingFileMessage(d + "orte.fms"), "Datei " + d + "orte.fms nicht gefunden!");
}

TEST(LookupOrt, ReturnsLineNOrEmptyBeyondTheEnd)
{
    TempDir dir;
    WriteFile(dir / "orte.fms", NumberedLines("ORT", 11) + "Ort mit Blank \r\n");
    EXPECT_EQ(LookupOrt(dir.dir(), 0), "ORT0");
    EXPECT_EQ(LookupOrt(dir.dir(), 5), "ORT5");
    EXPECT_EQ(LookupOrt(dir.dir(), 11), "Ort mit Blank ") << "the twelfth line, trailing blank kept";
    EXPECT_EQ(LookupOrt(dir.dir(), 12), "");
    EXPECT_EQ(LookupOrt(dir.dir(), 99), "");
}

TEST(LookupOrt, SurplusLinesAreIgnored)
{
    TempDir dir;
    // A file far longer than any index used still answers by position: 150 lines, index 99 gives
    // ORT99.
    WriteFile(dir / "orte.fms", NumberedLines("ORT", 150));
    EXPECT_EQ(LookupOrt(dir.dir(), 99), "ORT99");
}

TEST(LookupOrt, KeepsCodePageBytesAndReadsOneLineWithLfOnly)
{
    TempDir dir;
    // The file starts with an empty line, so index 1 is the first name. Bytes above 0x7F come back
    // unchanged.
    WriteFile(dir / "orte.fms", "\r\nK\xf6ln\r\nD\xfcsseldorf\r\n");
    EXPECT_EQ(LookupOrt(dir.dir(), 1), "K\xf6ln");
    EXPECT_EQ(LookupOrt(dir.dir(), 2), "D\xfcsseldorf");

    WriteFile(dir / "orte.fms", "a\nb\nc\n");
    EXPECT_EQ(LookupOrt(dir.dir(), 0), "a\nb\nc\n");
    EXPECT_EQ(LookupOrt(dir.dir(), 1), "");

    // The Ctrl-Z after "c" ends the file, so "d" and "e" are never reached.
    WriteFile(dir / "orte.fms", "a\r\nb\r\nc\r\n\x1a" "d\r\ne\r\n");
    EXPECT_EQ(LookupOrt(dir.dir(), 2), "c");
    EXPECT_EQ(LookupOrt(dir.dir(), 3), "") << "Ctrl-Z ends the file";
}

// Lines that span the reader's 64 KiB chunks, and one longer than a chunk.
TEST(Lookups, LinesAcrossChunkBoundaries)
{
    // Matches the reader's chunk size, so the lengths below land on its boundaries.
    constexpr size_t kChunk = 64 * 1024;
    TempDir dir;
    const std::string longLine(kChunk + 100, 'x');
    WriteFile(dir / "orte.fms", longLine + "\r\nORT1\r\n" + std::string(kChunk - 6, 'y') + "\r\nK\xf6ln-Mitte\r\n");
    EXPECT_EQ(LookupOrt(dir.dir(), 0), longLine);
    EXPECT_EQ(LookupOrt(dir.dir(), 1), "ORT1");
    EXPECT_EQ(LookupOrt(dir.dir(), 3), "K\xf6ln-Mitte");
    EXPECT_EQ(LookupOrt(dir.dir(), 4), "");

    // The entry "10 11" begins in the last byte of the first chunk; the marker
    // "[2]" is cut by the second boundary.
    const std::string head = "; " + std::string(kChunk - 5, '-') + "\r\n";
    // The head is 2 + (kChunk-5) + 2 = kChunk-1 bytes, so the entry's first byte is the last byte
    // of the first chunk.
    ASSERT_EQ(head.size(), kChunk - 1);
    const std::string entry = "10 11\r\n";
    // The pad is 2 + (kChunk-11) + 2 = kChunk-7 bytes. The head, the 7-byte entry and the pad add
    // up to 2*kChunk-1, putting "[" just before the second boundary.
    const std::string pad = "; " + std::string(kChunk - 11, '-') + "\r\n";
    const std::string kfz = head + entry + pad + "[2]\r\n10 12\r\n";
    ASSERT_EQ(kfz.find("[2]"), 2 * kChunk - 1);
    // Without the marker the entry belongs to section 1.
    WriteFile(dir / "kfz1.fms", head + entry);
    EXPECT_EQ(LookupKfzBlock(dir.dir(), "10"), "10 11-1");
    // The split marker is still recognised, and the later entry in section 2 wins.
    WriteFile(dir / "kfz1.fms", kfz);
    EXPECT_EQ(LookupKfzBlock(dir.dir(), "10"), "10 12-2");
    WriteFile(dir / "pol.fms", head + "Adler\r\n");
    EXPECT_EQ(LookupPolName(dir.dir(), 1), "Adler");
    EXPECT_EQ(LookupPolName(dir.dir(), 0), head.substr(0, head.size() - 2));
}

TEST(LookupHiOrg, TakesLine6ForCode13WhileSonstFeuerwehrIsOn)
{
    TempDir dir;
    WriteFile(dir / "rufname.fms", NumberedLines("ORG", 16));
    EXPECT_EQ(LookupHiOrg(dir.dir(), ListKind::OrgCallNames, 13, false), "ORG13");
    EXPECT_EQ(LookupHiOrg(dir.dir(), ListKind::OrgCallNames, 13, true), "ORG6");
    EXPECT_EQ(LookupHiOrg(dir.dir(), ListKind::OrgCallNames, 6, false), "ORG6");
    EXPECT_EQ(LookupHiOrg(dir.dir(), ListKind::OrgCallNames, 6, true), "ORG6");
    EXPECT_EQ(LookupHiOrg(dir.dir(), ListKind::OrgCallNames, 0, true), "ORG0");
    EXPECT_EQ(LookupHiOrg(dir.dir(), ListKind::OrgCallNames, 15, true), "ORG15");
}

TEST(LookupHiOrg, ReadsTheNamedTable)
{
    TempDir dir;
    // The fixture writes the short and long tables that the other two list kinds select.
    WriteReferenceFiles(dir);
    EXPECT_EQ(LookupHiOrg(dir.dir(), ListKind::OrgShortNames, 9, true), "KURZ9");
    EXPECT_EQ(LookupHiOrg(dir.dir(), ListKind::OrgLongNames, 9, true), "LANG9");
}

TEST(LookupHiOrg, ShortAndLongTables)
{
    TempDir dir;
    WriteFile(dir / "rufname.fms", NumberedLines("ORG", 5));
    EXPECT_EQ(LookupHiOrg(dir.dir(), ListKind::OrgCallNames, 13, true), "") << "line 6 does not exist";
    EXPECT_EQ(LookupHiOrg(dir.dir(), ListKind::OrgCallNames, 5, true), "");
    // With 40 lines, code 15 still reads its own line.
    WriteFile(dir / "rufname.fms", NumberedLines("ORG", 40));
    EXPECT_EQ(LookupHiOrg(dir.dir(), ListKind::OrgCallNames, 15, false), "ORG15");
}

// Unlike LookupOrt, an index past the end gives the file's last line instead of an empty string.
TEST(LookupPolName, ShorterFileGivesItsLastLine)
{
    TempDir dir;
    WriteFile(dir / "pol.fms", "A\r\nB\r\nC\r\n");
    EXPECT_EQ(LookupPolName(dir.dir(), 0), "A");
    EXPECT_EQ(LookupPolName(dir.dir(), 1), "B");
    EXPECT_EQ(LookupPolName(dir.dir(), 2), "C");
    EXPECT_EQ(LookupPolName(dir.dir(), 3), "C");
    EXPECT_EQ(LookupPolName(dir.dir(), 50), "C");

    // The final CR LF pair makes an empty last line, so that empty line is what a too-high index
    // returns.
    WriteFile(dir / "pol.fms", "A\r\nB\r\n\r\n");
    EXPECT_EQ(LookupPolName(dir.dir(), 7), "") << "the last line is empty";

    // An empty file has no last line to fall back on, so every index yields "".
    WriteFile(dir / "pol.fms", "");
    EXPECT_EQ(LookupPolName(dir.dir(), 0), "");
    EXPECT_EQ(LookupPolName(dir.dir(), 99), "");

    WriteFile(dir / "pol.fms", NumberedLines("POL", 100));
    EXPECT_EQ(LookupPolName(dir.dir(), 99), "POL99");
}

// name labels the test; file is the exact content of kfz1.fms; block is the searched key; result
// is the expected lookup text.
struct KfzCase {
    const char* name;
    std::string file;
    std::string block;
    std::string result;
};

// gtest prints only the case name, not the raw bytes, when a case fails.
void PrintTo(const KfzCase& c, std::ostream* os)
{
    *os << c.name;
}

class LookupKfzBlockTest : public ::testing::TestWithParam<KfzCase> {};

TEST_P(LookupKfzBlockTest, LastMatchingLineWithItsSection)
{
    TempDir dir;
    WriteFile(dir / "kfz1.fms", GetParam().file);
    EXPECT_EQ(LookupKfzBlock(dir.dir(), GetParam().block), GetParam().result);
}

// Results are the matching line as read, then "-" and its section: 1 before any "[2]" line, 2
// after one. "----" means no line matched. Matching is case-sensitive, and a one-character block
// matches a line "1" but not "10 11".
INSTANTIATE_TEST_SUITE_P(
    Cases, LookupKfzBlockTest,
    ::testing::Values(
        KfzCase{"SectionOne", "10 11\r\n", "10", "10 11-1"},
        KfzCase{"SectionTwo", "[2]\r\n10 11\r\n", "10", "10 11-2"},
        KfzCase{"LastMatchWins", "10 11\r\n[2]\r\n10 12\r\n", "10", "10 12-2"},
        KfzCase{"LastMatchWinsInOneSection", "10 11\r\n10 13\r\n[2]\r\n", "10", "10 13-1"},
        KfzCase{"EarlierSectionTwoEntryLoses", "[2]\r\n10 12\r\n[2]\r\n10 14\r\n", "10", "10 14-2"},
        KfzCase{"NoEntry", "10 11\r\n[2]\r\n11 12\r\n", "12", "----"},
        KfzCase{"EmptyFile", "", "10", "----"},
        KfzCase{"CaseMatters", "0A 11\r\n", "0a", "----"},
        KfzCase{"LowerCaseEntry", "0A 11\r\n0a 12\r\n", "0a", "0a 12-1"},
        KfzCase{"BlankBeforeMarkerIsNoMarker", " [2]\r\n10 11\r\n", "10", "10 11-1"},
        KfzCase{"MarkerWithTrailingBlankIsNoMarker", "[2] \r\n10 11\r\n", "10", "10 11-1"},
        KfzCase{"LowerCaseHeadingPassedOver", "; 10 Kommentar\r\n10 11\r\n", "10", "10 11-1"},
        KfzCase{"LineAsReadWithoutTrim", "10 11 alt \r\n", "10", "10 11 alt -1"},
        KfzCase{"ShortLineMatchesItsCharacters", "1\r\n", "1", "1-1"},
        KfzCase{"OneCharacterBlockDoesNotMatchLongerStart", "10 11\r\n", "1", "----"},
        KfzCase{"LfOnlyFileIsOneLine", "10 11\n[2]\n", "10", "10 11\n[2]\n-1"},
        KfzCase{"CtrlZEndsTheFile", "10 11\r\n\x1a[2]\r\n10 12\r\n", "10", "10 11-1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every lookup reports a missing file through the error type, and ErrorOf returns its text. A
// directory named orte.fms gives access denied instead of not found.
TEST(Lookups, MissingFileIsAFileError)
{
    TempDir dir;
    const std::string d = dir.dir();
    EXPECT_EQ(ErrorOf([&] { LookupOrt(d, 1); }), "Datei nicht gefunden");
    EXPECT_EQ(ErrorOf([&] { LookupHiOrg(d, ListKind::OrgCallNames, 1, true); }), "Datei nicht gefunden");
    EXPECT_EQ(ErrorOf([&] { LookupPolName(d, 1); }), "Datei nicht gefunden");
    EXPECT_EQ(ErrorOf([&] { LookupKfzBlock(d, "10"); }), "Datei nicht gefunden");
    std::filesystem::create_directory(dir / "orte.fms");
    EXPECT_EQ(ErrorOf([&] { LookupOrt(d, 1); }), "Dateizugriff verweigert");
}

// After each file is rewritten, every lookup sees the new content, so none of them keeps a copy
// between calls. pol.fms now has three lines, so index 5 falls back to the last one, P2.
TEST(Lookups, ReadTheFileAfreshAtEveryCall)
{
    TempDir dir;
    WriteReferenceFiles(dir);
    const std::string d = dir.dir();
    EXPECT_EQ(LookupOrt(d, 5), "ORT5");
    EXPECT_EQ(LookupHiOrg(d, ListKind::OrgCallNames, 9, true), "ORG9");
    EXPECT_EQ(LookupPolName(d, 5), "POL5");
    EXPECT_EQ(LookupKfzBlock(d, "10"), "10 11-1");

    WriteFile(dir / "orte.fms", NumberedLines("STADT", 100));
    WriteFile(dir / "rufname.fms", NumberedLines("RUF", 16));
    WriteFile(dir / "pol.fms", NumberedLines("P", 3));
    WriteFile(dir / "kfz1.fms", "[2]\r\n10 19\r\n");
    EXPECT_EQ(LookupOrt(d, 5), "STADT5");
    EXPECT_EQ(LookupHiOrg(d, ListKind::OrgCallNames, 9, true), "RUF9");
    EXPECT_EQ(LookupPolName(d, 5), "P2");
    EXPECT_EQ(LookupKfzBlock(d, "10"), "10 19-2");
}

} // namespace
} // namespace vorlux::test
