// A small FMS transmitter for the tests: telegrams as raw audio (16-bit signed
// mono samples, little-endian, 22050 Hz), as a receiver hands them to
// multimon-ng. Written from the telegram layout, apart from the program's own
// code: 12 ones, the sync word 0001 1010, then BOS, Land, Ort (2 digits),
// Fahrzeug (4 digits) and Status, 4 bits each with the lowest bit first;
// Baustufe, Richtung, 2 TKI bits, 7 check bits, a stop bit (0). FSK at 1200
// bit/s: "1" is 1200 Hz, "0" is 1800 Hz, the phase running on across bits.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vorlux::test {

struct AudioTelegram {
    std::string code;      // "6-9 05-09-83": its hexadecimal digits give the identifier
    int status = 0;        // 0-15
    bool toVehicle = false; // Richtung 1: Leitstelle an Fahrzeug
    int tki = 0;           // 0-3
    int flipBit = -1;      // this bit after the sync word (0-47) is sent inverted
};

inline int HexDigitOf(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

// The 48 bits after the sync word, in the order sent.
inline std::vector<int> TelegramBitsAsSent(const AudioTelegram& t)
{
    std::vector<int> bits;
    const auto nibble = [&](int value) {
        for (int i = 0; i < 4; ++i)
            bits.push_back((value >> i) & 1);
    };
    for (const size_t pos : {0, 2, 4, 5, 7, 8, 10, 11})
        nibble(pos < t.code.size() ? HexDigitOf(t.code[pos]) : 0);
    nibble(t.status);
    bits.push_back(0); // Baustufe
    bits.push_back(t.toVehicle ? 1 : 0);
    bits.push_back(t.tki & 1);
    bits.push_back((t.tki >> 1) & 1);
    // Check bits: the remainder of the 40 bits (first sent = highest power)
    // times x^7, divided by x^7 + x^6 + x^2 + 1, by long division.
    std::vector<int> dividend = bits;
    dividend.resize(47, 0);
    const int generator[8] = {1, 1, 0, 0, 0, 1, 0, 1}; // x^7 .. x^0
    for (size_t i = 0; i < 40; ++i)
        if (dividend[i])
            for (size_t j = 0; j < 8; ++j)
                dividend[i + j] ^= generator[j];
    bits.insert(bits.end(), dividend.begin() + 40, dividend.end());
    bits.push_back(0); // stop bit
    if (t.flipBit >= 0 && t.flipBit < 48)
        bits[static_cast<size_t>(t.flipBit)] ^= 1;
    return bits;
}

class FmsAudioWriter {
public:
    static constexpr int kRate = 22050;

    // `noise`: standard deviation of white noise added to the telegrams,
    // relative to full scale (the tone has amplitude 0.5). The pauses stay
    // silent, as behind a receiver's squelch.
    explicit FmsAudioWriter(double noise = 0, unsigned seed = 1) : noise_(noise), random_(seed) {}

    void Silence(double seconds)
    {
        const auto n = static_cast<long>(seconds * kRate);
        for (long i = 0; i < n; ++i)
            Sample(0, false);
    }

    void Telegram(const AudioTelegram& t)
    {
        std::vector<int> bits(12, 1);
        for (const int b : {0, 0, 0, 1, 1, 0, 1, 0})
            bits.push_back(b);
        const auto body = TelegramBitsAsSent(t);
        bits.insert(bits.end(), body.begin(), body.end());
        const double pi = std::acos(-1.0);
        // Bit k covers the samples from k*rate/1200 to (k+1)*rate/1200.
        for (size_t k = 0; k < bits.size(); ++k) {
            const long from = static_cast<long>(k * kRate / 1200);
            const long to = static_cast<long>((k + 1) * kRate / 1200);
            const double step = 2 * pi * (bits[k] ? 1200.0 : 1800.0) / kRate;
            for (long i = from; i < to; ++i) {
                phase_ += step;
                Sample(0.5 * std::sin(phase_), true);
            }
        }
    }

    // The whole audio, with silence before and after each telegram.
    static std::string Audio(const std::vector<AudioTelegram>& telegrams, double noise = 0, unsigned seed = 1)
    {
        FmsAudioWriter w(noise, seed);
        for (const auto& t : telegrams) {
            w.Silence(0.1);
            w.Telegram(t);
        }
        w.Silence(0.1);
        return w.bytes_;
    }

    const std::string& Bytes() const { return bytes_; }

private:
    void Sample(double value, bool noisy)
    {
        if (noisy && noise_ > 0)
            value += std::normal_distribution<double>(0, noise_)(random_);
        const double scaled = std::round(value * 32767);
        const auto s = static_cast<std::int16_t>(scaled > 32767 ? 32767 : scaled < -32767 ? -32767 : scaled);
        const auto u = static_cast<std::uint16_t>(s);
        bytes_ += static_cast<char>(u & 0xff);
        bytes_ += static_cast<char>(u >> 8);
    }

    double noise_;
    std::mt19937 random_;
    double phase_ = 0;
    std::string bytes_;
};

} // namespace vorlux::test
