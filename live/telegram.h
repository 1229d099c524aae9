// One FMS telegram as the BOS radio sends it, and what it means.
//
// After the lead-in (12 ones) and the sync word 0001 1010 come 48 bits: BOS,
// Land, Ort (2 digits), Fahrzeug (4 digits) and Status, 4 bits each with the
// lowest bit first; then Baustufe, Richtung, 2 bits of the tactical short
// information (TKI), 7 check bits and the stop bit (0). The check bits are the
// remainder of the first 40 bits (the first sent as the highest power) times x^7
// divided by x^7 + x^6 + x^2 + 1, so that all 48 bits divide by it; that is
// what multimon-ng tests before it prints "CRC correct".
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vorlux {

enum class FmsDirection {
    VehicleToControl, // Richtung 0: Fahrzeug an Leitstelle ("FZG->LST")
    ControlToVehicle, // Richtung 1: Leitstelle an Fahrzeug ("LST->FZG")
};

struct FmsTelegram {
    // The identifier's eight digits (0-15) in the order sent: BOS, Land, the
    // two Ort digits, the four Fahrzeug digits.
    std::array<std::uint8_t, 8> digits{};
    std::uint8_t status = 0; // 0-15
    bool baustufe = false;
    FmsDirection direction = FmsDirection::VehicleToControl;
    std::uint8_t tki = 0; // 0-3

    bool operator==(const FmsTelegram&) const = default;
};

// The 48 bits after the sync word, bit i being the i-th bit sent: how
// multimon-ng prints them as 12 hexadecimal digits (its -j form).
FmsTelegram TelegramFromBits(std::uint64_t bits);

// True when the 48 bits divide by the check polynomial (check bits and stop bit
// as sent).
bool CheckBitsCorrect(std::uint64_t bits);

// The telegram's 48 bits with the check bits computed and the stop bit 0.
std::uint64_t TelegramBits(const FmsTelegram& telegram);

// The code as a code file writes it: "6-9 05-09-83" (upper-case letters).
std::string TelegramCode(const FmsTelegram& telegram);

// The status as one lower-case hexadecimal digit, as BOSWatch and multimon-ng
// show it.
char StatusDigit(std::uint8_t status);

// The German meaning of a status in the direction it was sent (UTF-8), as the
// TR-BOS FMS description names it.
const char* StatusText(std::uint8_t status, FmsDirection direction);

// "FZG->LST" or "LST->FZG".
const char* DirectionText(FmsDirection direction);

// The federal state (or the federation) a Land digit stands for, as the TR-BOS
// FMS table names it (UTF-8): 8 "Niedersachsen", 9 "Nordrhein-Westfalen". E and
// F are each shared by two states, told apart by the Ort; both are named.
const char* StateName(std::uint8_t land);

} // namespace vorlux
