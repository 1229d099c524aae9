// A session on a data directory whose reference lines name themselves (line N
// of orte.fms reads "ORT<N>", of rufname.fms "ORG<N>", of pol.fms "POL<N>"), so
// each call name shows which lines it came from: 6-9 05-09-83 gives
// "ORG6 ORT5 02/85/09", 1-9 05-08-15 gives "POL5 8/15". orte.fms line 3 reads
// "Köln" in code page 1252.
#pragma once

#include "codefile/codefile.h"
#include "codefile/memory_display.h"
#include "codefile/merge.h"
#include "common/error.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vorlux::test {

// The lines, each ended by CR LF.
inline std::string CrLf(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (auto line : lines) {
        text.append(line);
        text += "\r\n";
    }
    return text;
}

inline std::string NumberedLines(const std::string& prefix, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (prefix == "ORT" && i == 3 ? std::string("K\xF6ln") : prefix + std::to_string(i)) + "\r\n";
    return text;
}

// Creates <root>/data/ with the reference files; returns it as DataDir is formed.
inline std::string MakeFixtureDataDir(const TempDir& root)
{
    const auto dir = root / "data";
    std::filesystem::create_directory(dir);
    WriteFile(dir / "orte.fms", NumberedLines("ORT", 100));
    WriteFile(dir / "pol.fms", NumberedLines("POL", 100));
    WriteFile(dir / "rufname.fms", NumberedLines("ORG", 16));
    WriteFile(dir / "hiorgk.fms", NumberedLines("KURZ", 16));
    WriteFile(dir / "hiorgl.fms", NumberedLines("LANG", 16));
    WriteFile(dir / "kfz1.fms", CrLf({"; Fahrzeugbloecke", "10 11", "[2]", "11 13"}));
    return dir.string() + "/";
}

class CodeFileTest : public ::testing::Test {
protected:
    // Writes a file below the temporary folder; returns its path text.
    std::string File(const std::string& name, const std::string& bytes)
    {
        WriteFile(root / name, bytes);
        return (root / name).string();
    }
    std::string PathOf(const std::string& name) const { return (root / name).string(); }
    std::string DataFile(const std::string& name) const { return dataDir + name; }

    // Opens and expects success.
    void OpenOk(const std::string& path)
    {
        ASSERT_NO_THROW(session.Open(path, options));
        ASSERT_TRUE(session.LastOpen().foundHeader);
    }

    // The error message of `fn`, or "" when it does not throw.
    template <typename Fn>
    static std::string ErrorOf(Fn fn)
    {
        try {
            fn();
        } catch (const Error& e) {
            return e.what();
        }
        return {};
    }

    // Every list's lines were made visible, also before each message box.
    void ExpectFlushed()
    {
        EXPECT_EQ(display.LeftList().Unflushed(), 0u);
        EXPECT_EQ(display.RightList().Unflushed(), 0u);
        EXPECT_EQ(display.ThirdList().Unflushed(), 0u);
        EXPECT_EQ(display.MessagesBeforeFlush(), 0u);
    }

    TempDir root;
    std::string dataDir = MakeFixtureDataDir(root);
    MemoryDisplay display;
    CodeFileSession session{display, dataDir};
    ConversionOptions options;
};

} // namespace vorlux::test
