// Properties of opening and saving that hold for every code file, checked on
// generated files (seeds 1 to kSeeds; a failure names its seed, and the same
// seed gives the same file and options everywhere).
#include "codefile/codefile.h"
#include "codefile/memory_display.h"
#include "common/error.h"
#include "fuzz/codefile_model.h"
#include "properties/codefile_generator.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace vorlux::test {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kSeeds = 150;

ConversionOptions RandomOptions(Rng& rng)
{
    static const std::vector<ListKind> tables = {ListKind::OrgCallNames, ListKind::OrgShortNames, ListKind::OrgLongNames};
    ConversionOptions o;
    o.showOrganisation = rng.Chance(80);
    o.organisationTable = rng.Pick(tables);
    o.police = static_cast<PoliceChoice>(rng.Below(3));
    o.showPlace = rng.Chance(70);
    o.othersAsFireBrigade = rng.Chance(70);
    o.twoDigitNumbers = rng.Chance(70);
    o.overwriteExistingNames = rng.Chance(50);
    return o;
}

// Size, change time and bytes of a file: what "not touched" means.
struct FileState {
    std::string bytes;
    struct timespec mtime {};
    ino_t inode = 0;
    bool operator==(const FileState& o) const
    {
        return bytes == o.bytes && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec
               && inode == o.inode;
    }
};

FileState StateOf(const fs::path& path)
{
    FileState s;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        s.mtime = st.st_mtim;
        s.inode = st.st_ino;
    }
    s.bytes = ReadFile(path);
    return s;
}

std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class CodeFileProperty : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path data = root / "data";
        fs::create_directory(data);
        for (const char* name : {"kfz1.fms", "rufname.fms", "hiorgk.fms", "hiorgl.fms", "orte.fms", "pol.fms"})
            fs::copy_file(fs::path(VORLUX_SOURCE_DIR) / "data" / name, data / name);
        dataDir = data.string() + "/";
        fs::create_directory(root / "out");
    }

    // Writes the generated file as <root>/code.bos and returns its path.
    std::string WriteCodeFile(const std::string& bytes, const fs::path& where = {})
    {
        const fs::path path = where.empty() ? root / "code.bos" : where;
        WriteFile(path, bytes);
        return path.string();
    }

    TempDir root;
    std::string dataDir;
};

// Merged with its own unedited right list, a code file keeps every line outside
// the shown call-name section byte for byte and the first 14 characters of
// every record line of it; every line is written with CR LF; a second save
// writes the same bytes.
TEST_F(CodeFileProperty, UneditedMergeKeepsEverythingButTheCallNames)
{
    int merged = 0;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Rng rng(seed);
        const GeneratedFile file = GenerateCodeFile(rng, false);
        const ConversionOptions options = RandomOptions(rng);
        const std::string code = WriteCodeFile(file.bytes);

        MemoryDisplay display;
        CodeFileSession session(display, dataDir);
        ASSERT_NO_THROW(session.Open(code, options));
        if (!session.LastOpen().foundHeader)
            continue;
        ++merged;
        const std::string target = (root / "out" / "out.bos").string();
        ASSERT_NO_THROW(session.SaveConverted(target, options));

        const std::string out = ReadFile(target);
        const auto in = model::Lines(file.bytes);
        const auto o = model::Lines(out);
        ASSERT_EQ(out, model::Joined(o)) << "every line ends with CR LF";
        const auto right = display.RightList().Lines();

        const model::Section shown = model::Sections(in).back();
        const size_t h = shown.header;
        const size_t e = shown.end == std::string::npos ? in.size() : shown.end;
        const size_t tail = in.size() - e;
        ASSERT_GE(o.size(), h + 1 + tail);
        for (size_t i = 0; i < h; ++i)
            ASSERT_EQ(o[i], in[i]) << "line " << i + 1 << " before the section";
        ASSERT_EQ(o[h], in[h]);
        for (size_t i = 0; i < tail; ++i)
            ASSERT_EQ(o[o.size() - tail + i], in[e + i]) << "line " << e + i + 1 << " from the end line on";

        // Between header and end line: every line where it stood, the record
        // lines with their call names, in order.
        ASSERT_EQ(o.size(), in.size());
        ASSERT_EQ(right.size(), shown.records.size() + 1);
        size_t k = 0; // record lines met so far
        for (size_t i = h + 1; i < e; ++i) {
            const std::string& line = in[i];
            if (k == shown.records.size() || shown.records[k] != i) {
                ASSERT_EQ(o[i], line) << "line " << i + 1 << " is no record line";
                continue;
            }
            const std::string& name = right[++k];
            if (line.size() >= 15 && !options.overwriteExistingNames)
                ASSERT_EQ(o[i], line) << "record line " << i + 1;
            else
                ASSERT_EQ(o[i], line.substr(0, 14) + " " + name) << "record line " << i + 1;
        }

        const std::string again = (root / "out" / "again.bos").string();
        ASSERT_NO_THROW(session.SaveConverted(again, options));
        ASSERT_EQ(ReadFile(again), out);
        fs::remove(again);
    }
    EXPECT_GT(merged, static_cast<int>(kSeeds) / 2) << "the generator gives too few files with a header line";
}

