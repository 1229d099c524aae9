#include "live/decoderline.h"

#include <algorithm>
#include <array>
#include <optional>

namespace vorlux {

namespace {

constexpr std::string_view kMarker = "FMS: ";
constexpr size_t kHexDigits = 12;

std::optional<unsigned> HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view WithoutLeadingBlanks(std::string_view text)
{
    size_t n = 0;
    while (n < text.size() && IsBlank(text[n]))
        ++n;
    return text.substr(n);
}

// How many hexadecimal digits begin the text (counted up to one more than a
// telegram has).
size_t LeadingHexDigits(std::string_view text)
{
    size_t n = 0;
    while (n < text.size() && n <= kHexDigits && HexValue(text[n]))
        ++n;
    return n;
}

// Where "FMS: " may begin a telegram part: at the start of the line (after
// blanks, an indented log), or after a prefix's ":" and one blank. A ":" and
// several blanks before it are taken only with the 12 digits after it: other
// decoders print "FMS:" inside texts of their own ("Alpha:   FMS: Probe").
enum class MarkerPlace { None, Prefix, Spaced };

MarkerPlace PlaceOfMarker(std::string_view line, size_t pos)
{
    size_t b = pos;
    while (b > 0 && IsBlank(line[b - 1]))
        --b;
    if (b == 0)
        return MarkerPlace::Prefix;
    if (line[b - 1] != ':' || b == pos)
        return MarkerPlace::None;
    return pos - b == 1 && line[b] == ' ' ? MarkerPlace::Prefix : MarkerPlace::Spaced;
}

// Where the telegram part begins: "FMS: " at the start of the line or after a
// prefix ending in ": ", the first such place with the 12 digits after it (a
// label may read "FMS" itself). Without one, the first such place, if any.
std::optional<size_t> MarkerPosition(std::string_view line)
{
    std::optional<size_t> first;
    for (size_t pos = line.find(kMarker); pos != std::string_view::npos; pos = line.find(kMarker, pos + 1)) {
        const MarkerPlace place = PlaceOfMarker(line, pos);
        if (place == MarkerPlace::None)
            continue;
        if (LeadingHexDigits(WithoutLeadingBlanks(line.substr(pos + kMarker.size()))) >= kHexDigits)
            return pos;
        if (!first && place == MarkerPlace::Prefix)
            first = pos;
    }
    return first;
}

// Digits at `text[from]` up to `text[from + count]` as a number, or nothing.
std::optional<int> Decimal(std::string_view text, size_t from, size_t count)
{
    if (from + count > text.size())
        return std::nullopt;
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// A prefix that begins like a date ("2026-"): a time stamp, read or not.
bool BeginsLikeADate(std::string_view text)
{
    return Decimal(text, 0, 4) && text.size() > 4 && text[4] == '-';
}

struct StampRead {
    StampState state = StampState::None;
    std::optional<LocalTime> time;
    int milliseconds = 0;
    std::string_view text;
};

// A time stamp as multimon-ng's --timestamp writes it, "2026-12-16 06:22:29",
// and the shapes other tools give it: "T" between date and time, a one-digit
// hour, a fraction of a second ("06:22:29.123" or ",123"). The seconds may be
// 60 (a leap second, or a clock that wrote one); the date and time must exist
// otherwise.
StampRead ReadStamp(std::string_view s)
{
    StampRead read;
    read.text = s;
    read.state = StampState::Unreadable;
    const auto year = Decimal(s, 0, 4);
    const auto month = Decimal(s, 5, 2);
    const auto day = Decimal(s, 8, 2);
    if (!year || !month || !day || s[4] != '-' || s[7] != '-' || s.size() < 11 || (s[10] != ' ' && s[10] != 'T'))
        return read;
    size_t at = 11;
    const size_t hourDigits = s.size() > at + 1 && s[at + 1] == ':' ? 1 : 2;
    const auto hour = Decimal(s, at, hourDigits);
    at += hourDigits;
    if (!hour || at >= s.size() || s[at] != ':')
        return read;
    const auto minute = Decimal(s, at + 1, 2);
    if (!minute || at + 3 >= s.size() || s[at + 3] != ':')
        return read;
    const auto second = Decimal(s, at + 4, 2);
    if (!second || *second > 60)
        return read;
    at += 6;
    if (at < s.size()) {
        // A fraction of a second: its first three digits count.
        if (s[at] != '.' && s[at] != ',')
            return read;
        const size_t digits = s.size() - at - 1;
        if (digits == 0 || digits > 9 || !Decimal(s, at + 1, digits))
            return read;
        int ms = 0;
        for (size_t i = 0; i < 3; ++i)
            ms = ms * 10 + (i < digits ? s[at + 1 + i] - '0' : 0);
        read.milliseconds = ms;
    }
    LocalTime t{*year, *month, *day, *hour, *minute, *second, 0};
    LocalTime check = t;
    check.second = std::min(check.second, 59);
    if (!IsCalendarTime(check))
        return read;
    read.state = StampState::Good;
    read.time = t;
    return read;
}

// The prefixes before the marker: the label, and a time stamp when the last
// prefix is one (multimon-ng's --timestamp comes after its --label).
struct Prefixes {
    StampRead stamp;
    std::string_view label;
};

Prefixes PrefixesBefore(std::string_view line, size_t marker)
{
    Prefixes p;
    size_t colon = marker;
    while (colon > 0 && IsBlank(line[colon - 1]))
        --colon;
    if (colon == 0)
        return p;
    --colon; // the ":" that ends the prefixes
    // The last prefix begins after the ": " before it, or at the line's start.
    size_t lastStart = 0;
    size_t labelEnd = 0;
    for (size_t i = colon; i-- > 0;) {
        if (line[i] == ':' && i + 1 < colon && IsBlank(line[i + 1])) {
            lastStart = i + 1;
            labelEnd = i;
            break;
        }
    }
    const std::string_view last = WithoutLeadingBlanks(line.substr(lastStart, colon - lastStart));
    if (BeginsLikeADate(last)) {
        p.stamp = ReadStamp(last);
        p.label = WithoutLeadingBlanks(line.substr(0, labelEnd));
    } else {
        p.label = WithoutLeadingBlanks(line.substr(0, colon));
    }
    return p;
}

// True when a piece of another telegram line stands in the prefixes: "FMS: "
// at a prefix's place with digits after it. Two decoders writing into one
// pipe tear each other's lines, "Nord: FMS: 1483" + "Süd: FMS: 148338905096 …".
// ("FMS: FMS: …" is the label FMS, "FMS: 2026-…" the label FMS and a stamp.)
bool TornBefore(std::string_view line, size_t marker)
{
    for (size_t pos = line.find(kMarker); pos < marker; pos = line.find(kMarker, pos + 1)) {
        if (PlaceOfMarker(line, pos) == MarkerPlace::None || pos + kMarker.size() >= marker)
            continue;
        const std::string_view after = line.substr(pos + kMarker.size());
        if (HexValue(after.front()) && !BeginsLikeADate(after))
            return true;
    }
    return false;
}

// The field "<digit>=<anything>"; true when the digit is `value`.
bool DigitField(std::string_view field, unsigned value)
{
    return field.size() >= 2 && field[1] == '=' && HexValue(field[0]) == value;
}

bool StartsDigitField(std::string_view field)
{
    return field.size() >= 2 && field[1] == '=' && HexValue(field[0]);
}

// The first place at or after `from` where a field begins: after a blank, at
// a character that is none, and `begins` holds for the text from there.
template <typename Begins>
std::optional<size_t> NextField(std::string_view fields, size_t from, Begins begins)
{
    for (size_t pos = std::max<size_t>(from, 1); pos < fields.size(); ++pos)
        if (IsBlank(fields[pos - 1]) && !IsBlank(fields[pos]) && begins(fields.substr(pos)))
            return pos;
    return std::nullopt;
}

// The verbose fields between "(" and ")" against the telegram read from the
// bits: BOS, Land, "Ort 0x..", "FZG ....", "Status .=", the direction and the
// TKI, each found after the one before.
bool FieldsAgree(std::string_view f, const FmsTelegram& t)
{
    const auto& d = t.digits;
    if (!DigitField(f, d[0]))
        return false;
    const auto land = NextField(f, 2, StartsDigitField);
    if (!land || !DigitField(f.substr(*land), d[1]))
        return false;
    // "Ort 0x" and the Ort as "%2x": a blank stands for a leading zero.
    const auto ortAt = NextField(f, *land + 2, [](std::string_view s) { return s.starts_with("Ort 0x"); });
    if (!ortAt)
        return false;
    const std::string_view ort = f.substr(*ortAt);
    if (ort.size() < 9 || ort[8] != '=')
        return false;
    const auto high = ort[6] == ' ' ? std::optional<unsigned>(0) : HexValue(ort[6]);
    if (high != d[2] || HexValue(ort[7]) != d[3])
        return false;
    const auto vehicleAt = NextField(f, *ortAt + 9, [](std::string_view s) { return s.starts_with("FZG "); });
    if (!vehicleAt)
        return false;
    const std::string_view vehicle = f.substr(*vehicleAt);
    if (vehicle.size() < 8 || (vehicle.size() > 8 && !IsBlank(vehicle[8])))
        return false;
    for (size_t i = 0; i < 4; ++i)
        if (HexValue(vehicle[4 + i]) != d[4 + i])
            return false;
    const auto statusAt = NextField(f, *vehicleAt + 8, [](std::string_view s) { return s.starts_with("Status "); });
    if (!statusAt || !DigitField(f.substr(*statusAt + 7), t.status))
        return false;
    const auto directionAt = NextField(f, *statusAt + 9, [](std::string_view s) {
        return s.starts_with("0=FZG->LST") || s.starts_with("1=LST->FZG");
    });
    const bool toVehicle = t.direction == FmsDirection::ControlToVehicle;
    if (!directionAt || !f.substr(*directionAt).starts_with(toVehicle ? "1=LST->FZG" : "0=FZG->LST"))
        return false;
    const auto tkiAt = NextField(f, *directionAt + 10, StartsDigitField);
    return tkiAt && DigitField(f.substr(*tkiAt), t.tki);
}

// Where the verbose fields end: the ")" after a blank that blanks and "CRC"
// follow (the TKI's own text ends in ")" without a blank before it).
std::optional<size_t> FieldsEnd(std::string_view rest)
{
    for (size_t pos = rest.find(')'); pos != std::string_view::npos; pos = rest.find(')', pos + 1)) {
        if (pos == 0 || !IsBlank(rest[pos - 1]))
            continue;
        const std::string_view after = rest.substr(pos + 1);
        const std::string_view word = WithoutLeadingBlanks(after);
        if (word.size() < after.size() && word.starts_with("CRC"))
            return pos;
    }
    return std::nullopt;
}

// The text split at runs of blanks, at most `N` words and whether more followed.
template <size_t N>
struct Words {
    std::array<std::string_view, N> word{};
    size_t count = 0;
    bool more = false;
};

template <size_t N>
Words<N> SplitWords(std::string_view text)
{
    Words<N> w;
    for (text = WithoutLeadingBlanks(text); !text.empty(); text = WithoutLeadingBlanks(text)) {
        if (w.count == N) {
            w.more = true;
            break;
        }
        size_t end = 0;
        while (end < text.size() && !IsBlank(text[end]))
            ++end;
        w.word[w.count++] = text.substr(0, end);
        text.remove_prefix(end);
    }
    return w;
}

// True when the words are the beginning of `expected`, the line ending in its
// middle: the words before the last as expected, the last one the same or
// cut short, and fewer words than expected or the last one cut.
template <size_t N, size_t M>
bool CutFormOf(const Words<N>& words, const std::array<std::string_view, M>& expected)
{
    if (words.more || words.count == 0 || words.count > M)
        return false;
    for (size_t i = 0; i + 1 < words.count; ++i)
        if (words.word[i] != expected[i])
            return false;
    const std::string_view last = words.word[words.count - 1];
    const std::string_view full = expected[words.count - 1];
    return full.starts_with(last) && (words.count < M || last.size() < full.size());
}

// A line skipped for `reason`; cut short when another telegram line begins
// in what follows the marker (`tail`): a line torn by another decoder's.
DecoderLine Skipped(DecoderLine line, SkipReason reason, std::string_view tail = {})
{
    line.kind = DecoderLineKind::Unreadable;
    line.skip = tail.find(kMarker) == std::string_view::npos ? reason : SkipReason::CutShort;
    return line;
}

} // namespace

DecoderLine ParseDecoderLine(std::string_view line)
{
    DecoderLine result;
    const auto marker = MarkerPosition(line);
    if (!marker)
        return result;
    const Prefixes prefixes = PrefixesBefore(line, *marker);
    const StampRead& stamp = prefixes.stamp;
    result.label = prefixes.label;
    if (TornBefore(line, *marker))
        return Skipped(result, SkipReason::CutShort);

    const std::string_view tail = line.substr(*marker + kMarker.size());
    std::string_view rest = WithoutLeadingBlanks(tail);
    const size_t digits = LeadingHexDigits(rest);
    if (digits != kHexDigits)
        return Skipped(result, digits == rest.size() ? SkipReason::CutShort : SkipReason::NoDigits, tail);
    std::uint64_t bits = 0;
    for (size_t i = 0; i < kHexDigits; ++i)
        bits = bits << 4 | *HexValue(rest[i]);
    rest.remove_prefix(kHexDigits);
    if (rest.empty())
        return Skipped(result, SkipReason::CutShort);
    if (!IsBlank(rest.front()))
        return Skipped(result, SkipReason::NoDigits, tail);
    rest = WithoutLeadingBlanks(rest);
    const FmsTelegram telegram = TelegramFromBits(bits);

    // The verbose form: the fields in parentheses, then the verdict.
    std::optional<std::string_view> fields;
    if (rest.starts_with("(")) {
        const auto end = FieldsEnd(rest);
        if (!end)
            return Skipped(result, SkipReason::CutShort);
        fields = rest.substr(1, *end - 1);
        rest.remove_prefix(*end + 1);
    }
    constexpr std::array<std::string_view, 6> kRepaired = {"CRC", "correct", "AFTER", "SWAPPING", "ONE", "BIT"};
    const auto words = SplitWords<6>(rest);
    result.bits = bits;
    result.stampState = stamp.state;
    result.stamp = stamp.time;
    result.stampMilliseconds = stamp.milliseconds;
    result.stampText = stamp.text;
    if (words.count >= 2 && words.word[0] == "CRC" && words.word[1] == "INCORRECT") {
        result.kind = DecoderLineKind::WrongCheckBits;
        return result;
    }
    const bool correct = words.count == 2 && !words.more && words.word[0] == "CRC" && words.word[1] == "correct";
    const bool repaired = words.count == 6 && !words.more && words.word == kRepaired;
    if (!correct && !repaired) {
        const bool cut = words.count == 0 || CutFormOf(words, kRepaired)
                         || CutFormOf(words, std::array<std::string_view, 2>{"CRC", "INCORRECT"});
        return Skipped(result, cut ? SkipReason::CutShort : SkipReason::UnknownForm, tail);
    }
    if (fields && !FieldsAgree(*fields, telegram))
        return Skipped(result, SkipReason::FieldsDisagree, tail);
    if (!CheckBitsCorrect(bits)) {
        result.kind = DecoderLineKind::WrongCheckBits;
        return result;
    }
    result.kind = repaired ? DecoderLineKind::Repaired : DecoderLineKind::Telegram;
    result.telegram = telegram;
    return result;
}

} // namespace vorlux
