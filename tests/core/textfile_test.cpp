// The line reader and writer: line ends, Ctrl-Z, chunk boundaries, file errors.
#include "common/error.h"
#include "common/textfile.h"
#include "fixture.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vorlux::test {
namespace {

// The reader's chunk size; the boundary cases below are built around it.
constexpr size_t kChunk = 64 * 1024;

// Besides collecting the lines, this checks that AtEnd holds after the loop, that a further
// ReadLine still fails, and that the failed read leaves the line empty.
std::vector<std::string> ReadLines(const std::filesystem::path& path)
{
    TextFileReader reader(path);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.ReadLine(line)) << "a second read past the end must stay at the end";
    EXPECT_TRUE(line.empty());
    return lines;
}

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

std::string Repeat(char c, size_t n)
{
    return std::string(n, c);
}

std::vector<LineCase> LineCases()
{
    // One byte after `a` fills the first chunk, so a CR placed there sits in the chunk's last
    // byte.
    const std::string a(kChunk - 1, 'a'); // with one more byte fills the first chunk
    const std::string b(kChunk, 'b');     // fills a chunk
    return {
        {"Empty", "", {}},
        {"OnlyCtrlZ", "\x1a", {}},
        {"CtrlZThenText", "\x1a" "abc\r\n", {}},
        {"CrLf", "eins\r\nzwei\r\n", {"eins", "zwei"}},
        {"CrAlone", "eins\rzwei\r", {"eins", "zwei"}},
        {"LoneLfIsOrdinary", "eins\nzwei\r\ndrei\n", {"eins\nzwei", "drei\n"}},
        {"LfOnlyFileIsOneLine", "a\nb\nc\n", {"a\nb\nc\n"}},
        {"LfBeforeCrLf", "a\n\r\nb", {"a\n", "b"}},
        {"LastLineWithoutEnd", "eins\r\nzwei", {"eins", "zwei"}},
        {"NoEmptyLineAfterFinalEnd", "eins\r\n", {"eins"}},
        {"EmptyLinesCount", "\r\n\r\nx\r\n\r\n", {"", "", "x", ""}},
        {"CrCrIsTwoEnds", "a\r\rb", {"a", "", "b"}},
        {"CrLfLfKeepsSecondLf", "a\r\n\nb", {"a", "\nb"}},
        {"CtrlZEndsMidLine", "eins\r\nzw\x1a" "ei\r\ndrei\r\n", {"eins", "zw"}},
        {"CtrlZAfterThirdLine", "a\r\nb\r\nc\r\n\x1a" "d\r\ne\r\n", {"a", "b", "c"}},
        {"CtrlZAfterCr", "a\r\x1a\nb", {"a"}},
        {"TrailingBlanksKept", " x  \r\n\t\r\n", {" x  ", "\t"}},
        {"NulAndHighBytesKept", std::string("a\0b\xfc\x80\r\n", 7), {std::string("a\0b\xfc\x80", 5)}},
        // Chunk boundaries.
        {"CrAtChunkEndLfInNextChunk", a + "\r\nnext\r\n", {a, "next"}},
        {"CrAtChunkEndTextInNextChunk", a + "\rnext", {a, "next"}},
        {"CrAtChunkEndThenFileEnds", a + "\r", {a}},
        {"CrAtChunkEndCtrlZInNextChunk", a + "\r\x1a\n", {a}},
        {"LfOpensSecondChunkWithoutCr", b + "\nx\r\n", {b + "\nx"}},
        {"CrOpensSecondChunk", b + "\r\nx", {b, "x"}},
        {"LineFillsChunkExactly", b, {b}},
        {"LineLongerThanChunk", Repeat('c', 3 * kChunk + 17) + "\r\nd", {Repeat('c', 3 * kChunk + 17), "d"}},
        {"CtrlZInSecondChunk", b + "xy\x1a" "z\r\n", {b + "xy"}},
        {"ManyShortLinesAcrossChunks", [] {
             // 30000 lines of 7 bytes make 210000 bytes, a little over three chunks, so several
             // line ends straddle boundaries.
             std::string s;
             for (int i = 0; i < 30000; ++i)
                 s += "zeile\r\n";
             return s;
         }(),
         std::vector<std::string>(30000, "zeile")},
    };
}

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineReaderTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineReaderTest, SplitsLinesByTheRules)
{
    TempDir dir;
    WriteFile(dir / "t.txt", GetParam().bytes);
    const auto lines = ReadLines(dir / "t.txt");
    // Asserting the count first keeps the loop below from indexing past the expected vector.
    ASSERT_EQ(lines.size(), GetParam().lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], GetParam().lines[i]) << "line " << i;
}

