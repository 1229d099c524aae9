/*
 * Converts between an FMS telegram's 48 bits and its fields, and turns those fields into display
 * text. TelegramFromBits and TelegramBits use the same bit layout in opposite directions, and
 * TelegramBits appends check bits that CheckBitsCorrect accepts. Remainder is the shared CRC shift
 * register for both. TelegramCode, StatusDigit, StatusText, DirectionText and StateName only
 * format an already decoded telegram. Each of them masks its value to four bits before using it as
 * an index.
 */
#include "live/telegram.h"

namespace vorlux {

namespace {

constexpr int kMessageBits = 40;
constexpr int kTelegramBits = 48;
// x^7 + x^6 + x^2 + 1 without its x^7.
constexpr unsigned kCheckPolynomial = 0x45;

// Bit 0 is the first bit sent, so bit i is found by shifting right by i.
unsigned Bit(std::uint64_t bits, int i)
{
    return static_cast<unsigned>(bits >> i) & 1u;
}

// Four bits starting at bit `first`, lowest bit first, as the digits are sent.
std::uint8_t Nibble(std::uint64_t bits, int first)
{
    return static_cast<std::uint8_t>((bits >> first) & 0xf);
}

// The remainder of the first `count` bits (the first sent as the highest
// power) times x^7.
unsigned Remainder(std::uint64_t bits, int count)
{
    // A 7-bit register. Each incoming bit is XORed with the register's top bit (x^6). The register
    // then shifts left, and when the result is 1 the polynomial's low terms are XORed in. For a
    // single 1 bit with count 1: feedback 1, reg 0 after the shift, then 0x45, which is x^7
    // reduced by the polynomial.
    unsigned reg = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned feedback = Bit(bits, i) ^ (reg >> 6);
        // The mask drops the bit shifted out past x^6. The XOR with kCheckPolynomial stands in for
        // that dropped x^7.
        reg = (reg << 1) & 0x7f;
        if (feedback)
            reg ^= kCheckPolynomial;
    }
    return reg;
}

// TR-BOS status meanings, vehicle to control room.
constexpr const char* kToControl[16] = {
    "Priorisierter Sprechwunsch",
    "Einsatzbereit über Funk",
    "Einsatzbereit auf Wache",
    "Einsatzauftrag übernommen",
    "Am Einsatzort",
    "Sprechwunsch",
    "Nicht einsatzbereit",
    "Patient aufgenommen",
    "Am Transportziel",
    "Handquittung/Fremdanmeldung",
    "Vorbereitung Folgetelegramm",
    "Beendigung Folgetelegramm",
    "Sonderstatus 1",
    "Sonderstatus 2",
    "Automatische Quittung",
    "Sprechtaste",
};

// Control room to vehicle.
constexpr const char* kToVehicle[16] = {
    "Statusabfrage",
    "Sammelruf",
    "Einrücken/Einsatz abgebrochen",
    "Melden für Einsatzübernahme",
    "Kommen Sie über Draht",
    "Fahren Sie Wache an",
    "Sprechaufforderung",
    "Geben Sie Lagemeldung",
    "Fernwirken 1",
    "Fernwirken 2",
    "Vorbereitung Kurztext",
    "Beendigung Kurztext",
    "Kurztext C",
    "Kurztext D",
    "Kurztext E",
    "Automatische Quittung",
};

// The Land digits 0-F.
constexpr const char* kStates[16] = {
    "Sachsen",
    "Bund",
    "Baden-Württemberg",
    "Bayern I",
    "Berlin",
    "Bremen",
    "Hamburg",
    "Hessen",
    "Niedersachsen",
    "Nordrhein-Westfalen",
    "Rheinland-Pfalz",
    "Schleswig-Holstein",
    "Saarland",
    "Bayern II",
    "Mecklenburg-Vorpommern/Sachsen-Anhalt",
    "Brandenburg/Thüringen",
};

} // namespace

