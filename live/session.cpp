#include "live/session.h"

#include "common/cp1252.h"
#include "common/error.h"
#include "common/platform_file.h"
#include "common/textfile.h"
#include "live/decoderline.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <utility>

namespace vorlux {

namespace {

constexpr std::string_view kDecoderStart = "Enabled demodulators: ";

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

} // namespace

LiveSession::LiveSession(LiveOptions options)
    : options_(std::move(options)), filter_(options_.repeatWindow)
{
}

std::string LiveSession::HandleLine(std::string_view line, RepeatFilter::Time now)
{
    const DecoderLine parsed = ParseDecoderLine(line);
    const auto wrongBefore = std::exchange(lastWrongBits_, std::nullopt);
    if (!line.empty())
        NoteLineRead();
    if (parsed.kind == DecoderLineKind::Other) {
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
    switch (parsed.kind) {
    case DecoderLineKind::Other:
        return {};
    case DecoderLineKind::WrongCheckBits:
        ++counts_.wrongCheckBits;
        lastWrongBits_ = parsed.bits;
        return {};
    case DecoderLineKind::Unreadable:
        ++counts_.unreadable;
        return {};
    case DecoderLineKind::Repaired:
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
        break;
    case DecoderLineKind::Telegram:
        break;
    }

    const bool stamped = parsed.stamp.has_value();
    const Moment moment = stamped ? StampMoment(*parsed.stamp, now) : ReadingMoment(now);
    if ((stamped || options_.judgeUnstampedRepeats) && !filter_.Pass(parsed.telegram, moment.time)) {
        ++counts_.repeats;
        return {};
    }

    LiveEntry entry;
    entry.time = moment.local;
    entry.telegram = parsed.telegram;
    entry.code = TelegramCode(parsed.telegram);
    entry.land = StateName(parsed.telegram.digits[1]);
    entry.otherState = parsed.telegram.digits[1] != options_.land;
    entry.repaired = parsed.kind == DecoderLineKind::Repaired;
    if (!entry.otherState)
        entry.name = Convert(entry.code);
    ++counts_.shown;
    counts_.shownRepaired += entry.repaired;

    if (options_.format != LiveFormat::Text)
        return LiveLine(options_.format, entry);
    // A date line when the day changes, and before the first telegram when it
    // is not of today (a recorded log).
    std::string out;
    const LocalTime today = ReadingMoment(now).local;
    if (lastShownDay_ ? !lastShownDay_->SameDay(entry.time) : !today.SameDay(entry.time))
        out = DateLine(entry.time);
    lastShownDay_ = entry.time;
    // A name longer than the column widens it for the rest of the run, so the
    // columns after it stay aligned from there on.
    nameWidth_ = std::max(nameWidth_, CharacterCount(TextName(entry)) + 1);
    return out + LiveLine(options_.format, entry, nameWidth_);
}

LiveSession::Moment LiveSession::StampMoment(const LocalTime& stamp, RepeatFilter::Time now)
{
    if (!lastStamp_ || !lastStamp_->SameWallTime(stamp) || !lastStampMoment_) {
        lastStamp_ = stamp;
        lastStampMoment_ = MomentOf(stamp, lastStampMoment_);
    }
    if (!lastStampMoment_) {
        // The system cannot place the time: shown as written, judged by the time of reading.
        Moment m = ReadingMoment(now);
        m.local = stamp;
        return m;
    }
    return {RepeatFilter::Time(std::chrono::seconds(*lastStampMoment_)), ToLocalTime(*lastStampMoment_)};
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

std::string LiveSession::Convert(const std::string& code)
{
    ForgetReadableFiles();
    try {
        return Cp1252ToUtf8(ConvertFmsCode(code, options_.conversion, options_.dataDir));
    } catch (const Error& e) {
        // A file's failure is told once for the file, a code's once for the code.
        const std::string message = CodeErrorMessage(code, e);
        const std::string key = e.Path().empty() ? message : MessageWithPath(e);
        if (messagesTold_.insert(key).second) {
            if (!e.Path().empty())
                failedFiles_[e.Path()].push_back(key);
            newMessages_.push_back(CommandLineText(message, e));
        }
    }
    return {};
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

void LiveSession::SkipLongLine()
{
    NoteLineRead();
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

std::string LiveSession::Summary() const
{
    const LiveCounts& c = counts_;
    std::string text = Counted(c.shown, "Telegramm angezeigt", "Telegramme angezeigt");
    if (c.shownRepaired > 0)
        text += " (" + std::to_string(c.shownRepaired) + " mit getauschtem Bit)";
    if (c.repeats > 0)
        text += ", " + Counted(c.repeats, "Wiederholung unterdrückt", "Wiederholungen unterdrückt");
    text += ".";
    const std::uint64_t wrong = c.wrongCheckBits;
    if (wrong > 0)
        text += " " + Counted(wrong, "Telegramm", "Telegramme") + " mit falscher Prüfsumme nicht angezeigt.";
    if (c.repairedNotShown > 0)
        text += " " + Counted(c.repairedNotShown, "Telegramm", "Telegramme") + " mit getauschtem Bit nicht angezeigt.";
    if (c.unreadable > 0)
        text += " " + Counted(c.unreadable, "unvollständige FMS-Zeile", "unvollständige FMS-Zeilen") + " übersprungen.";
    text += "\n";
    if (sawLine_ && !sawDecoderLine_)
        text += "Hinweis: Keine Zeile sah nach FMS-Ausgabe von multimon-ng aus. fmsconv live liest, was der "
                "Decoder ausgibt, nicht das Audiosignal selbst, etwa:\n"
                "  rtl_fm -M fm -f 85.075M -s 22050 - | multimon-ng -t raw -a FMSFSK - | fmsconv live\n";
    return text;
}

} // namespace vorlux
