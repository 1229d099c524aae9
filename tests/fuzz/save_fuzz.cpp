// The save: any code file, opened, its right list replaced by any lines (the
// user's edits), then saved; the target compared with the model of the merge.
//
// Input: one mode byte, then the code file's bytes, "|||" and the right list's
// text (lines split at LF). Mode bits: 0 overwriteExistingNames, 1 the target exists
// before, 2 the target is the code file itself, 3 the same file in another
// spelling ("out/../code.bos"), 4 the right list is replaced by the given lines
// (otherwise it stays as the open left it).
#include "codefile/codefile.h"
#include "codefile/memory_display.h"
#include "codefile_model.h"
#include "common/error.h"
#include "fuzz_support.h"
#include "reference_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> SplitLf(std::string_view text)
{
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    for (auto part : vorlux::fuzz::Split(text, "\n", std::string::npos))
        lines.emplace_back(part);
    return lines;
}

size_t EntriesIn(const fs::path& folder)
{
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const bool ready = [] {
        vorlux::fuzz::WriteReferenceFiles(vorlux::fuzz::ScratchDir::Path());
        fs::create_directories(vorlux::fuzz::ScratchDir::Path() / "out");
        return true;
    }();
    (void)ready;
    const unsigned mode = data[0];
    const auto parts = vorlux::fuzz::Split(vorlux::fuzz::AsText(data + 1, size - 1), "|||", 2);
    const std::string_view codeBytes = parts[0];
    const std::string_view listText = parts.size() > 1 ? parts[1] : std::string_view();

    const auto& dir = vorlux::fuzz::ScratchDir::Path();
    const std::string dataDir = dir.string() + "/";
    const std::string code = (dir / "code.bos").string();
    const fs::path outDir = dir / "out";
    std::string target = (outDir / "out.bos").string();
    const bool sameFile = mode & 12;
    if (mode & 4)
        target = code;
    else if (mode & 8)
        target = (outDir / ".." / "code.bos").string();

    vorlux::fuzz::RemovePath(dir / "fmsconv.tmp");
    vorlux::fuzz::RemovePath(dir / "fmsconv2.tmp");
    vorlux::fuzz::RemovePath(outDir);
    fs::create_directory(outDir);
    vorlux::fuzz::WriteBytes(code, codeBytes);
    if (mode & 2 && !sameFile)
        vorlux::fuzz::WriteBytes(target, "ALT\r\n");
    const std::string targetBefore = vorlux::fuzz::ReadBytes(target);
    const bool targetExisted = fs::exists(target);

    vorlux::MemoryDisplay display;
    vorlux::CodeFileSession session(display, dataDir);
    vorlux::ConversionOptions options;
    try {
        session.Open(code, options);
    } catch (const vorlux::Error&) {
        // A code that does not convert: the lists show the section up to it.
    }
    if (mode & 16)
        display.RightList().SetLines(SplitLf(listText));
    const std::vector<std::string> right = display.RightList().Lines();
    display.ClearHistory();

    options.overwriteExistingNames = mode & 1;
    std::string error;
    try {
        session.SaveConverted(target, options);
    } catch (const vorlux::Error& e) {
        error = e.what();
    }

    // The code file is never touched.
    FUZZ_CHECK(vorlux::fuzz::ReadBytes(code) == codeBytes);
    FUZZ_CHECK(error.empty());
    FUZZ_CHECK(display.ThirdList().Unflushed() == 0 && display.MessagesBeforeFlush() == 0);

    if (!display.RightList().IsShown()) {
        // No open found a header line: the save does nothing.
        FUZZ_CHECK(display.StatusHistory().empty() && display.Messages().empty());
        FUZZ_CHECK(!fs::exists(dir / "fmsconv.tmp"));
        FUZZ_CHECK(fs::exists(target) == targetExisted && vorlux::fuzz::ReadBytes(target) == targetBefore);
        return 0;
    }

    const std::string listFile = vorlux::fuzz::ReadBytes(dir / "fmsconv.tmp");
    FUZZ_CHECK(listFile == vorlux::model::Joined(right));
    const auto codeLines = vorlux::model::Lines(codeBytes);
    const size_t shown = vorlux::model::ShownSection(vorlux::model::Sections(codeLines), session.LastOpen().failedLine);
    FUZZ_CHECK(session.ShownSection() == shown);
    size_t kept = 0;
    const std::string merged = vorlux::model::Joined(
        vorlux::model::Merge(codeLines, vorlux::model::Lines(listFile), options.overwriteExistingNames, shown, &kept));
    FUZZ_CHECK(vorlux::fuzz::ReadBytes(dir / "fmsconv2.tmp") == merged);

    if (sameFile) {
        FUZZ_CHECK(display.Messages()
                   == std::vector<std::string>{"Datei kann nicht unter gleichem Namen gespeichert werden!"});
        FUZZ_CHECK(display.Status() == "Bitte Datei unter anderem Namen speichern!");
        FUZZ_CHECK(!display.ThirdList().IsShown() && display.ThirdList().LineCount() == 0);
        FUZZ_CHECK(EntriesIn(outDir) == 0);
        return 0;
    }

    FUZZ_CHECK(vorlux::fuzz::ReadBytes(target) == merged);
    FUZZ_CHECK(EntriesIn(outDir) == 1); // no temporary file left beside the target
    FUZZ_CHECK(display.ThirdList().IsShown());
    FUZZ_CHECK(vorlux::model::Joined(display.ThirdList().Lines()) == merged);
    // Saved in another folder than the code file's: named by its whole path.
    FUZZ_CHECK(display.Status()
               == vorlux::SavedStatusText(target, kept, right.empty() || right.front() != vorlux::model::kHeader));
    FUZZ_CHECK(display.Messages().empty());
    return 0;
}
