#include "live/liveformat.h"

#include "codefile/boswatch.h"

#include <algorithm>
#include <cstdio>

namespace vorlux {

namespace {

// The call name's column in the text form: names up to this many characters
// keep the columns after it aligned.
constexpr size_t kNameWidth = 32;

std::string TwoDigits(int n)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

std::string ClockTime(const LocalTime& t)
{
    return TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second);
}

std::string Date(const LocalTime& t)
{
    return std::to_string(t.year) + "-" + TwoDigits(t.month) + "-" + TwoDigits(t.day);
}

// Characters of a UTF-8 text (bytes that do not continue a sequence).
size_t CharacterCount(std::string_view utf8)
{
    size_t n = 0;
    for (const char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return n;
}

std::string CsvField(std::string_view text)
{
    if (text.find_first_of(";\"\r\n") == std::string_view::npos)
        return std::string(text);
    return CsvQuoted(text);
}

std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

LocalTime ToLocalTime(std::time_t moment)
{
    LocalTime t;
    const std::tm* local = std::localtime(&moment);
    if (!local)
        return t;
    const std::tm l = *local;
    t.year = l.tm_year + 1900;
    t.month = l.tm_mon + 1;
    t.day = l.tm_mday;
    t.hour = l.tm_hour;
    t.minute = l.tm_min;
    t.second = l.tm_sec;
    if (const std::tm* utc = std::gmtime(&moment)) {
        const std::tm& g = *utc;
        const int days = l.tm_year != g.tm_year ? (l.tm_year > g.tm_year ? 1 : -1) : l.tm_yday - g.tm_yday;
        t.offsetMinutes = days * 1440 + (l.tm_hour - g.tm_hour) * 60 + (l.tm_min - g.tm_min);
    }
    return t;
}

std::string IsoTime(const LocalTime& t)
{
    const int offset = t.offsetMinutes < 0 ? -t.offsetMinutes : t.offsetMinutes;
    return Date(t) + "T" + ClockTime(t) + (t.offsetMinutes < 0 ? "-" : "+") + TwoDigits(offset / 60) + ":"
           + TwoDigits(offset % 60);
}

std::string LiveHeader(LiveFormat format)
{
    return format == LiveFormat::Csv ? "time;code;name;status;statusText;direction;tki\n" : "";
}

std::string LiveLine(LiveFormat format, const LiveEntry& e)
{
    const FmsTelegram& t = e.telegram;
    const std::string status(1, StatusDigit(t.status));
    const char* statusText = StatusText(t.status, t.direction);
    switch (format) {
    case LiveFormat::Text: {
        const bool toVehicle = t.direction == FmsDirection::ControlToVehicle;
        std::string line = ClockTime(e.time) + "  " + e.code + "  " + e.name;
        line.append(kNameWidth - std::min(kNameWidth - 1, CharacterCount(e.name)), ' ');
        return line + (toVehicle ? "LST→FZG" : "FZG→LST") + "  " + status + " " + statusText + "\n";
    }
    case LiveFormat::Csv:
        return Date(e.time) + " " + ClockTime(e.time) + ";" + CsvField(e.code) + ";" + CsvField(e.name) + ";" + status
               + ";" + CsvField(statusText) + ";" + DirectionText(t.direction) + ";" + std::to_string(t.tki) + "\n";
    case LiveFormat::Jsonl:
        return "{\"time\":" + JsonString(IsoTime(e.time)) + ",\"fms\":" + JsonString(BoswatchIdentifier(e.code))
               + ",\"code\":" + JsonString(e.code) + ",\"name\":" + JsonString(e.name) + ",\"status\":"
               + JsonString(status) + ",\"statusText\":" + JsonString(statusText) + ",\"direction\":"
               + JsonString(DirectionText(t.direction)) + ",\"tki\":" + std::to_string(t.tki) + "}\n";
    }
    return {};
}

} // namespace vorlux
