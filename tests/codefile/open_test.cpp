// The open operation: which lines reach the lists, the status texts, the wrong
// format, errors part-way, and which file the lists (and so the save) belong to.
#include "codefile_fixture.h"

#include "common/error.h"

#include <gtest/gtest.h>

namespace vorlux::test {
namespace {

using Lines = std::vector<std::string>;

// The three status texts every open shows once it gets past the header check; each test appends
// what comes after them, such as the count line or the line where conversion stopped.
const Lines kOpenStatus = {"Öffne Datei...", "Prüfe Datei...", "Konvertierung läuft..."};

class OpenTest : public CodeFileTest {};

TEST_F(OpenTest, ListsHoldHeaderAndTheSectionsRecordLines)
{
    const auto path = File("a.bos", CrLf({
                                        "[Allgemein]",
                                        "Name=Test",
                                        "[Selektiv]",          // end line before the header: passed over
                                        "[Rufnamen]",
                                        "6-9 05-09-83",        // 12 characters
                                        "",                    // passed over
                                        "; Bemerkung",         // passed over
                                        "6-9 05-09-8",         // 11 characters: passed over
                                        "xx Bemerkung im Abschnitt", // second character not "-"
                                        "1-9 05-08-15 1",      // 14 characters
                                        "9-9 03-09-83 1RTW 1", // only 1-12 are the code
                                        "[Selektiv]",
                                        "6-9 05-09-84",        // after the section: not converted
                                    }));
    OpenOk(path);

    // The left list keeps the header line and the first 12 characters of each accepted record
    // line, so "1-9 05-08-15 1" is listed as "1-9 05-08-15"; these three records match the count
    // of 3 checked below.
    EXPECT_EQ(display.LeftList().Lines(), (Lines{"[Rufnamen]", "6-9 05-09-83", "1-9 05-08-15", "9-9 03-09-83"}));
    // The right list holds one converted line per accepted record, in the same order, under the
    // same header line.
    EXPECT_EQ(display.RightList().Lines(),
              (Lines{"[Rufnamen]", "ORG6 ORT5 02/85/09", "POL5 8/15", "ORG9 K\xF6ln 02/85/09"}));
    // A clean open adds only the count to the three fixed texts and raises no message.
    Lines status = kOpenStatus;
    status.push_back("3 Datensätze konvertiert.");
    EXPECT_EQ(display.StatusHistory(), status);
    EXPECT_TRUE(display.Messages().empty());
    EXPECT_TRUE(display.LeftList().IsShown());
    EXPECT_TRUE(display.RightList().IsShown());
    // After a good open the third list and the title picture are hidden and saving is enabled.
    EXPECT_FALSE(display.ThirdList().IsShown());
    EXPECT_FALSE(display.TitlePictureShown());
    EXPECT_TRUE(display.SaveEnabled());
    // The opened path becomes the file that the lists, and so a later save, belong to.
    EXPECT_EQ(session.SourceFileName(), path);
    EXPECT_EQ(session.LastOpen().records, 3u);
    ExpectFlushed();
}

// A header as the very last line, with no line end, gives lists holding only the header and a
// count of 0.
TEST_F(OpenTest, CountHasOneFormAndHeaderAsLastLineGivesZero)
{
    OpenOk(File("leer.bos", "[Rufnamen]"));
    EXPECT_EQ(display.LeftList().Lines(), Lines{"[Rufnamen]"});
    EXPECT_EQ(display.RightList().Lines(), Lines{"[Rufnamen]"});
    EXPECT_EQ(display.Status(), "0 Datensätze konvertiert.");

    OpenOk(File("eins.bos", CrLf({"[Rufnamen]", "6-9 05-09-83"})));
    // The count text keeps the plural "Datensätze" for one record, which is the "one form" the
    // test name means.
    EXPECT_EQ(display.Status(), "1 Datensätze konvertiert.");
}

struct LineEndCase {
    const char* name;
    std::string bytes;
    // gtest prints the case name on failure instead of the raw bytes.
    friend void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }
};

class OpenLineEnds : public CodeFileTest, public ::testing::WithParamInterface<LineEndCase> {};

// Every variant holds the same two record lines, so the lists and the count must not depend on how
// the lines end.
TEST_P(OpenLineEnds, GiveTheSameLists)
{
    OpenOk(File("f.bos", GetParam().bytes));
    EXPECT_EQ(display.LeftList().Lines(), (Lines{"[Rufnamen]", "6-9 05-09-83", "1-9 05-08-15"}));
    EXPECT_EQ(display.RightList().Lines(), (Lines{"[Rufnamen]", "ORG6 ORT5 02/85/09", "POL5 8/15"}));
    EXPECT_EQ(display.Status(), "2 Datensätze konvertiert.");
}

// The leading "x" line shows that a line ended by CR alone still splits from the header. In
// "LoneLfStaysInTheRecordLine" the record line reads "6-9 05-09-83" plus an LF, 13 characters, and
// only the first 12 become the code, so the lists match the other cases.
INSTANTIATE_TEST_SUITE_P(
    Variants, OpenLineEnds,
    ::testing::Values(LineEndCase{"CrLf", "x\r\n[Rufnamen]\r\n6-9 05-09-83\r\n1-9 05-08-15\r\n"},
                      LineEndCase{"CrOnly", "x\r[Rufnamen]\r6-9 05-09-83\r1-9 05-08-15\r"},
                      LineEndCase{"MixedNoFinalEnd", "x\r[Rufnamen]\r\n6-9 05-09-83\r1-9 05-08-15"},
                      LineEndCase{"CtrlZEndsTheFile",
                                  "[Rufnamen]\r\n6-9 05-09-83\r\n1-9 05-08-15\r\n\x1a" "6-9 05-09-84\r\n"},
                      LineEndCase{"LoneLfStaysInTheRecordLine", "[Rufnamen]\r\n6-9 05-09-83\n\r\n1-9 05-08-15\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Traced: the first section gives 2 records, because the inner "[Rufnamen]" has 10 characters and
// is passed over. "[Selektiv]" ends the section, the line after it is skipped, and the last
// section gives 1 record. That makes 3.
TEST_F(OpenTest, LaterSectionReplacesTheListsButTheCountCoversAll)
{
    OpenOk(File("zwei.bos", CrLf({
                                "[Rufnamen]",
                                "6-9 05-09-83",
                                "[Rufnamen]", // inside the section: an ordinary short line
                                "6-9 05-09-84",
                                "[Selektiv]",
                                "6-9 05-09-85", // outside any section
                                "[Rufnamen]",
                                "1-9 05-08-15",
                            })));
    // A header line met outside a section starts the lists again, so only the last section's lines
    // remain.
    EXPECT_EQ(display.LeftList().Lines(), (Lines{"[Rufnamen]", "1-9 05-08-15"}));
    EXPECT_EQ(display.RightList().Lines(), (Lines{"[Rufnamen]", "POL5 8/15"}));
    Lines status = kOpenStatus;
    // Each section start shows "Konvertierung läuft..." again, which is why it appears twice here.
    status.push_back("Konvertierung läuft...");
    status.push_back("3 Datensätze konvertiert.");
    EXPECT_EQ(display.StatusHistory(), status);
}

const std::string kWrongFormat = "Falsches Dateiformat oder Datei manipuliert";
const std::string kLineFeedsOnly =
    "Die Datei „falsch.bos“ hat nur LF-Zeilenenden (Linux-Format). Die Codedatei braucht CR LF (Windows-Format).";

// Latin-1 text (every byte one character) as UTF-16, as Windows' editor saves
// it as "Unicode": little endian with a byte-order mark.
std::string Utf16(std::string_view text, bool bigEndian = false, bool byteOrderMark = true)
{
    // Each Latin-1 byte becomes one 16-bit unit, for example 'A' becomes "A\0" little endian or
    // "\0A" big endian.
    std::string out = byteOrderMark ? (bigEndian ? "\xfe\xff" : "\xff\xfe") : "";
    for (const char c : text) {
        out += bigEndian ? '\0' : c;
        out += bigEndian ? c : '\0';
    }
    return out;
}

// The expected message for a file stored in the named encoding; only the encoding's name differs
// between cases.
std::string EncodingMessage(const char* encoding)
{
    return std::string("Die Datei „falsch.bos“ ist in ") + encoding
           + " gespeichert. Die Codedatei braucht Codepage 1252 (ANSI): im Editor mit „Speichern unter“ und der "
             "Codierung „ANSI“ speichern.";
}

// A valid code file with CR LF line ends, so that in the UTF-16 cases only the encoding makes it
// wrong.
const std::string kCodeFileText = "[Allgemein]\r\nName=K\xf6ln\r\n[Rufnamen]\r\n6-9 05-09-83\r\n";

struct WrongFormatCase {
    const char* name;
    std::string bytes;
    // Cases whose message names a cause override this generic text.
    std::string message = kWrongFormat;
    friend void PrintTo(const WrongFormatCase& c, std::ostream* os) { *os << c.name; }
};

class OpenWrongFormat : public CodeFileTest, public ::testing::WithParamInterface<WrongFormatCase> {};

// A file without header line leaves the lists, and the file they belong to, as
// they were; only the third list is emptied and hidden.
TEST_P(OpenWrongFormat, KeepsListsAndSourceFile)
{
    // A good open and a filled third list come first, so the test can show what the failed open
    // keeps and what it clears; the history is cleared so only the second open is checked.
    const auto good = File("gut.bos", CrLf({"[Rufnamen]", "6-9 05-09-83"}));
    OpenOk(good);
    display.ThirdList().SetLines({"gespeichert"});
    display.ThirdList().Show();
    const Lines left = display.LeftList().Lines();
    const Lines right = display.RightList().Lines();
    display.ClearHistory();

    const auto bad = File("falsch.bos", GetParam().bytes);
    // A wrong format is reported through status, message and LastOpen, not by an exception.
    ASSERT_NO_THROW(session.Open(bad, options));

    EXPECT_FALSE(session.LastOpen().foundHeader);
    // The open stops after the check: no "Konvertierung läuft..." follows because no header line
    // was found.
    EXPECT_EQ(display.StatusHistory(),
              (Lines{"Öffne Datei...", "Prüfe Datei...", "Falsches Dateiformat, bitte neue Datei wählen."}));
    EXPECT_EQ(display.Messages(), Lines{GetParam().message});
    EXPECT_EQ(display.LeftList().Lines(), left);
    EXPECT_EQ(display.RightList().Lines(), right);
    EXPECT_EQ(display.ThirdList().LineCount(), 0u);
    EXPECT_FALSE(display.ThirdList().IsShown());
    EXPECT_EQ(session.SourceFileName(), good);
    ExpectFlushed();
}

// Blanks around the header or another letter case make it no header line. A header behind Ctrl-Z
// is not read. The explicit lengths keep the embedded NUL bytes, which would otherwise end the
// literal.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenWrongFormat,
    ::testing::Values(WrongFormatCase{"Empty", ""},
                      // Lines ended by LF alone read as one line, which the
                      // message names for what it is; with one CR anywhere the
                      // file is just of the wrong format.
                      WrongFormatCase{"LfOnlyIsOneLine", "[Rufnamen]\n6-9 05-09-83\n", kLineFeedsOnly},
                      WrongFormatCase{"LfOnlyWithoutLastLineEnd", "; Liste\n[Rufnamen]\n6-9 05-09-83", kLineFeedsOnly},
                      WrongFormatCase{"LfAndOneCr", "[Rufnamen]\n6-9 05-09-83\r\n"},
                      WrongFormatCase{"LfOnlyBehindCtrlZ", "[Allgemein]\x1a\n[Rufnamen]\n"},
                      WrongFormatCase{"TrailingBlank", "[Rufnamen] \r\n6-9 05-09-83\r\n"},
                      WrongFormatCase{"LeadingBlank", " [Rufnamen]\r\n6-9 05-09-83\r\n"},
                      WrongFormatCase{"LetterCase", "[RUFNAMEN]\r\n6-9 05-09-83\r\n"},
                      WrongFormatCase{"HeaderBehindCtrlZ", "[Allgemein]\r\n\x1a[Rufnamen]\r\n6-9 05-09-83\r\n"},
                      WrongFormatCase{"Binary", std::string("\0\x01\xff[Rufnamen\r\0", 13)},
                      // Another encoding is named, also before LF-only line ends.
                      WrongFormatCase{"Utf16LittleEndian", Utf16(kCodeFileText), EncodingMessage("UTF-16 LE (Unicode)")},
                      WrongFormatCase{"Utf16BigEndian", Utf16(kCodeFileText, true),
                                      EncodingMessage("UTF-16 BE (Unicode Big Endian)")},
                      WrongFormatCase{"Utf16WithoutByteOrderMark", Utf16(kCodeFileText, false, false),
                                      EncodingMessage("UTF-16 LE (Unicode)")},
                      WrongFormatCase{"Utf16BigEndianWithoutByteOrderMark", Utf16(kCodeFileText, true, false),
                                      EncodingMessage("UTF-16 BE (Unicode Big Endian)")},
                      WrongFormatCase{"Utf16WithLineFeedsOnly", Utf16("[Rufnamen]\n6-9 05-09-83\n"),
                                      EncodingMessage("UTF-16 LE (Unicode)")},
                      WrongFormatCase{"Utf8ByteOrderMarkBeforeTheHeader", "\xef\xbb\xbf[Rufnamen]\r\n6-9 05-09-83\r\n",
                                      EncodingMessage("UTF-8 mit BOM")},
                      // A byte-order mark before another first line hides no
                      // header line: just the wrong format.
                      WrongFormatCase{"Utf8ByteOrderMarkBeforeAnotherLine", "\xef\xbb\xbf[Allgemein]\r\n"},
                      // A few NUL bytes are no UTF-16.
                      WrongFormatCase{"NulBytesHereAndThere", std::string("[Allg\0mein]\r\n\0\0\r\n", 17)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenTest, ConversionErrorEndsAtItsRecordLine)
{
    const auto path = File("fehler.bos", CrLf({"[Rufnamen]", "6-9 05-09-83", "6-9 05-Z9-83 1", "6-9 05-09-84"}));
    // The open throws the integer parse error of the bad record and reads no line after it.
    EXPECT_EQ(ErrorOf([&] { session.Open(path, options); }), "'Z9' ist kein gültiger Integerwert");

    // The failing record already reached the left list, but it has no converted line in the right
    // list.
    EXPECT_EQ(display.LeftList().Lines(), (Lines{"[Rufnamen]", "6-9 05-09-83", "6-9 05-Z9-83"}));
    EXPECT_EQ(display.RightList().Lines(), (Lines{"[Rufnamen]", "ORG6 ORT5 02/85/09"}));
    // The status says where the open stopped, not what it was doing then.
    Lines status = kOpenStatus;
    status.push_back("Konvertierung bei 6-9 05-Z9-83 (Zeile 3) abgebrochen.");
    EXPECT_EQ(display.StatusHistory(), status);
    // After a part-way failure the new path still owns the partial lists and saving stays enabled.
    EXPECT_TRUE(display.SaveEnabled());
    EXPECT_EQ(session.SourceFileName(), path);
    EXPECT_EQ(session.LastOpen().failedLine, 3u);
    EXPECT_EQ(session.LastOpen().failedCode, "6-9 05-Z9-83");
    ExpectFlushed();
}

TEST_F(OpenTest, MissingPolFmsFailsOnlyAtAPoliceCode)
{
    std::filesystem::remove(DataFile("pol.fms"));
    const auto path = File("pol.bos", CrLf({"x", "[Rufnamen]", "6-9 05-09-83", "1-9 05-08-15"}));
    EXPECT_EQ(ErrorOf([&] { session.Open(path, options); }), "Datei nicht gefunden");
    EXPECT_EQ(display.RightList().Lines(), (Lines{"[Rufnamen]", "ORG6 ORT5 02/85/09"}));
    EXPECT_EQ(session.LastOpen().failedLine, 4u);
    EXPECT_EQ(session.LastOpen().failedCode, "1-9 05-08-15");
    EXPECT_EQ(display.Status(), "Konvertierung bei 1-9 05-08-15 (Zeile 4) abgebrochen.");
}

TEST_F(OpenTest, VanishedFileKeepsTheListsAndTheirSourceFile)
{
    const auto good = File("gut.bos", CrLf({"[Rufnamen]", "6-9 05-09-83"}));
    OpenOk(good);
    display.ThirdList().SetLines({"gespeichert"});
    display.ThirdList().Show();
    display.ClearHistory();

    // A file that cannot be opened throws before any line is read, so failedLine stays 0.
    EXPECT_EQ(ErrorOf([&] { session.Open(PathOf("weg.bos"), options); }), "Datei nicht gefunden");
    // The status history skips "Prüfe Datei..." and names the file that was not opened.
    EXPECT_EQ(display.StatusHistory(), (Lines{"Öffne Datei...", "Datei \"weg.bos\" nicht geöffnet."}));
    EXPECT_EQ(display.ThirdList().LineCount(), 0u);
    EXPECT_FALSE(display.ThirdList().IsShown());
    EXPECT_EQ(display.RightList().Lines(), (Lines{"[Rufnamen]", "ORG6 ORT5 02/85/09"}));
    EXPECT_EQ(session.SourceFileName(), good);
    EXPECT_EQ(session.LastOpen().failedLine, 0u);
    ExpectFlushed();
}

} // namespace
} // namespace vorlux::test
