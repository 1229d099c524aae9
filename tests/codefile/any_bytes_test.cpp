// Code files of any bytes give a result or a clear message, never a crash.
#include "codefile_fixture.h"

#include "common/error.h"

#include <gtest/gtest.h>

#include <random>

namespace vorlux::test {
namespace {

using Lines = std::vector<std::string>;

class AnyBytesTest : public CodeFileTest {
protected:
    // Opens and saves; an Error must carry a message, and a save that works
    // writes what the third list shows, every line ended by CR LF.
    void OpenAndSave(const std::string& bytes)
    {
        const auto path = File("beliebig.bos", bytes);
        try {
            session.Open(path, options);
        } catch (const Error& e) {
            EXPECT_STRNE(e.what(), "");
        }
        ExpectFlushed();
        const auto target = PathOf("ziel.bos");
        std::filesystem::remove(target);
        display.ThirdList().Clear();
        try {
            session.SaveConverted(target, options);
        } catch (const Error& e) {
            EXPECT_STRNE(e.what(), "");
            return;
        }
        ExpectFlushed();
        if (!display.RightList().IsShown())
            return;
        std::string expected;
        display.ThirdList().ForEachLine([&](std::string_view line) {
            expected.append(line);
            expected += "\r\n";
        });
        EXPECT_EQ(ReadFile(target), expected);
    }
};

TEST_F(AnyBytesTest, RandomBytesAroundHeaderLines)
{
    // Bytes drawn with more line ends, dashes, NULs and header lines than chance
    // would give, so that sections and record lines occur.
    const std::string pieces[] = {"\r", "\n", "\r\n", "-", std::string(1, '\0'), "[Rufnamen]\r\n", "[Selektiv]\r\n",
                                  "6-9 05-09-83", "\x1a", "\xff", " ", "$", "0x"};
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        std::string bytes;
        const int count = static_cast<int>(random() % 400);
        for (int i = 0; i < count; ++i) {
            if (random() % 3 == 0)
                bytes += pieces[random() % std::size(pieces)];
            else
                bytes += static_cast<char>(random() % 256);
        }
        OpenAndSave(bytes);
    }
}

TEST_F(AnyBytesTest, NulBytesAreOrdinaryCharacters)
{
    const std::string withNul("6-9 05-09-83\0\0alt", 17);
    const std::string nulCode("\0-9 05-09-83", 12);
    OpenOk(File("mitnul.bos", CrLf({"[Rufnamen]", withNul})));
    EXPECT_EQ(display.LeftList().Lines(), (Lines{"[Rufnamen]", "6-9 05-09-83"}));
    session.SaveConverted(PathOf("ziel.bos"), options);
    EXPECT_EQ(ReadFile(root / "ziel.bos"), CrLf({"[Rufnamen]", withNul.substr(0, 14) + " ORG6 ORT5 02/85/09"}));

    // A NUL where a digit belongs is a number that does not read.
    const auto path = File("nulcode.bos", CrLf({"[Rufnamen]", nulCode}));
    const std::string message = ErrorOf([&] { session.Open(path, options); });
    EXPECT_NE(message.find("ist kein gültiger Integerwert"), std::string::npos) << message;
    EXPECT_EQ(session.LastOpen().failedLine, 2u);
}

TEST_F(AnyBytesTest, FiftyMegabyteLines)
{
    // A record line of 50 MB in the section, a long line before it and after it.
    std::string bytes(1u << 20, 'a');
    bytes += "\r\n[Rufnamen]\r\n6-9 05-09-83 ";
    bytes.append(50u << 20, 'x');
    bytes += "\r\n[Selektiv]\r\n";
    bytes.append(1u << 20, 'b');
    OpenOk(File("lang.bos", bytes));
    bytes = {};
    EXPECT_EQ(display.LeftList().Lines(), (Lines{"[Rufnamen]", "6-9 05-09-83"}));

    session.SaveConverted(PathOf("ziel.bos"), options);
    const std::string expected = std::string(1u << 20, 'a') +
                                 CrLf({"", "[Rufnamen]", "6-9 05-09-83 x ORG6 ORT5 02/85/09", "[Selektiv]"}) +
                                 std::string(1u << 20, 'b') + "\r\n";
    EXPECT_TRUE(ReadFile(root / "ziel.bos") == expected);
}

} // namespace
} // namespace vorlux::test
