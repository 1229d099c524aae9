#include "live/liveformat.h"

#include "codefile/boswatch.h"
#include "common/cp1252.h"

#include <algorithm>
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

// The first `width` characters of a UTF-8 text; a longer one cut to one less
// and "…".
std::string Fitted(const std::string& text, size_t width)
{
    if (CharacterCount(text) <= width)
        return text;
    size_t n = 0;
    size_t end = 0;
    for (; end < text.size(); ++end) {
        if ((static_cast<unsigned char>(text[end]) & 0xc0) != 0x80 && n++ == width - 1)
            break;
    }
    return text.substr(0, end) + "…";
}

// The line so far and the status text after it, within kTextLineWidth: the
// text goes on at blanks and after "/" onto lines of its own, indented to
// `indent`; a line that has no room for the first piece gives it all to the next.
std::string Wrapped(std::string line, std::string_view text, size_t indent)
{
    size_t column = CharacterCount(line);
    bool lineHasText = false;
    while (!text.empty()) {
        // The next piece: up to a blank (left out) or after a "/".
        size_t end = 0;
        while (end < text.size() && text[end] != ' ' && text[end] != '/')
            ++end;
        if (end < text.size() && text[end] == '/')
            ++end;
        const std::string_view piece = text.substr(0, end);
        const bool blankBefore = lineHasText && line.back() != '/';
        const size_t needed = CharacterCount(piece) + (blankBefore ? 1 : 0);
        if (column + needed > kTextLineWidth && (lineHasText || column > indent)) {
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            line += "\n" + std::string(indent, ' ');
            column = indent;
            lineHasText = false;
        } else if (blankBefore) {
            line += ' ';
            ++column;
        }
        line += piece;
        column += CharacterCount(piece);
        lineHasText = true;
        text.remove_prefix(end);
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
    }
    return line + "\n";
}

std::string TextLine(const LiveEntry& e, const TextColumns& columns)
{
    const FmsTelegram& t = e.telegram;
    const bool toVehicle = t.direction == FmsDirection::ControlToVehicle;
    const std::string time = (e.time ? ClockTime(*e.time) : "--:--:--") + (e.timeAsGiven ? "?" : "");
    const std::string status = std::string(1, StatusDigit(t.status)) + (e.repaired ? "*" : "");
    const char* statusText = StatusText(t.status, t.direction);
    if (columns.wide) {
        std::string line = time + "  ";
        if (columns.labelWidth > 0)
            line += Padded(e.label, columns.labelWidth, 0) + "  ";
        line += e.code + "  " + Padded(TextName(e), columns.nameWidth, 1);
        return line + (toVehicle ? "LST→FZG" : "FZG→LST") + "  " + status + " " + statusText + "\n";
    }
    std::string line = time + " ";
    size_t nameWidth = kNarrowNameWidth;
    if (columns.labelWidth > 0) {
        line += Padded(Fitted(e.label, columns.labelWidth), columns.labelWidth, 0) + " ";
        nameWidth = std::max(kNarrowNameWidth - columns.labelWidth - 1, kLeastNarrowNameWidth);
    }
    line += e.code + " " + Padded(TextName(e), nameWidth, 1) + (toVehicle ? "→FZG " : "→LST ") + status + " ";
    // Where the status text begins in a line whose columns hold what they show.
    const size_t indent = 9 + (columns.labelWidth > 0 ? columns.labelWidth + 1 : 0) + 13 + nameWidth + 5 + 2;
    return Wrapped(std::move(line), statusText, indent);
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
    // A spreadsheet reads a truth value by the words of its language (German
    // settings take "false" as text); 0 and 1 are the same number in all.
    const char* repairedNumber = e.repaired ? "1" : "0";
    switch (format) {
    case LiveFormat::Text:
        return TextLine(e, columns);
    case LiveFormat::Csv:
        return (e.time ? Date(*e.time) + " " + ClockTime(*e.time) + (e.timeAsGiven ? "?" : "") : "") + ";" + CsvQuoted(e.code) + ";"
               + CsvQuoted(e.name) + ";" + status + ";" + CsvQuoted(statusText) + ";"
               + CsvQuoted(DirectionText(t.direction)) + ";" + std::to_string(t.tki) + ";" + CsvQuoted(e.land) + ";"
               + repairedNumber + ";" + CsvQuoted(e.label) + "\n";
    case LiveFormat::Jsonl:
        return "{\"time\":" + (e.time ? JsonString(IsoTime(*e.time)) : "null")
               + (e.timeAsGiven ? ",\"timeAsGiven\":true" : "") + ",\"fms\":" + JsonString(BoswatchIdentifier(e.code)) + ",\"code\":" + JsonString(e.code)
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
