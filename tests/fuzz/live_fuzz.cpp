// fmsconv live's input path on any bytes: the line reader under the rules of
// decoder output (against a plain model of them), the decoder-line reading and
// the session that converts and formats what it accepts.
//
// Input: one byte of conversion options (fuzz_support.h), one byte whose bits
// 0-1 choose the output format and bits 2-7 the line cap (8 to 260 bytes), bit
// 2 also the repeat window, bit 6 the state of the lists (Land 8 or 9) and
// whether lines without a time stamp are judged as repeats, bit 7 whether
// repaired telegrams are shown; then the decoder output. Line n is read at a
// moment 1.7 s after line n-1, from shortly before a midnight on.
#include "common/textfile.h"
#include "fuzz_support.h"
#include "live/decoderline.h"
#include "live/session.h"
#include "reference_fixture.h"

#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

struct ModelLine {
    std::string text;
    bool cut;
};

// CR, LF and CR LF end a line; a line longer than `cap` keeps its first `cap` bytes.
std::vector<ModelLine> ModelLines(std::string_view bytes, size_t cap)
{
    std::vector<ModelLine> lines;
    size_t i = 0;
    while (i < bytes.size()) {
        size_t end = i;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const std::string_view line = bytes.substr(i, end - i);
        lines.push_back({std::string(line.substr(0, cap)), line.size() > cap});
        i = end;
        if (i < bytes.size())
            i += bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static const std::string dataDir = [] {
        const auto dir = vorlux::fuzz::ScratchDir::Path() / "data";
        std::filesystem::create_directories(dir);
        vorlux::fuzz::WriteReferenceFiles(dir);
        return dir.string() + "/";
    }();
    vorlux::LiveOptions options;
    options.conversion = vorlux::fuzz::OptionsFromBits(data[0]);
    options.format = static_cast<vorlux::LiveFormat>((data[1] & 3) % 3);
    options.repeatWindow = std::chrono::seconds(data[1] & 4 ? 5 : 0);
    options.land = data[1] & 0x40 ? 8 : 9;
    options.judgeUnstampedRepeats = !(data[1] & 0x40);
    options.acceptRepaired = data[1] & 0x80;
    options.dataDir = dataDir;
    const size_t cap = 8 + (data[1] >> 2) * 4;
    const std::string_view bytes = vorlux::fuzz::AsText(data + 2, size - 2);

    const int fd = memfd_create("decoder", 0);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    FUZZ_CHECK(::lseek(fd, 0, SEEK_SET) == 0);
    vorlux::LineRules rules;
    rules.lfEndsLine = true;
    rules.ctrlZEndsFile = false;
    rules.maxLineLength = cap;
    vorlux::TextFileReader reader(vorlux::NativeFile::Adopt(fd), rules);

    const std::vector<ModelLine> expected = ModelLines(bytes, cap);
    vorlux::LiveSession session(options);
    std::string_view line;
    std::string storage;
    size_t n = 0;
    std::uint64_t telegrams = 0;
    std::uint64_t unreadable = 0;
    const vorlux::RepeatFilter::Time start(std::chrono::seconds(1797465590)); // 2026-12-16 23:59:50 UTC
    while (reader.ReadLineView(line, storage)) {
        FUZZ_CHECK(n < expected.size());
        FUZZ_CHECK(line == expected[n].text);
        FUZZ_CHECK(reader.LineWasCut() == expected[n].cut);
        const auto now = start + std::chrono::milliseconds(1700) * n;
        ++n;
        const auto parsed = vorlux::ParseDecoderLine(line);
        telegrams += parsed.kind == vorlux::DecoderLineKind::Telegram || parsed.kind == vorlux::DecoderLineKind::Repaired;
        unreadable += parsed.kind == vorlux::DecoderLineKind::Unreadable;
        FUZZ_CHECK((parsed.kind == vorlux::DecoderLineKind::Unreadable) == (parsed.skip != vorlux::SkipReason::None));
        // The label and the stamp are parts of the line itself.
        FUZZ_CHECK(parsed.label.empty() || (parsed.label.data() == line.data() && parsed.label.size() <= line.size()));
        const std::string out = session.HandleLine(line, now);
        // One line per telegram shown, ending in LF; in the text form after a
        // date line when the day changed, and with its status text going on
        // in indented lines where it does not fit; nothing else.
        if (!out.empty()) {
            FUZZ_CHECK(out.back() == '\n');
            size_t start = 0;
            if (out.rfind("— ", 0) == 0) {
                FUZZ_CHECK(options.format == vorlux::LiveFormat::Text);
                start = out.find('\n') + 1;
                FUZZ_CHECK(start < out.size());
            }
            FUZZ_CHECK(out[start] != ' ' && out[start] != '\n');
            for (size_t end = out.find('\n', start); end + 1 < out.size(); end = out.find('\n', end + 1)) {
                FUZZ_CHECK(options.format == vorlux::LiveFormat::Text);
                FUZZ_CHECK(out[end + 1] == ' ');
            }
        }
        for (const auto& message : session.TakeMessages())
            FUZZ_CHECK(!message.empty());
        FUZZ_CHECK(session.TakeListChanges().empty()); // the lists stay as they are
    }
    FUZZ_CHECK(n == expected.size());
    // Every telegram line is shown, a repeat, or a repaired one left out.
    const vorlux::LiveCounts& c = session.Counts();
    FUZZ_CHECK(c.shown + c.repeats + c.repairedNotShown + c.repairsRejected + c.repairedImplausible == telegrams);
    // Every line that looks like a telegram line but is none is counted under one reason.
    FUZZ_CHECK(c.cutShort + c.noDigits + c.fieldsDisagree + c.unknownForm == unreadable);
    const std::string summary = session.Summary();
    FUZZ_CHECK(!summary.empty() && summary.back() == '\n');
    return 0;
}
