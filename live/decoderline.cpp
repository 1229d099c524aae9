#include "live/decoderline.h"

#include <optional>
#include <vector>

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

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// True when 12 hexadecimal digits begin the text.
bool StartsWithHexDigits(std::string_view text)
{
    if (text.size() < kHexDigits)
        return false;
    for (size_t i = 0; i < kHexDigits; ++i)
        if (!HexValue(text[i]))
            return false;
    return true;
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
        if (StartsWithHexDigits(line.substr(pos + kMarker.size())))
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

// multimon-ng's --timestamp "2026-12-16 06:22:29: " as the last prefix before
// the telegram, at the start of the line or after another prefix.
std::optional<LocalTime> StampBefore(std::string_view line, size_t marker)
{
    constexpr std::string_view kShape = "0000-00-00 00:00:00: ";
    if (marker < kShape.size())
        return std::nullopt;
    const size_t at = marker - kShape.size();
    if (at != 0 && (at < 2 || line.substr(at - 2, 2) != ": "))
        return std::nullopt;
    const std::string_view s = line.substr(at, kShape.size());
    for (size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] != '0' && s[i] != kShape[i])
            return std::nullopt;
    const auto year = Decimal(s, 0, 4);
    const auto month = Decimal(s, 5, 2);
    const auto day = Decimal(s, 8, 2);
    const auto hour = Decimal(s, 11, 2);
    const auto minute = Decimal(s, 14, 2);
    const auto second = Decimal(s, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    LocalTime t;
    t.year = *year;
    t.month = *month;
    t.day = *day;
    t.hour = *hour;
    t.minute = *minute;
    t.second = *second;
    if (!IsCalendarTime(t))
        return std::nullopt;
    return t;
}

// The field "<digit>=<anything>"; true when the digit is `value`.
bool DigitField(std::string_view field, unsigned value)
{
    return field.size() >= 2 && field[1] == '=' && HexValue(field[0]) == value;
}

// The verbose fields between "(" and "<TAB>)" against the telegram read from the bits.
bool FieldsAgree(const std::vector<std::string_view>& f, const FmsTelegram& t)
{
    const auto& d = t.digits;
    if (f.size() != 7 || !DigitField(f[0], d[0]) || !DigitField(f[1], d[1]))
        return false;
    // "Ort 0x" and the Ort as "%2x": a blank stands for a leading zero.
    const std::string_view ort = f[2];
    if (!StartsWith(ort, "Ort 0x") || ort.size() < 9 || ort[8] != '=')
        return false;
    const auto high = ort[6] == ' ' ? std::optional<unsigned>(0) : HexValue(ort[6]);
    if (high != d[2] || HexValue(ort[7]) != d[3])
        return false;
    const std::string_view vehicle = f[3];
    if (vehicle.size() != 8 || !StartsWith(vehicle, "FZG "))
        return false;
    for (size_t i = 0; i < 4; ++i)
        if (HexValue(vehicle[4 + i]) != d[4 + i])
            return false;
    if (!StartsWith(f[4], "Status ") || !DigitField(f[4].substr(7), t.status))
        return false;
    const bool toVehicle = t.direction == FmsDirection::ControlToVehicle;
    if (f[5] != (toVehicle ? "1=LST->FZG" : "0=FZG->LST"))
        return false;
    return DigitField(f[6], t.tki);
}

} // namespace

DecoderLine ParseDecoderLine(std::string_view line)
{
    DecoderLine result;
    const auto marker = MarkerPosition(line);
    if (!marker)
        return result;
    result.kind = DecoderLineKind::Unreadable;
    std::string_view rest = line.substr(*marker + kMarker.size());
    if (!StartsWithHexDigits(rest))
        return result;
    std::uint64_t bits = 0;
    for (size_t i = 0; i < kHexDigits; ++i)
        bits = bits << 4 | *HexValue(rest[i]);
    rest.remove_prefix(kHexDigits);
    const FmsTelegram telegram = TelegramFromBits(bits);

    // The verbose form: fields separated by TAB, then "<TAB>) CRC ...".
    std::vector<std::string_view> fields;
    if (StartsWith(rest, " (")) {
        rest.remove_prefix(2);
        for (;;) {
            const size_t tab = rest.find('\t');
            if (tab == std::string_view::npos)
                return result;
            fields.push_back(rest.substr(0, tab));
            rest.remove_prefix(tab + 1);
            if (StartsWith(rest, ")"))
                break;
            if (fields.size() > 7)
                return result;
        }
        rest.remove_prefix(1);
    }
    if (!StartsWith(rest, " CRC "))
        return result;
    rest.remove_prefix(5);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
        rest.remove_suffix(1);
    result.bits = bits;
    result.stamp = StampBefore(line, *marker);
    if (StartsWith(rest, "INCORRECT")) {
        result.kind = DecoderLineKind::WrongCheckBits;
        return result;
    }
    const bool repaired = rest == "correct AFTER SWAPPING ONE BIT";
    if (rest != "correct" && !repaired)
        return result;
    if (!fields.empty() && !FieldsAgree(fields, telegram))
        return result;
    if (!CheckBitsCorrect(bits)) {
        result.kind = DecoderLineKind::WrongCheckBits;
        return result;
    }
    result.kind = repaired ? DecoderLineKind::Repaired : DecoderLineKind::Telegram;
    result.telegram = telegram;
    return result;
}

} // namespace vorlux