TEST_P(LineReaderTest, ViewsShowTheSameLines)
{
    TempDir dir;
    WriteFile(dir / "t.txt", GetParam().bytes);
    TextFileReader reader(dir / "t.txt");
    std::string_view view;
    // The storage starts with unrelated text, so a view that wrongly pointed into old contents
    // would show up. After the last line, the view must be left empty.
    std::string storage = "alter Inhalt";
    size_t i = 0;
    while (reader.ReadLineView(view, storage)) {
        ASSERT_LT(i, GetParam().lines.size());
        EXPECT_EQ(view, GetParam().lines[i]) << "line " << i;
        ++i;
    }
    EXPECT_EQ(i, GetParam().lines.size());
    EXPECT_TRUE(view.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LineReaderTest, ::testing::ValuesIn(LineCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The rules of decoder output: CR, LF and CR LF end a line, Ctrl-Z is an
// ordinary byte, and lines beyond the cap are cut (the rest is passed over).
TEST(LineReader, StreamRulesSplitAtEveryLineEndAndCapLines)
{
    const std::string a(kChunk - 1, 'a');
    const std::string b(kChunk, 'b');
    // cut runs alongside lines; a missing entry counts as not cut.
    const struct {
        const char* name;
        std::string bytes;
        size_t cap;
        std::vector<std::string> lines;
        std::vector<bool> cut;
    } cases[] = {
        {"LfCrLfCr", "eins\nzwei\r\ndrei\rvier", 0, {"eins", "zwei", "drei", "vier"}, {}},
        {"LfCrIsTwoEnds", "a\n\rb\n", 0, {"a", "", "b"}, {}},
        {"CtrlZIsOrdinary", "a\x1a" "b\n\x1a\n", 0, {"a\x1a" "b", "\x1a"}, {}},
        {"CrAtChunkEndLfInNextChunk", a + "\r\nx\n", 0, {a, "x"}, {}},
        {"LfAtChunkEnd", a + "\nx", 0, {a, "x"}, {}},
        {"CapCutsAndSkipsTheRest", "1234567\nab\n12345\n", 5, {"12345", "ab", "12345"}, {true, false, false}},
        {"CapOnALineAcrossChunks", b + b + "zz\r\nok\n", 10, {std::string(10, 'b'), "ok"}, {true, false}},
        {"CutLastLineWithoutEnd", "ok\n" + b, 4, {"ok", "bbbb"}, {false, true}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        WriteFile(dir / "t.txt", c.bytes);
        // These are decoder rules: LF ends a line and Ctrl-Z is ordinary. A cap of 0 leaves lines
        // whole, as the cap-0 cases expect lines of kChunk-1 bytes.
        LineRules rules;
        rules.lfEndsLine = true;
        rules.ctrlZEndsFile = false;
        rules.maxLineLength = c.cap;
        TextFileReader reader(NativeFile((dir / "t.txt").string(), NativeFile::Mode::Read), rules);
        std::string_view view;
        std::string storage;
        size_t i = 0;
        while (reader.ReadLineView(view, storage)) {
            ASSERT_LT(i, c.lines.size()) << c.name;
            EXPECT_EQ(view, c.lines[i]) << c.name << " line " << i;
            EXPECT_EQ(reader.LineWasCut(), i < c.cut.size() && c.cut[i]) << c.name << " line " << i;
            ++i;
        }
        EXPECT_EQ(i, c.lines.size()) << c.name;
        // The storage may grow only to about a chunk plus twice the cap (at least 64). For a cap
        // of 10 on a 2*kChunk+2-byte line, the bound is kChunk+128, far below the line's length.
        EXPECT_LE(storage.capacity(), std::max<size_t>(c.cap, 64) * 2 + kChunk) << c.name << ": the cut rest was kept";
    }
}

TEST(LineReader, ReadsFromAnOpenFileAndClosesIt)
{
    TempDir dir;
    WriteFile(dir / "t.txt", "a\r\nb");
    NativeFile f(PathText(dir / "t.txt"), NativeFile::Mode::Read);
    ASSERT_TRUE(f.IsOpen());
    // The reader takes the already open file by move; the last line "b" has no line end and is
    // still returned.
    TextFileReader reader(std::move(f));
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "a");
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "b");
    EXPECT_FALSE(reader.ReadLine(line));
}

TEST(LineReader, AtEndLooksAcrossACrLfSplitByTheChunk)
{
    TempDir dir;
    // The CR is the last byte of the first chunk and the LF opens the second, so AtEnd must read
    // ahead to see that only the LF remains.
    WriteFile(dir / "t.txt", std::string(kChunk - 1, 'a') + "\r\n");
    TextFileReader reader(dir / "t.txt");
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_TRUE(reader.AtEnd()) << "the LF belongs to the line end, no further line";
    EXPECT_FALSE(reader.ReadLine(line));
}

TEST(LineReader, SkipRestReadsToTheEnd)
{
    TempDir dir;
    WriteFile(dir / "t.txt", "a\r\n" + std::string(3 * kChunk, 'b') + "\r\nc\r\n");
    TextFileReader reader(dir / "t.txt");
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    // Skips a line of three chunks and the rest without returning them. A second call at the end
    // does nothing.
    reader.SkipRest();
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.ReadLine(line));
    reader.SkipRest(); // at the end already: nothing happens

    // The read error for a folder may come from the constructor or from SkipRest, so both sit
    // inside the EXPECT_THROW.
    std::filesystem::create_directory(dir / "ordner");
    // (On Windows a folder cannot even be opened for reading.)
    EXPECT_THROW(
        {
            TextFileReader broken(dir / "ordner");
            broken.SkipRest();
        },
        Error)
        << "a read error still shows";
}

std::string ReadError(const std::filesystem::path& path)
{
    // ReadLines both opens and reads, so an error from either step is returned as its message.
    return ErrorOf([&] { ReadLines(path); });
}

TEST(LineReader, FileErrorsNameTheCause)
{
    TempDir dir;
    WriteFile(dir / "datei", "x");
    std::filesystem::create_directory(dir / "ordner");
    EXPECT_EQ(ReadError(dir / "fehlt.fms"), "Datei nicht gefunden");
    EXPECT_EQ(ReadError(dir / "ordner"), "Dateizugriff verweigert");
    // A path that continues below a regular file is reported as an invalid name, not as missing.
    EXPECT_EQ(ReadError(dir / "datei" / "unter.fms"), "Ungültiger Dateiname");
}

TEST(LineReader, UnreadableFileIsAccessDenied)
{
    // Both skips apply where permissions cannot make a file unreadable: no POSIX modes, or root.
    if (kWindowsFiles)
        GTEST_SKIP() << "needs POSIX permissions";
    if (RunningAsRoot())
        GTEST_SKIP() << "root reads every file";
    TempDir dir;
    WriteFile(dir / "gesperrt.fms", "x\r\n");
    std::filesystem::permissions(dir / "gesperrt.fms", std::filesystem::perms::none);
    EXPECT_EQ(ReadError(dir / "gesperrt.fms"), "Dateizugriff verweigert");
}

TEST(TextWriter, EndsEveryLineWithCrLfAndReadsBack)
{
    TempDir dir;
    {
        TextFileWriter w(dir / "out.txt");
        w.WriteLine("eins");
        w.WriteLine("");
        // WriteLine only appends CR LF. The embedded LF and the high byte pass through, and since
        // a lone LF is ordinary on reading, the line reads back whole.
        w.WriteLine("zw\xfc" "ei\n");
        w.Close();
    }
    EXPECT_EQ(ReadFile(dir / "out.txt"), "eins\r\n\r\nzw\xfc" "ei\n\r\n");
    EXPECT_EQ(ReadLines(dir / "out.txt"), (std::vector<std::string>{"eins", "", "zw\xfc" "ei\n"}));
}

TEST(TextWriter, ReplacesAnExistingFile)
{
    TempDir dir;
    // The old, longer content is gone entirely, so the writer truncates rather than overwriting in
    // place.
    WriteFile(dir / "out.txt", "alter langer Inhalt\r\n");
    TextFileWriter w(dir / "out.txt");
    w.WriteLine("neu");
    w.Close();
    EXPECT_EQ(ReadFile(dir / "out.txt"), "neu\r\n");
}

TEST(TextWriter, FailuresNameTheCause)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "ordner");
    EXPECT_EQ(ErrorOf([&] { TextFileWriter w(dir / "ordner"); }), "Dateizugriff verweigert");
    // A missing folder: Windows reports the path as not found (3).
    EXPECT_EQ(ErrorOf([&] { TextFileWriter w(dir / "fehlt" / "out.txt"); }),
              kWindowsFiles ? "Ungültiger Dateiname" : "Datei nicht gefunden");
    // Writes to /dev/full fail for lack of space; the error must surface by Close at the latest,
    // since both calls run inside ErrorOf.
    if (!kWindowsFiles && std::filesystem::exists("/dev/full")) {
        EXPECT_EQ(ErrorOf([&] {
                      TextFileWriter w("/dev/full");
                      w.WriteLine("x");
                      w.Close();
                  }),
                  "Zu wenig Speicherplatz");
    }
}

TEST(IsExistingFile, OnlyFilesCount)
{
    TempDir dir;
    WriteFile(dir / "datei", "");
    std::filesystem::create_directory(dir / "ordner");
    EXPECT_TRUE(IsExistingFile(dir / "datei"));
    EXPECT_FALSE(IsExistingFile(dir / "ordner"));
    EXPECT_FALSE(IsExistingFile(dir / "fehlt"));
    // A path below a regular file gives false rather than an error.
    EXPECT_FALSE(IsExistingFile(dir / "datei" / "unter"));
}

} // namespace
} // namespace vorlux::test
