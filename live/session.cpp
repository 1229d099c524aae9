#include "live/session.h"

#include "common/cp1252.h"
#include "common/error.h"
#include "live/decoderline.h"

#include <chrono>
#include <utility>

namespace vorlux {

LiveSession::LiveSession(LiveOptions options)
    : options_(std::move(options)), filter_(options_.repeatWindow)
{
}

std::string LiveSession::HandleLine(std::string_view line, RepeatFilter::Clock::time_point now)
{
    const DecoderLine parsed = ParseDecoderLine(line);
    switch (parsed.kind) {
    case DecoderLineKind::Other:
        return {};
    case DecoderLineKind::WrongCheckBits:
        ++wrongCheckBits_;
        return {};
    case DecoderLineKind::Unreadable:
        ++unreadable_;
        return {};
    case DecoderLineKind::Telegram:
        break;
    }
    if (!filter_.Pass(parsed.telegram, now)) {
        ++repeats_;
        return {};
    }
    LiveEntry entry;
    const std::time_t second = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    if (second != lastSecond_) {
        lastSecond_ = second;
        lastLocalTime_ = ToLocalTime(second);
    }
    entry.time = lastLocalTime_;
    entry.telegram = parsed.telegram;
    entry.code = TelegramCode(parsed.telegram);
    try {
        entry.name = Cp1252ToUtf8(ConvertFmsCode(entry.code, options_.conversion, options_.dataDir));
    } catch (const Error& e) {
        if (messagesSeen_.insert(e.what()).second)
            newMessages_.push_back(e.what());
    }
    ++shown_;
    return LiveLine(options_.format, entry);
}

std::vector<std::string> LiveSession::TakeMessages()
{
    return std::exchange(newMessages_, {});
}

std::string LiveSession::Summary() const
{
    std::string text;
    if (wrongCheckBits_ > 0)
        text += std::to_string(wrongCheckBits_) + (wrongCheckBits_ == 1 ? " Telegramm" : " Telegramme")
                + " mit falscher Prüfsumme nicht angezeigt.";
    if (unreadable_ > 0) {
        if (!text.empty())
            text += " ";
        text += std::to_string(unreadable_) + (unreadable_ == 1 ? " unvollständige FMS-Zeile" : " unvollständige FMS-Zeilen")
                + " übersprungen.";
    }
    return text;
}

} // namespace vorlux
