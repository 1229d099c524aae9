#include "live/session.h"

#include "common/cp1252.h"
#include "common/error.h"
#include "common/platform_file.h"
#include "common/textfile.h"
#include "live/decoderline.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <utility>

namespace vorlux {

namespace {

constexpr std::string_view kDecoderStart = "Enabled demodulators: ";

// How much of the input shows whether it is audio rather than text.
constexpr std::uint64_t kAudioLook = 4096;

const char* const kAudioAdvice = "fmsconv live liest, was der Decoder ausgibt, nicht das Audiosignal selbst, etwa:\n"
                                 "  rtl_fm -M fm -f 85.075M -s 22050 - | multimon-ng -t raw -a FMSFSK - | fmsconv live";

std::string Counted(std::uint64_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

bool IsReadableFile(const std::string& path)
{
    if (!IsExistingFile(PathFromText(path)))
        return false;
    try {
        NativeFile file(path, NativeFile::Mode::Read);
        return true;
    } catch (const Error&) {
        return false;
    }
}

std::string StampText(const LocalTime& t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

constexpr size_t kFirstReceiverSweep = 64;

} // namespace

LiveSession::LiveSession(LiveOptions options)
    : options_(std::move(options)), filter_(options_.repeatWindow), forgetReceiversAt_(kFirstReceiverSweep)
{
    receivers_.emplace("", Receiver{});
    columns_.wide = options_.wideText;
    if (!options_.dataDir.empty())
        lists_.emplace(options_.dataDir);
}

std::string LiveSession::HandleLine(std::string_view line, RepeatFilter::Time now)
{
    const DecoderLine parsed = ParseDecoderLine(line);
    if (!line.empty())
        NoteLineRead();
    if (!sawDecoderLine_ && parsed.kind == DecoderLineKind::Other)
        LookForAudio(line, 1);
    if (parsed.kind == DecoderLineKind::Other) {
        // A line between a wrong telegram and its repair parts them: the
        // decoder prints the two one right after the other. Lines of labelled
        // receivers can come between each other's.
        wrongBefore_.erase(0);
        // multimon-ng's first line on stdout: the decoder is there, though a
        // quiet channel may bring no telegram.
        if (!sawDecoderLine_ && line.substr(0, kDecoderStart.size()) == kDecoderStart) {
            sawDecoderLine_ = true;
            ++revision_;
        }
        return {};
    }
    sawDecoderLine_ = true;
    ++revision_;
    if (parsed.kind == DecoderLineKind::Unreadable) {
        // A line cut short or broken is no label to keep; it parts its
        // receiver's wrong telegram from what follows.
        if (const auto it = receivers_.find(std::string(parsed.label)); it != receivers_.end())
            wrongBefore_.erase(it->second.id);
        switch (parsed.skip) {
        case SkipReason::NoDigits:
            ++counts_.noDigits;
            break;
        case SkipReason::FieldsDisagree:
            ++counts_.fieldsDisagree;
            break;
        case SkipReason::UnknownForm:
            ++counts_.unknownForm;
            break;
        case SkipReason::CutShort:
        case SkipReason::None:
            ++counts_.cutShort;
            break;
        }
        return {};
    }
    Receiver& heardBy = ReceiverOf(parsed.label);
    const std::uint32_t receiver = heardBy.id;
    std::optional<std::uint64_t> wrongBefore;
    if (const auto it = wrongBefore_.find(receiver); it != wrongBefore_.end()) {
        wrongBefore = it->second;
        wrongBefore_.erase(it);
    }
    const FmsTelegram& telegram = parsed.telegram;
    const bool otherState = telegram.digits[1] != options_.land;
    std::optional<std::string> name;
    switch (parsed.kind) {
    case DecoderLineKind::Other:
    case DecoderLineKind::Unreadable:
        return {};
    case DecoderLineKind::WrongCheckBits:
        ++counts_.wrongCheckBits;
        wrongBefore_[receiver] = parsed.bits;
        return {};
    case DecoderLineKind::Repaired: {
        // multimon-ng 1.2.0 prints the telegram as received just before its
        // repair. Its repair means to invert one bit; but it shifts a 32-bit
        // 1, so only the first 15 bits can be repaired, and the tries for bits
        // 15 and 47 invert bits 15-47 all at once: when the check bits then
        // hold, a telegram nobody sent comes out. A repair that changed more
        // than one bit is no telegram; the one received is counted already.
        if (wrongBefore) {
            if (std::popcount(*wrongBefore ^ parsed.bits) != 1) {
                ++counts_.repairsRejected;
                return {};
            }
            --counts_.wrongCheckBits;
        }
        if (!options_.acceptRepaired) {
            ++counts_.repairedNotShown;
            return {};
        }
        // Even a one-bit repair may make a telegram nobody sent. Shown is
        // only one the lists can stand for: of their state, and with a code
        // that converts (no letters where the station must be a number).
        if (otherState) {
            ++counts_.repairedImplausible;
            return {};
        }
        Conversion conversion = Convert(TelegramCode(telegram), now, true);
        if (conversion.codeError) {
            ++counts_.repairedImplausible;
            return {};
        }
        name = std::move(conversion.name);
        break;
    }
    case DecoderLineKind::Telegram:
        break;
    }

    bool judge = false;
    const std::optional<Moment> moment = TimeOf(parsed, line, now, judge);
    if (judge) {
        heardBy.lastHeard = latest_ = moment->time;
        if (!filter_.Pass(telegram, moment->time, receiver)) {
            ++counts_.repeats;
            return {};
        }
    } else {
        filter_.Note(telegram);
    }

    LiveEntry entry;
    if (moment) {
        entry.time = moment->local;
        entry.timeAsGiven = moment->asGiven;
    }
    entry.telegram = telegram;
    entry.code = TelegramCode(telegram);
    entry.land = StateName(telegram.digits[1]);
    entry.otherState = otherState;
    entry.repaired = parsed.kind == DecoderLineKind::Repaired;
    entry.label = heardBy.shown;
    if (name)
        entry.name = std::move(*name);
    else if (!otherState)
        entry.name = Convert(entry.code, now, false).name;
    ++counts_.shown;
    counts_.shownRepaired += entry.repaired;
    lastShownRepaired_ = entry.repaired;

    if (options_.format != LiveFormat::Text)
        return LiveLine(options_.format, entry);
    // A date line when the day changes, and before the first telegram when it
    // is not of today (a recorded log).
    std::string out;
    if (entry.time) {
        const LocalTime today = ReadingMoment(now).local;
        if (lastShownDay_ ? !lastShownDay_->SameDay(*entry.time) : !today.SameDay(*entry.time))
            out = DateLine(*entry.time);
        lastShownDay_ = entry.time;
    }
    // A name or label longer than its column widens it for the rest of the
    // run, so the columns after it stay aligned from there on; in 80 columns
    // the name column stays, and the label column grows to its most.
    columns_.labelWidth = std::max(columns_.labelWidth, CharacterCount(entry.label));
    if (columns_.wide)
        columns_.nameWidth = std::max(columns_.nameWidth, CharacterCount(TextName(entry)) + 1);
    else
        columns_.labelWidth = std::min(columns_.labelWidth, kNarrowLabelWidth);
    return out + LiveLine(options_.format, entry, columns_);
}

// The time of a telegram line, and whether the repeat window may judge by it.
std::optional<LiveSession::Moment> LiveSession::TimeOf(const DecoderLine& parsed, std::string_view line,
                                                       RepeatFilter::Time now, bool& judge)
{
    switch (parsed.stampState) {
    case StampState::Good:
        judge = true;
        lastGoodStamp_ = StampMoment(parsed, line, now);
        return lastGoodStamp_;
    case StampState::None:
        judge = options_.judgeUnstampedRepeats;
        return ReadingMoment(now);
    case StampState::Unreadable:
        break;
    }
    // No such time: never one made up. The time of the last good stamp, or
    // in a live stream the moment of reading; a recorded log without a good
    // stamp before has no time to give.
    ++counts_.unreadableStamps;
    std::optional<Moment> moment;
    std::string given;
    if (lastGoodStamp_) {
        moment = lastGoodStamp_;
        given = "gezeigt mit dem letzten gültigen (" + StampText(moment->local) + ")";
    } else if (options_.judgeUnstampedRepeats) {
        moment = ReadingMoment(now);
        given = "gezeigt mit der Zeit des Lesens";
    } else {
        given = "gezeigt ohne Zeit";
    }
    judge = moment.has_value();
    if (!std::exchange(toldUnreadableStamp_, true))
        newMessages_.push_back("Ungültiger Zeitstempel " + std::string(parsed.stampText) + ", " + given
                               + "; weitere werden nur gezählt: " + PrintableText(line));
    return moment;
}

LiveSession::Moment LiveSession::StampMoment(const DecoderLine& parsed, std::string_view line,
                                             RepeatFilter::Time now)
{
    // A 60th second is placed as the second after the 59th; shown as written.
    LocalTime wall = *parsed.stamp;
    const bool leapSecond = wall.second == 60;
    if (leapSecond)
        wall.second = 59;
    if (!lastStamp_ || !lastStamp_->SameWallTime(wall) || !lastStampMoment_) {
        lastStamp_ = wall;
        // Read as it comes, the computer's clock tells the repeated hour.
        const auto clock = options_.judgeUnstampedRepeats
                               ? std::optional<std::time_t>(std::chrono::system_clock::to_time_t(now))
                               : std::nullopt;
        lastStampMoment_ = MomentOf(wall, lastStampMoment_ ? std::optional(lastStampMoment_->moment) : std::nullopt,
                                    clock);
        if (lastStampMoment_ && lastStampMoment_->reading == WallReading::Guessed
            && !std::exchange(toldGuessedHour_, true)) {
            LocalTime taken = wall;
            taken.offsetMinutes = lastStampMoment_->offsetMinutes;
            newMessages_.push_back("Zeitstempel " + std::string(parsed.stampText)
                                   + " fällt in die Stunde, die das Ende der Sommerzeit wiederholt; ohne früheren "
                                     "Zeitstempel gelesen als die erste ("
                                   + IsoTime(taken) + "), die folgenden nach ihm: " + PrintableText(line));
        }
    }
    if (!lastStampMoment_) {
        // The system cannot place the time: shown as written, judged by the time of reading.
        Moment m = ReadingMoment(now);
        m.local = *parsed.stamp;
        return m;
    }
    const WallMoment& placed = *lastStampMoment_;
    Moment m;
    m.time = RepeatFilter::Time(std::chrono::seconds(placed.moment + (leapSecond ? 1 : 0)))
             + std::chrono::milliseconds(parsed.stampMilliseconds);
    m.local = *parsed.stamp;
    m.local.offsetMinutes = placed.offsetMinutes;
    m.asGiven = leapSecond || placed.reading == WallReading::Skipped;
    return m;
}

LiveSession::Moment LiveSession::ReadingMoment(RepeatFilter::Time now)
{
    const std::time_t second = std::chrono::system_clock::to_time_t(now);
    if (second != lastSecond_) {
        lastSecond_ = second;
        lastLocalTime_ = ToLocalTime(second);
    }
    return {now, lastLocalTime_};
}

LiveSession::Receiver& LiveSession::ReceiverOf(std::string_view label)
{
    std::string key(label);
    if (const auto it = receivers_.find(key); it != receivers_.end())
        return it->second;
    if (receivers_.size() >= forgetReceiversAt_)
        ForgetQuietReceivers();
    Receiver& r = receivers_[std::move(key)];
    r.id = nextReceiver_++;
    r.shown = PrintableText(label);
    return r;
}

// Receivers whose last telegram lies further than the repeat window from the
// one judged last can have no repeat: they go, with a wrong telegram of
// theirs that waits for its repair. Swept whenever the table has doubled
// since the sweep before, so it stays within twice the labels a window holds.
void LiveSession::ForgetQuietReceivers()
{
    const auto quiet = [&](const Receiver& r) {
        if (!r.lastHeard || !latest_)
            return true;
        const auto between = *latest_ > *r.lastHeard ? *latest_ - *r.lastHeard : *r.lastHeard - *latest_;
        return between > options_.repeatWindow;
    };
    std::erase_if(receivers_, [&](const auto& entry) {
        if (entry.first.empty() || !quiet(entry.second))
            return false;
        wrongBefore_.erase(entry.second.id);
        return true;
    });
    forgetReceiversAt_ = std::max(kFirstReceiverSweep, 2 * receivers_.size());
}

LiveSession::Conversion LiveSession::Convert(const std::string& code, RepeatFilter::Time now, bool quietOnCodeError)
{
    if (lists_)
        for (auto& change : lists_->Look(now))
            listChanges_.push_back(std::move(change));
    ForgetReadableFiles();
    try {
        return {Cp1252ToUtf8(ConvertFmsCode(code, options_.conversion, options_.dataDir)), false};
    } catch (const Error& e) {
        const bool codeError = e.Path().empty();
        if (codeError && quietOnCodeError)
            return {{}, true};
        // A file that fails because the data folder has gone: the folder is
        // told (once), not each file of it with each code.
        if (!codeError && lists_) {
            for (auto& change : lists_->Look(now, true))
                listChanges_.push_back(std::move(change));
            if (lists_->FolderGone())
                return {{}, false};
        }
        // A file's failure is told once for the file, a code's once for the code.
        const std::string message = CodeErrorMessage(code, e);
        const std::string key = e.Path().empty() ? message : MessageWithPath(e);
        if (messagesTold_.insert(key).second) {
            if (!e.Path().empty())
                failedFiles_[e.Path()].push_back(key);
            newMessages_.push_back(CommandLineText(message, e));
        }
        return {{}, codeError};
    }
}

// A file that failed and is readable now is told again when it fails again.
void LiveSession::ForgetReadableFiles()
{
    for (auto it = failedFiles_.begin(); it != failedFiles_.end();) {
        if (IsReadableFile(it->first)) {
            for (const auto& key : it->second)
                messagesTold_.erase(key);
            it = failedFiles_.erase(it);
        } else {
            ++it;
        }
    }
}

void LiveSession::SkipLongLine(std::string_view start)
{
    NoteLineRead();
    if (!sawDecoderLine_)
        LookForAudio(start, 0);
}

// Audio piped in where decoder lines belong (multimon-ng forgotten) says so
// in its first kilobytes: more than a tenth of them are control characters
// (samples near silence are bytes 0 and 0xff), which text has not, though a
// line of junk may carry a few. Told at once rather than at the end, which
// may be hours away.
void LiveSession::LookForAudio(std::string_view bytes, size_t lineEnd)
{
    if (toldAudio_)
        return;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        controlBytes_ += u < 0x20 && u != '\t' && u != '\r' && u != 0x1b;
    }
    bytesBeforeDecoder_ += bytes.size() + lineEnd;
    if (bytesBeforeDecoder_ >= kAudioLook && controlBytes_ * 10 > bytesBeforeDecoder_) {
        toldAudio_ = true;
        ++revision_;
        newMessages_.push_back("Hinweis: Die Eingabe sieht nach einem Audiosignal aus, nicht nach der Ausgabe von "
                               "multimon-ng. "
                               + std::string(kAudioAdvice));
    }
}

void LiveSession::LineNotWritten()
{
    if (counts_.shown == 0)
        return;
    --counts_.shown;
    counts_.shownRepaired -= lastShownRepaired_;
    lastShownRepaired_ = false;
    ++revision_;
}

void LiveSession::NoteLineRead()
{
    if (!sawLine_) {
        sawLine_ = true;
        ++revision_;
    }
}

std::vector<std::string> LiveSession::TakeMessages()
{
    return std::exchange(newMessages_, {});
}

std::vector<ListDamageChange> LiveSession::TakeListChanges()
{
    return std::exchange(listChanges_, {});
}

std::string LiveSession::Summary() const
{
    const LiveCounts& c = counts_;
    std::string text = Counted(c.shown, "Telegramm angezeigt", "Telegramme angezeigt");
    if (c.shownRepaired > 0)
        text += " (" + std::to_string(c.shownRepaired) + " mit getauschtem Bit)";
    if (c.repeats > 0)
        text += ", " + Counted(c.repeats, "Wiederholung unterdrückt", "Wiederholungen unterdrückt");
    text += ".";
    const auto sentence = [&](std::uint64_t n, const char* one, const char* many, const char* rest) {
        if (n > 0)
            text += " " + Counted(n, one, many) + rest;
    };
    sentence(c.wrongCheckBits, "Telegramm", "Telegramme", " mit falscher Prüfsumme nicht angezeigt.");
    sentence(c.repairedNotShown, "Telegramm", "Telegramme", " mit getauschtem Bit nicht angezeigt.");
    sentence(c.repairedImplausible, "Telegramm", "Telegramme",
             " mit getauschtem Bit unplausibel (anderes Land oder nicht umsetzbar), nicht angezeigt.");
    sentence(c.cutShort, "unvollständige FMS-Zeile", "unvollständige FMS-Zeilen", " übersprungen.");
    sentence(c.noDigits, "FMS-Zeile", "FMS-Zeilen", " ohne 12 Hexadezimalziffern übersprungen.");
    sentence(c.fieldsDisagree, "FMS-Zeile", "FMS-Zeilen", " mit fehlenden oder widersprüchlichen Feldern übersprungen.");
    sentence(c.unknownForm, "FMS-Zeile", "FMS-Zeilen", " in unbekannter Form übersprungen.");
    sentence(c.unreadableStamps, "Telegramm", "Telegramme", " mit ungültigem Zeitstempel.");
    text += "\n";
    if (sawLine_ && !sawDecoderLine_ && !toldAudio_)
        text += "Hinweis: Keine Zeile sah nach FMS-Ausgabe von multimon-ng aus. " + std::string(kAudioAdvice) + "\n";
    return text;
}

} // namespace vorlux
