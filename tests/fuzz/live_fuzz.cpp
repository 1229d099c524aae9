// fmsconv live's input path on any bytes: the line reader under the rules of
// decoder output (against a plain model of them), the decoder-line reading and
// the session that converts and formats what it accepts.
//
// Input: one byte of conversion options (fuzz_support.h), one byte whose bits
// 0-1 choose the output format and bits 2-7 the line cap (8 to 260 bytes), then
// the decoder output.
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
    while (reader.ReadLineView(line, storage)) {
        FUZZ_CHECK(n < expected.size());
        FUZZ_CHECK(line == expected[n].text);
        FUZZ_CHECK(reader.LineWasCut() == expected[n].cut);
        ++n;
        telegrams += vorlux::ParseDecoderLine(line).kind == vorlux::DecoderLineKind::Telegram;
        const std::string out = session.HandleLine(line, vorlux::RepeatFilter::Clock::time_point{});
        // One line per telegram shown, ending in LF, nothing else.
        if (!out.empty()) {
            FUZZ_CHECK(out.back() == '\n');
            FUZZ_CHECK(out.find('\n') == out.size() - 1);
        }
        session.TakeMessages();
    }
    FUZZ_CHECK(n == expected.size());
    FUZZ_CHECK(session.Shown() + session.Repeats() == telegrams);
    return 0;
}