// Whatever the target, a save leaves the code file as it was: targets that name
// the code file itself in several spellings are refused, and a code file kept
// in the data directory under a temporary file's name is not overwritten by
// the save's temporary files.
TEST_F(CodeFileProperty, SaveNeverTouchesTheCodeFile)
{
    fs::create_directory(root / "sub");
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Rng rng(seed);
        GeneratedFile file = GenerateCodeFile(rng, false);
        if (model::Sections(model::Lines(file.bytes)).empty())
            file.bytes = "[Rufnamen]\r\n" + file.bytes;
        const ConversionOptions options = RandomOptions(rng);

        const size_t where = rng.Below(3);
        const fs::path codePath = where == 0 ? root / "code.bos"
                                  : where == 1 ? fs::path(dataDir) / "fmsconv.tmp"
                                               : fs::path(dataDir) / "fmsconv2.tmp";
        const std::string code = WriteCodeFile(file.bytes, codePath);
        const std::vector<std::string> targets = {
            code,
            (codePath.parent_path() / "." / codePath.filename()).string(),
            (root / "sub" / ".." / fs::relative(codePath, root.path())).string(),
            (root / "out" / "link.bos").string(), // a link to the code file
            (root / "out" / "hard.bos").string(), // a second name of the code file
            (root / "out" / "other.bos").string(),
        };
        fs::remove(root / "out" / "link.bos");
        fs::remove(root / "out" / "hard.bos");
        fs::create_symlink(codePath, root / "out" / "link.bos");
        fs::create_hard_link(codePath, root / "out" / "hard.bos");
        const std::string& target = targets[rng.Below(targets.size())];
        SCOPED_TRACE("code file " + code + ", target " + target);

        MemoryDisplay display;
        CodeFileSession session(display, dataDir);
        ASSERT_NO_THROW(session.Open(code, options));
        const FileState before = StateOf(codePath);
        std::string error;
        try {
            session.SaveConverted(target, options);
        } catch (const Error& e) {
            error = e.what();
        }
        EXPECT_TRUE(StateOf(codePath) == before) << "the code file changed";
        if (where != 0) {
            EXPECT_NE(error, "") << "a save that would overwrite the code file must fail";
        } else if (target != targets.back()) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(display.Status(), "Bitte Datei unter anderem Namen speichern!");
        } else {
            EXPECT_EQ(error, "");
        }
    }
}

