// fmsconv live without its input and output: turns decoder lines into the
// lines to show, one at a time, as they arrive.
//
// For each telegram with correct check bits the code is formed as a code file
// writes it and converted with ConvertFmsCode under the given options, the
// reference files read afresh as at every conversion. A conversion that fails
// (a missing reference file, a place that is no number) leaves the name empty;
// its German message is handed out once per run.
#pragma once

#include "convert/convert.h"
#include "live/liveformat.h"
#include "live/repeat.h"

#include <cstdint>
#include <ctime>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vorlux {

struct LiveOptions {
    LiveFormat format = LiveFormat::Text;
    RepeatFilter::Clock::duration repeatWindow = std::chrono::seconds(5);
    ConversionOptions conversion;
    std::string dataDir;
};

class LiveSession {
public:
    explicit LiveSession(LiveOptions options);

    // The line to write for one line of decoder output heard at `now` (empty
    // when it shows nothing).
    std::string HandleLine(std::string_view line, RepeatFilter::Clock::time_point now);

    // The conversion messages that came up since the last call, each only the
    // first time it comes up.
    std::vector<std::string> TakeMessages();

    // What was left out, for stderr at the end of the input, such as
    // "2 Telegramme mit falscher Prüfsumme nicht angezeigt."; empty when nothing was.
    std::string Summary() const;

    std::uint64_t Shown() const { return shown_; }
    std::uint64_t Repeats() const { return repeats_; }
    std::uint64_t WrongCheckBits() const { return wrongCheckBits_; }
    std::uint64_t Unreadable() const { return unreadable_; }

private:
    LiveOptions options_;
    RepeatFilter filter_;
    // The local time of the second last shown: the C library looks at the time
    // zone file at every conversion, so a second is converted once.
    std::time_t lastSecond_ = -1;
    LocalTime lastLocalTime_;
    std::set<std::string> messagesSeen_;
    std::vector<std::string> newMessages_;
    std::uint64_t shown_ = 0;
    std::uint64_t repeats_ = 0;
    std::uint64_t wrongCheckBits_ = 0;
    std::uint64_t unreadable_ = 0;
};

} // namespace vorlux