// Takes only bits 0-39. The check bits and the stop bit are neither read nor verified here. TKI
// takes bit 38 as its low bit and bit 39 as its high bit, so bit 38 set and bit 39 clear gives 1.
FmsTelegram TelegramFromBits(std::uint64_t bits)
{
    FmsTelegram t;
    for (int i = 0; i < 8; ++i)
        t.digits[static_cast<size_t>(i)] = Nibble(bits, 4 * i);
    t.status = Nibble(bits, 32);
    t.baustufe = Bit(bits, 36) != 0;
    t.direction = Bit(bits, 37) ? FmsDirection::ControlToVehicle : FmsDirection::VehicleToControl;
    t.tki = static_cast<std::uint8_t>(Bit(bits, 38) | Bit(bits, 39) << 1);
    return t;
}

bool CheckBitsCorrect(std::uint64_t bits)
{
    // Any bit above the 48th makes the telegram wrong. A zero remainder of the 48 bits times x^7
    // means the 48 bits themselves divide by the polynomial, because its constant term is 1.
    return (bits >> kTelegramBits) == 0 && Remainder(bits, kTelegramBits) == 0;
}

// Each field is masked to its width so an out-of-range value cannot spill into the next field. The
// stop bit (bit 47) stays 0.
std::uint64_t TelegramBits(const FmsTelegram& telegram)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>(telegram.digits[static_cast<size_t>(i)] & 0xf) << (4 * i);
    bits |= static_cast<std::uint64_t>(telegram.status & 0xf) << 32;
    bits |= static_cast<std::uint64_t>(telegram.baustufe) << 36;
    bits |= static_cast<std::uint64_t>(telegram.direction == FmsDirection::ControlToVehicle) << 37;
    bits |= static_cast<std::uint64_t>(telegram.tki & 3) << 38;
    // The check bits follow, the highest power first.
    const unsigned check = Remainder(bits, kMessageBits);
    // The check's x^6 bit goes to bit 40 and its x^0 bit to bit 46, so the highest power is sent
    // first.
    for (int i = 0; i < 7; ++i)
        bits |= static_cast<std::uint64_t>((check >> (6 - i)) & 1) << (kMessageBits + i);
    return bits;
}

std::string TelegramCode(const FmsTelegram& telegram)
{
    static const char kHex[] = "0123456789ABCDEF";
    const auto& d = telegram.digits;
    // Fixed template with the separators already in place. Positions 0 and 2 hold BOS and Land,
    // 4-5 Ort, and 7-8 and 10-11 the four Fahrzeug digits. Digits 6,9,0,5,0,9,8,3 give "6-9
    // 05-09-83", and 10-15 are written A-F.
    std::string code = "0-0 00-00-00";
    code[0] = kHex[d[0] & 0xf];
    code[2] = kHex[d[1] & 0xf];
    code[4] = kHex[d[2] & 0xf];
    code[5] = kHex[d[3] & 0xf];
    code[7] = kHex[d[4] & 0xf];
    code[8] = kHex[d[5] & 0xf];
    code[10] = kHex[d[6] & 0xf];
    code[11] = kHex[d[7] & 0xf];
    return code;
}

char StatusDigit(std::uint8_t status)
{
    // Lower-case, unlike TelegramCode's upper-case digits.
    return "0123456789abcdef"[status & 0xf];
}

const char* StatusText(std::uint8_t status, FmsDirection direction)
{
    return direction == FmsDirection::VehicleToControl ? kToControl[status & 0xf] : kToVehicle[status & 0xf];
}

const char* DirectionText(FmsDirection direction)
{
    return direction == FmsDirection::VehicleToControl ? "FZG->LST" : "LST->FZG";
}

const char* StateName(std::uint8_t land)
{
    // All 16 Land digits index the table, including E and F, which stand for two states each.
    return kStates[land & 0xf];
}

} // namespace vorlux