// A save that fails leaves an existing target byte for byte as it was and no
// file of its own beside it; the code file stays as it was too.
TEST_F(CodeFileProperty, FailedSaveLeavesAnExistingTargetUnchanged)
{
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Rng rng(seed);
        GeneratedFile file = GenerateCodeFile(rng, false);
        if (model::Sections(model::Lines(file.bytes)).empty())
            file.bytes = "[Rufnamen]\r\n" + file.bytes;
        const ConversionOptions options = RandomOptions(rng);
        const std::string code = WriteCodeFile(file.bytes);
        const fs::path target = root / "out" / "ziel.bos";
        WriteFile(target, "ALT 1\r\n\xFC\r");
        const FileState targetBefore = StateOf(target);

        MemoryDisplay display;
        CodeFileSession session(display, dataDir);
        ASSERT_NO_THROW(session.Open(code, options));

        // One fault per seed, injected between the open and the save or while
        // the save runs.
        const size_t fault = rng.Below(RunningAsRoot() ? 4 : 5);
        SCOPED_TRACE("fault " + std::to_string(fault));
        struct rlimit oldLimit {};
        ::getrlimit(RLIMIT_FSIZE, &oldLimit);
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        bool limited = false;
        switch (fault) {
        case 0: // the code file vanished
            fs::remove(code);
            break;
        case 1: // a folder where the merged temporary file goes
            fs::create_directory(fs::path(dataDir) / "fmsconv2.tmp");
            break;
        case 2: // the data directory vanished
            fs::remove_all(dataDir);
            break;
        case 3: // the disk fills up while the target is written
            display.onStatus = [&](std::string_view text) {
                if (text.rfind("Speichere konvertierte Daten in: ", 0) == 0) {
                    struct rlimit small = oldLimit;
                    small.rlim_cur = 0;
                    ::setrlimit(RLIMIT_FSIZE, &small);
                    limited = true;
                }
            };
            break;
        case 4: // a write-protected target
            fs::permissions(target, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
            break;
        }
        std::string error;
        try {
            session.SaveConverted(target.string(), options);
        } catch (const Error& e) {
            error = e.what();
        }
        if (limited)
            ::setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::signal(SIGXFSZ, oldHandler);
        display.onStatus = nullptr;

        EXPECT_NE(error, "");
        EXPECT_TRUE(StateOf(target) == targetBefore) << "the target changed";
        EXPECT_EQ(Entries(root / "out"), std::vector<std::string>{"ziel.bos"});
        if (fault != 0) {
            EXPECT_EQ(ReadFile(code), file.bytes);
        }

        // Set up the next round.
        fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
        fs::remove_all(fs::path(dataDir) / "fmsconv2.tmp");
        if (fault == 2)
            SetUp();
    }
}

// Opening the same file twice, in the same session or a new one, gives the same
// lists, status texts and outcome, also when a code does not convert.
TEST_F(CodeFileProperty, ConvertingTwiceGivesTheSameLists)
{
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Rng rng(seed);
        const GeneratedFile file = GenerateCodeFile(rng, true);
        const ConversionOptions options = RandomOptions(rng);
        const std::string code = WriteCodeFile(file.bytes);

        struct Result {
            std::vector<std::string> left, right, statuses, messages;
            std::string error;
            CodeFileSession::OpenOutcome outcome;
        };
        auto open = [&](CodeFileSession& session, MemoryDisplay& display) {
            display.ClearHistory();
            Result r;
            try {
                session.Open(code, options);
            } catch (const Error& e) {
                r.error = e.what();
            }
            r.left = display.LeftList().Lines();
            r.right = display.RightList().Lines();
            r.statuses = display.StatusHistory();
            r.messages = display.Messages();
            r.outcome = session.LastOpen();
            return r;
        };
        MemoryDisplay display;
        CodeFileSession session(display, dataDir);
        const Result first = open(session, display);
        const Result second = open(session, display);
        MemoryDisplay otherDisplay;
        CodeFileSession other(otherDisplay, dataDir);
        const Result third = open(other, otherDisplay);
        for (const Result* r : {&second, &third}) {
            EXPECT_EQ(r->left, first.left);
            EXPECT_EQ(r->right, first.right);
            EXPECT_EQ(r->statuses, first.statuses);
            EXPECT_EQ(r->messages, first.messages);
            EXPECT_EQ(r->error, first.error);
            EXPECT_EQ(r->outcome.foundHeader, first.outcome.foundHeader);
            EXPECT_EQ(r->outcome.records, first.outcome.records);
            EXPECT_EQ(r->outcome.failedLine, first.outcome.failedLine);
        }
        if (!file.mayFailToConvert) {
            EXPECT_EQ(first.error, "");
        }
    }
}

} // namespace
} // namespace vorlux::test
