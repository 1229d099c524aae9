#include "live/liveformat.h"

#include "codefile/boswatch.h"
#include "common/cp1252.h"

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

// The text padded with blanks to `width` characters, at least `gap` after it.
std::string Padded(const std::string& text, size_t width, size_t gap)
{
    const size_t n = CharacterCount(text);
    return text + std::string(n + gap <= width ? width - n : gap, ' ');
}

} // namespace

size_t CharacterCount(std::string_view utf8)
{
    size_t n = 0;
    for (const char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return n;
}

std::string PrintableText(std::string_view bytes)
{
    std::u32string decoded;
    const std::string utf8 = DecodeUtf8(bytes, decoded) ? std::string(bytes) : Cp1252ToUtf8(bytes);
    // No control character reaches a terminal: C0, DEL and C1 (U+0080 to
    // U+009F, which some terminals take as the start of a command) become blanks.
    std::string text;
    text.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == 0xc2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9f) {
            text += ' ';
            ++i;
        } else {
            text += c < 0x20 || c == 0x7f ? ' ' : utf8[i];
        }
    }
    return text;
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
    return format == LiveFormat::Csv ? "time;code;name;status;statusText;direction;tki;land;repaired;label\n" : "";
}

std::string LiveLine(LiveFormat format, const LiveEntry& e, const TextColumns& columns)
{
    const FmsTelegram& t = e.telegram;
    const std::string status(1, StatusDigit(t.status));
    const char* statusText = StatusText(t.status, t.direction);
    const char* repaired = e.repaired ? "true" : "false";
    switch (format) {
    case LiveFormat::Text: {
        const bool toVehicle = t.direction == FmsDirection::ControlToVehicle;
        std::string line = (e.time ? ClockTime(*e.time) : "--:--:--") + "  ";
        if (columns.labelWidth > 0)
            line += Padded(e.label, columns.labelWidth, 0) + "  ";
        line += e.code + "  " + Padded(TextName(e), columns.nameWidth, 1);
        return line + (toVehicle ? "LST→FZG" : "FZG→LST") + "  " + status + (e.repaired ? "* " : " ") + statusText
               + "\n";
    }
    case LiveFormat::Csv:
        return (e.time ? Date(*e.time) + " " + ClockTime(*e.time) : "") + ";" + CsvQuoted(e.code) + ";"
               + CsvQuoted(e.name) + ";" + status + ";" + CsvQuoted(statusText) + ";"
               + CsvQuoted(DirectionText(t.direction)) + ";" + std::to_string(t.tki) + ";" + CsvQuoted(e.land) + ";"
               + repaired + ";" + CsvQuoted(e.label) + "\n";
    case LiveFormat::Jsonl:
        return "{\"time\":" + (e.time ? JsonString(IsoTime(*e.time)) : "null")
               + ",\"fms\":" + JsonString(BoswatchIdentifier(e.code)) + ",\"code\":" + JsonString(e.code)
               + ",\"name\":" + JsonString(e.name) + ",\"land\":" + JsonString(e.land)
               + ",\"status\":" + JsonString(status) + ",\"statusText\":" + JsonString(statusText)
               + ",\"direction\":" + JsonString(DirectionText(t.direction)) + ",\"tki\":" + std::to_string(t.tki)
               + ",\"repaired\":" + repaired + ",\"label\":" + JsonString(e.label) + "}\n";
    }
    return {};
}

std::string DateLine(const LocalTime& t)
{
    return "— " + TwoDigits(t.day) + "." + TwoDigits(t.month) + "." + std::to_string(t.year) + " —\n";
}

} // namespace vorlux
