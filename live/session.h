// fmsconv live without its input and output: turns decoder lines into the
// lines to show, one at a time, as they arrive.
//
// For each telegram with correct check bits of the state the reference lists
// are for, the code is formed as a code file writes it and converted with
// ConvertFmsCode under the given options, the reference files read afresh as
// at every conversion. A conversion that fails (a missing reference file, a
// place that is no number) leaves the name empty; its German message, with the
// code and (for a file) the file's path, is handed out once per run, unless
// the file was readable again in between. A telegram of another state is shown
// with its code and its state, not converted.
//
// A telegram's time is the decoder's time stamp when the line carries one,
// else the moment the line was read; the repeat window judges by that time.
#pragma once

#include "convert/convert.h"
#include "live/liveformat.h"
#include "live/repeat.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vorlux {

struct LiveOptions {
    LiveFormat format = LiveFormat::Text;
    RepeatFilter::Duration repeatWindow = std::chrono::seconds(5);
    // False for a recorded log read from a file: its lines are read within
    // moments, so the time of reading says nothing, and telegrams without a
    // time stamp are all shown rather than merged however far apart they were.
    bool judgeUnstampedRepeats = true;
    // The Land digit (0-9) of the state the reference lists are for.
    std::uint8_t land = 9;
    // Show the telegrams the decoder repaired by inverting one bit (marked).
    bool acceptRepaired = false;
    ConversionOptions conversion;
    std::string dataDir;
};

// What a session has seen, for its end summary.
struct LiveCounts {
    std::uint64_t shown = 0;
    std::uint64_t shownRepaired = 0;   // of `shown`, repaired by the decoder
    std::uint64_t repeats = 0;         // telegrams not shown as repeats
    std::uint64_t wrongCheckBits = 0;
    std::uint64_t repairedNotShown = 0;
    std::uint64_t repairsRejected = 0; // repairs that changed more than one bit (see session.cpp)
    std::uint64_t unreadable = 0;
};

class LiveSession {
public:
    explicit LiveSession(LiveOptions options);

    // What to write for one line of decoder output read at `now`: the
    // telegram's line (in the text form after a date line when the day has
    // changed), or nothing.
    std::string HandleLine(std::string_view line, RepeatFilter::Time now);

    // A line too long to be decoder output, passed over unread.
    void SkipLongLine();

    // The conversion messages that came up since the last call, each ready to
    // be shown after "fmsconv: ".
    std::vector<std::string> TakeMessages();

    // The end summary for stderr, one line with its LF, such as
    // "3 Telegramme angezeigt, 5 Wiederholungen unterdrückt. 2 Telegramme mit
    // falscher Prüfsumme nicht angezeigt."; then, when lines came but none was
    // FMS output of the decoder (raw audio piped in), a hint how to use it.
    std::string Summary() const;

    const LiveCounts& Counts() const { return counts_; }

    // Changes whenever Summary() would change.
    std::uint64_t Revision() const { return revision_; }

private:
    struct Moment {
        RepeatFilter::Time time;
        LocalTime local;
    };
    Moment StampMoment(const LocalTime& stamp, RepeatFilter::Time now);
    Moment ReadingMoment(RepeatFilter::Time now);
    void NoteLineRead();
    std::string Convert(const std::string& code);
    void ForgetReadableFiles();

    LiveOptions options_;
    RepeatFilter filter_;
    LiveCounts counts_;
    // The local time of the second of reading last converted: the lines of one
    // second need it converted once.
    std::time_t lastSecond_ = -1;
    LocalTime lastLocalTime_;
    // The last time stamp and the moment it was taken for.
    std::optional<LocalTime> lastStamp_;
    std::optional<std::time_t> lastStampMoment_;
    // The bits of the line before, when it was a telegram with wrong check
    // bits: the decoder prints a repaired telegram right after it.
    std::optional<std::uint64_t> lastWrongBits_;
    std::optional<LocalTime> lastShownDay_;
    size_t nameWidth_ = kTextNameWidth;
    std::uint64_t revision_ = 0;
    bool sawLine_ = false;
    bool sawDecoderLine_ = false;
    std::set<std::string> messagesTold_;
    // Files whose failure was told, with the messages told for them.
    std::map<std::string, std::vector<std::string>> failedFiles_;
    std::vector<std::string> newMessages_;
};

} // namespace vorlux
