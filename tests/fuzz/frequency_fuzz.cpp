// The channel-to-frequency calculation on any band byte, separator and channel text.
//
// Input: the band byte, then a length byte (0 to 3 used) and that many
// separator bytes, then the channel text.
#include "common/error.h"
#include "common/intconv.h"
#include "frequency/frequency.h"
#include "fuzz_support.h"

#include <algorithm>
#include <string>

// Splits the input into a band byte, up to three separator bytes and the channel text, then checks
// ChannelToFrequency against an expectation built from TryStrToInt's reading of the channel:
// unreadable text must throw, and each readable number must give the prompt, the range message or
// two band lines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const vorlux::FrequencyBand band = data[0];
    // Only the low two bits count, capped by the bytes left: data[1] = 7 with size 3 gives min(3,
    // 1) = 1.
    const size_t sepLen = std::min<size_t>(data[1] & 3, size - 2);
    const std::string separator(vorlux::fuzz::AsText(data + 2, sepLen));
    const std::string_view channel = vorlux::fuzz::AsText(data + 2 + sepLen, size - 2 - sepLen);

    const auto number = vorlux::TryStrToInt(channel);
    // Empty channel text counts as readable and as channel 0, so it must prompt rather than throw.
    const bool reads = channel.empty() || number.has_value();
    const int n = channel.empty() ? 0 : number.value_or(0);
    try {
        const auto t = vorlux::ChannelToFrequency(band, channel, separator);
        FUZZ_CHECK(reads);
        const bool twoMetre = band == 2;
        const bool valid = twoMetre ? ((n >= 1 && n <= 92) || (n >= 101 && n <= 125)) : (n >= 347 && n <= 510);
        // Outside band 2 a negative channel also prompts; in band 2, -5 gets the range message.
        const bool prompt = twoMetre ? n == 0 : n <= 0;
        if (prompt) {
            FUZZ_CHECK(t.upper == "Bitte Kanal eingeben!" && t.lower.empty());
        } else if (!valid) {
            FUZZ_CHECK(t.upper == "Kein gültiger BOS-Kanal!");
            FUZZ_CHECK(t.lower == (twoMetre ? "Gültig: Kanal 01-92; 101-125." : "Gültig: Kanal 347-510."));
        } else {
            const bool noUpper = !twoMetre && n == 510;
            // Channel 380 outside band 2 has an upper band but no lower one.
            const bool noLower = !twoMetre && n >= 376 && n <= 396;
            FUZZ_CHECK(noUpper ? t.upper == "(Kein Oberband!)"
                               : t.upper.rfind("Oberband:  ", 0) == 0 && t.upper.size() > 15
                                     && t.upper.compare(t.upper.size() - 4, 4, " MHz") == 0);
            FUZZ_CHECK(noLower ? t.lower == "(Kein Unterband!)"
                               : t.lower.rfind("Unterband: ", 0) == 0 && t.lower.size() > 15
                                     && t.lower.compare(t.lower.size() - 4, 4, " MHz") == 0);
        }
    } catch (const vorlux::Error&) {
        FUZZ_CHECK(!reads);
    }
    return 0;
}
