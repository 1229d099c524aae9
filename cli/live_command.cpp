// fmsconv live: decoder output in, one line per telegram out, written and
// flushed as soon as its input line has arrived.
#include "cli/commands.h"

#include "common/error.h"
#include "common/platform_file.h"
#include "common/textfile.h"
#include "live/session.h"

#include <cstdio>
#include <iostream>

namespace vorlux::cli {

namespace {

// Decoder lines are short; a longer line is no telegram and is passed over
// without being kept.
constexpr size_t kMaxLineLength = 4096;

bool WriteNow(const std::string& text)
{
    ClearStreamError();
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return std::fflush(stdout) == 0 && written;
}

} // namespace

int RunLive(const LiveOptions& options, const std::string& file)
{
    LineRules rules;
    rules.lfEndsLine = true;
    rules.ctrlZEndsFile = false;
    rules.maxLineLength = kMaxLineLength;

    WarnAboutDamagedLists(options.dataDir);
    LiveSession session(options);
    try {
        TextFileReader reader(file.empty() || file == "-" ? NativeFile::StandardInput()
                                                          : NativeFile(file, NativeFile::Mode::Read),
                              rules);
        if (!WriteNow(LiveHeader(options.format))) {
            ReportError(FileErrorMessage(LastStreamError()));
            return kFailed;
        }
        std::string_view line;
        std::string storage;
        while (reader.ReadLineView(line, storage)) {
            if (reader.LineWasCut())
                continue;
            const std::string out = session.HandleLine(line, RepeatFilter::Clock::now());
            for (const auto& message : session.TakeMessages())
                ReportError(message);
            if (!out.empty() && !WriteNow(out)) {
                ReportError(FileErrorMessage(LastStreamError()));
                return kFailed;
            }
        }
    } catch (const Error& e) {
        ReportError(e.what());
        return kFailed;
    }
    if (const std::string summary = session.Summary(); !summary.empty())
        std::cerr << summary << "\n";
    return kOk;
}

} // namespace vorlux::cli
