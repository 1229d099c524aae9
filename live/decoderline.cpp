#include "live/decoderline.h"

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

// Where the telegram part begins: "FMS: " at the start of the line or after a
// prefix ending in ": ", the first such place with the 12 digits after it (a
// label may read "FMS" itself). Without one, the first such place, if any.
std::optional<size_t> MarkerPosition(std::string_view line)
{
    std::optional<size_t> first;
    for (size_t pos = line.find(kMarker); pos != std::string_view::npos; pos = line.find(kMarker, pos + 1)) {
        if (pos != 0 && (pos < 2 || line.substr(pos - 2, 2) != ": "))
            continue;
        if (LeadingHexDigits(WithoutLeadingBlanks(line.substr(pos + kMarker.size()))) >= kHexDigits)
            return pos;
        if (!first)
            first = pos;
    }
    return first;
}

// Digits at `text[from]` up to `text[from + count]` as a number, or nothing.
std::optional<int> Decimal(std::string_view text, size_t from, size_t count)
{
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

struct StampRead {
    StampState state = StampState::None;
    std::optional<LocalTime> time;
    std::string_view text;
    size_t start = 0; // where the stamp begins in the line
};

// multimon-ng's --timestamp "2026-12-16 06:22:29: " as the last prefix before
// the telegram, at the start of the line or after another prefix. Digits in
// the places of a stamp make it one; whether its date and time exist decides
// whether it is Good.
StampRead StampBefore(std::string_view line, size_t marker)
{
    constexpr std::string_view kShape = "0000-00-00 00:00:00: ";
    StampRead read;
    if (marker < kShape.size())
        return read;
    const size_t at = marker - kShape.size();
    if (at != 0 && (at < 2 || line.substr(at - 2, 2) != ": "))
        return read;
    const std::string_view s = line.substr(at, kShape.size());
    for (size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] == '0' ? !(s[i] >= '0' && s[i] <= '9') : s[i] != kShape[i])
            return read;
    read.start = at;
    read.text = s.substr(0, 19);
    LocalTime t;
    t.year = *Decimal(s, 0, 4);
    t.month = *Decimal(s, 5, 2);
    t.day = *Decimal(s, 8, 2);
    t.hour = *Decimal(s, 11, 2);
    t.minute = *Decimal(s, 14, 2);
    t.second = *Decimal(s, 17, 2);
    // A leap second (23:59:60 in UTC, written in the zone's local time) is
    // the second before the next minute.
    if (t.second == 60)
        t.second = 59;
    read.state = IsCalendarTime(t) ? StampState::Good : StampState::Unreadable;
    if (read.state == StampState::Good)
        read.time = t;
    return read;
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

DecoderLine Skipped(DecoderLine line, SkipReason reason)
{
    line.kind = DecoderLineKind::Unreadable;
    line.skip = reason;
    return line;
}

} // namespace

DecoderLine ParseDecoderLine(std::string_view line)
{
    DecoderLine result;
    const auto marker = MarkerPosition(line);
    if (!marker)
        return result;
    const StampRead stamp = StampBefore(line, *marker);
    const size_t prefixEnd = stamp.state == StampState::None ? *marker : stamp.start;
    if (prefixEnd >= 2)
        result.label = line.substr(0, prefixEnd - 2);

    std::string_view rest = WithoutLeadingBlanks(line.substr(*marker + kMarker.size()));
    const size_t digits = LeadingHexDigits(rest);
    if (digits != kHexDigits)
        return Skipped(result, digits == rest.size() ? SkipReason::CutShort : SkipReason::NoDigits);
    std::uint64_t bits = 0;
    for (size_t i = 0; i < kHexDigits; ++i)
        bits = bits << 4 | *HexValue(rest[i]);
    rest.remove_prefix(kHexDigits);
    if (rest.empty())
        return Skipped(result, SkipReason::CutShort);
    if (!IsBlank(rest.front()))
        return Skipped(result, SkipReason::NoDigits);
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
        return Skipped(result, cut ? SkipReason::CutShort : SkipReason::UnknownForm);
    }
    if (fields && !FieldsAgree(*fields, telegram))
        return Skipped(result, SkipReason::FieldsDisagree);
    if (!CheckBitsCorrect(bits)) {
        result.kind = DecoderLineKind::WrongCheckBits;
        return result;
    }
    result.kind = repaired ? DecoderLineKind::Repaired : DecoderLineKind::Telegram;
    result.telegram = telegram;
    return result;
}

} // namespace vorlux
