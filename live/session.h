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
// with its code and its state, not converted. Before a conversion the lists'
// files are looked at (at most every 50 ms of the times of reading), and a
// list that became damaged (or whole again) while running is handed out once
// (ListWatch).
//
// A telegram's time is the decoder's time stamp when the line carries one,
// else the moment the line was read; the repeat window judges by that time.
// A stamp that names no existing time keeps the time of the last good stamp
// (in a live stream before any, the moment of reading; in a recorded log
// before any, no time at all): it is counted, and the first one is told.
//
// Lines carrying a label (multimon-ng's --label) come from the receiver of
// that label: the label is shown with the telegram, and each receiver has its
// own repeats and its own pairing of a wrong telegram with its repair. A
// label not heard for longer than the repeat window is forgotten (the table is
// swept whenever it has doubled), so labels that differ in every line cost no
// memory for ever.
#pragma once

#include "convert/convert.h"
#include "live/listwatch.h"
#include "live/liveformat.h"
#include "live/repeat.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vorlux {

struct DecoderLine;

struct LiveOptions {
    LiveFormat format = LiveFormat::Text;
    RepeatFilter::Duration repeatWindow = std::chrono::seconds(5);
    // False for a recorded log read from a file: its lines are read within
    // moments, so the time of reading says nothing, and telegrams without a
    // time stamp are all shown rather than merged however far apart they were.
    // True for lines read as they come: then the time of reading (the
    // computer's clock) also tells which of the hour repeated when summer
    // time ends a time stamp names.
    bool judgeUnstampedRepeats = true;
    // The text form in full width (one line per telegram, names and status
    // texts in full); else it fits 80 columns.
    bool wideText = false;
    // The Land digit (0-9) of the state the reference lists are for.
    std::uint8_t land = 9;
    // Show the telegrams the decoder repaired by inverting one bit (marked),
    // those of this state whose code converts.
    bool acceptRepaired = false;
    // CSV: a UTF-8 byte-order mark before the header, for spreadsheets. Not
    // set: the system's custom (fmsconv: on Windows when not written to the console).
    std::optional<bool> byteOrderMark;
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
    std::uint64_t repairsRejected = 0;     // repairs that changed more than one bit (see session.cpp)
    std::uint64_t repairedImplausible = 0; // accepted repairs of another state or whose code does not convert
    // Lines that begin like a telegram line but are skipped, by what was wrong.
    std::uint64_t cutShort = 0;
    std::uint64_t noDigits = 0;
    std::uint64_t fieldsDisagree = 0;
    std::uint64_t unknownForm = 0;
    std::uint64_t unreadableStamps = 0; // telegrams whose time stamp names no existing time
};

class LiveSession {
public:
    explicit LiveSession(LiveOptions options);

    // What to write for one line of decoder output read at `now`: the
    // telegram's line (in the text form after a date line when the day has
    // changed), or nothing.
    std::string HandleLine(std::string_view line, RepeatFilter::Time now);

    // A line too long to be decoder output, passed over unread; `start` is
    // its beginning as read.
    void SkipLongLine(std::string_view start = {});

    // The line of the telegram handled last could not be written (the output
    // closed): it does not count as shown.
    void LineNotWritten();

    // The messages that came up since the last call (conversion failures, the
    // first unreadable time stamp, the hint that the input is audio as soon
    // as its first kilobytes show it), each ready to be shown after "fmsconv: ".
    std::vector<std::string> TakeMessages();

    // The lists whose damage changed since the last call, and the data
    // folder when it has gone (then no failure of its files is told).
    std::vector<ListDamageChange> TakeListChanges();

    // The end summary for stderr, one line with its LF, such as
    // "3 Telegramme angezeigt, 5 Wiederholungen unterdrückt. 2 Telegramme mit
    // falscher Prüfsumme nicht angezeigt."; then, when lines came but none was
    // FMS output of the decoder (raw audio piped in), a hint how to use it.
    std::string Summary() const;

    const LiveCounts& Counts() const { return counts_; }

    // Changes whenever Summary() would change.
    std::uint64_t Revision() const { return revision_; }

    // How many receivers' labels are kept, for the tests that it stays bounded.
    size_t ReceiversKept() const { return receivers_.size(); }

private:
    struct Moment {
        RepeatFilter::Time time;
        LocalTime local;
        bool asGiven = false; // see LiveEntry::timeAsGiven
    };
    struct Receiver {
        std::uint32_t id = 0;
        std::string shown; // the label as shown
        // The time of its last telegram that the repeat window judged.
        std::optional<RepeatFilter::Time> lastHeard;
    };
    // The name of a conversion; `codeError` when the code itself did not
    // convert (a field that is no number), not a file.
    struct Conversion {
        std::string name;
        bool codeError = false;
    };
    std::optional<Moment> TimeOf(const DecoderLine& parsed, std::string_view line, RepeatFilter::Time now,
                                 bool& judge);
    Moment StampMoment(const DecoderLine& parsed, std::string_view line, RepeatFilter::Time now);
    Moment ReadingMoment(RepeatFilter::Time now);
    Receiver& ReceiverOf(std::string_view label);
    void ForgetQuietReceivers();
    void NoteLineRead();
    void LookForAudio(std::string_view bytes, size_t lineEnd);
    Conversion Convert(const std::string& code, RepeatFilter::Time now, bool quietOnCodeError);
    void ForgetReadableFiles();

    LiveOptions options_;
    RepeatFilter filter_;
    LiveCounts counts_;
    // The local time of the second of reading last converted: the lines of one
    // second need it converted once.
    std::time_t lastSecond_ = -1;
    LocalTime lastLocalTime_;
    // The last time stamp (a leap second as the second before) and the moment
    // it was taken for.
    std::optional<LocalTime> lastStamp_;
    std::optional<WallMoment> lastStampMoment_;
    bool toldGuessedHour_ = false;
    // The moment of the last good time stamp, for a stamp that cannot be read.
    std::optional<Moment> lastGoodStamp_;
    bool toldUnreadableStamp_ = false;
    // The receivers by label ("" is receiver 0); numbers are not used twice.
    std::unordered_map<std::string, Receiver> receivers_;
    std::uint32_t nextReceiver_ = 1;
    size_t forgetReceiversAt_;
    // The time of the telegram judged last, for forgetting receivers.
    std::optional<RepeatFilter::Time> latest_;
    // Per receiver, the bits of its line before, when it was a telegram with
    // wrong check bits: the decoder prints a repaired telegram right after it.
    std::unordered_map<std::uint32_t, std::uint64_t> wrongBefore_;
    std::optional<LocalTime> lastShownDay_;
    TextColumns columns_;
    std::uint64_t revision_ = 0;
    bool lastShownRepaired_ = false;
    bool sawLine_ = false;
    bool sawDecoderLine_ = false;
    // The input before the first decoder line, looked at for audio.
    std::uint64_t bytesBeforeDecoder_ = 0;
    std::uint64_t controlBytes_ = 0;
    bool toldAudio_ = false;
    std::set<std::string> messagesTold_;
    // Files whose failure was told, with the messages told for them.
    std::map<std::string, std::vector<std::string>> failedFiles_;
    std::vector<std::string> newMessages_;
    std::optional<ListWatch> lists_;
    std::vector<ListDamageChange> listChanges_;
};

} // namespace vorlux
