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

// Where the telegram part begins: "FMS: " at the start of the line or after
// the decoder's prefixes, which end in ": " ("rx1: 2026-12-17 06:22:29: FMS: ...").
std::optional<size_t> MarkerPosition(std::string_view line)
{
    for (size_t pos = line.find(kMarker); pos != std::string_view::npos; pos = line.find(kMarker, pos + 1))
        if (pos == 0 || (pos >= 2 && line.substr(pos - 2, 2) == ": "))
            return pos;
    return std::nullopt;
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
    if (rest.size() < kHexDigits)
        return result;
    std::uint64_t bits = 0;
    for (size_t i = 0; i < kHexDigits; ++i) {
        const auto v = HexValue(rest[i]);
        if (!v)
            return result;
        bits = bits << 4 | *v;
    }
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
    if (StartsWith(rest, "INCORRECT")) {
        result.kind = DecoderLineKind::WrongCheckBits;
        return result;
    }
    if (rest != "correct")
        return result;
    if (!fields.empty() && !FieldsAgree(fields, telegram))
        return result;
    if (!CheckBitsCorrect(bits)) {
        result.kind = DecoderLineKind::WrongCheckBits;
        return result;
    }
    result.kind = DecoderLineKind::Telegram;
    result.telegram = telegram;
    return result;
}

} // namespace vorlux
