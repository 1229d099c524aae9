#include "live/liveformat.h"

#include "codefile/boswatch.h"

#include <cstdio>

namespace vorlux {

namespace {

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

size_t CharacterCount(std::string_view utf8)
{
    size_t n = 0;
    for (const char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return n;
}

std::string TextName(const LiveEntry& entry)
{
    return entry.otherState ? "(" + entry.land + ")" : entry.name;
}

std::string IsoTime(const LocalTime& t)
{
    const int offset = t.offsetMinutes < 0 ? -t.offsetMinutes : t.offsetMinutes;
    return Date(t) + "T" + ClockTime(t) + (t.offsetMinutes < 0 ? "-" : "+") + TwoDigits(offset / 60) + ":"
           + TwoDigits(offset % 60);
}

std::string LiveHeader(LiveFormat format)
{
    return format == LiveFormat::Csv ? "time;code;name;status;statusText;direction;tki;land;repaired\n" : "";
}

std::string LiveLine(LiveFormat format, const LiveEntry& e, size_t nameWidth)
{
    const FmsTelegram& t = e.telegram;
    const std::string status(1, StatusDigit(t.status));
    const char* statusText = StatusText(t.status, t.direction);
    const char* repaired = e.repaired ? "true" : "false";
    switch (format) {
    case LiveFormat::Text: {
        const bool toVehicle = t.direction == FmsDirection::ControlToVehicle;
        const std::string name = TextName(e);
        std::string line = ClockTime(e.time) + "  " + e.code + "  " + name;
        const size_t width = CharacterCount(name);
        line.append(width < nameWidth ? nameWidth - width : 1, ' ');
        return line + (toVehicle ? "LST→FZG" : "FZG→LST") + "  " + status + (e.repaired ? "* " : " ") + statusText
               + "\n";
    }
    case LiveFormat::Csv:
        return Date(e.time) + " " + ClockTime(e.time) + ";" + CsvField(e.code) + ";" + CsvField(e.name) + ";" + status
               + ";" + CsvField(statusText) + ";" + DirectionText(t.direction) + ";" + std::to_string(t.tki) + ";"
               + CsvField(e.land) + ";" + repaired + "\n";
    case LiveFormat::Jsonl:
        return "{\"time\":" + JsonString(IsoTime(e.time)) + ",\"fms\":" + JsonString(BoswatchIdentifier(e.code))
               + ",\"code\":" + JsonString(e.code) + ",\"name\":" + JsonString(e.name) + ",\"land\":"
               + JsonString(e.land) + ",\"status\":" + JsonString(status) + ",\"statusText\":" + JsonString(statusText)
               + ",\"direction\":" + JsonString(DirectionText(t.direction)) + ",\"tki\":" + std::to_string(t.tki)
               + ",\"repaired\":" + repaired + "}\n";
    }
    return {};
}

std::string DateLine(const LocalTime& t)
{
    return "— " + TwoDigits(t.day) + "." + TwoDigits(t.month) + "." + std::to_string(t.year) + " —\n";
}

} // namespace vorlux
