// BOS channel number to upper-band and lower-band frequency texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlux {

// 0 (no band chosen yet, treated as 4 m), 2 or 4.
using FrequencyBand = std::uint8_t;

struct FrequencyTexts {
    std::string upper; // UTF-8
    std::string lower; // UTF-8
    // The texts show the channel's frequencies; not for the prompt and the
    // validity texts.
    bool frequencies = false;
};

// The texts for a channel text (code page 1252, as typed) in a band, with the
// given decimal separator (UTF-8). Throws the number error when the channel
// text is neither empty nor an integer.
FrequencyTexts ChannelToFrequency(FrequencyBand band, std::string_view channelText, std::string_view decimalSeparator);

// The frequencies of a valid channel as the calculator's number texts (the
// 2 m band's filled to three decimals), without "MHz"; a band the channel
// does not have gives an empty text.
struct ChannelFrequencies {
    int channel = 0;
    std::string upper; // UTF-8
    std::string lower; // UTF-8
};

// The frequencies of channel `n` in a band; nothing when the channel is not
// valid in that band.
std::optional<ChannelFrequencies> FrequenciesOfChannel(FrequencyBand band, int n, std::string_view decimalSeparator);

// Every valid channel of a band in ascending order.
std::vector<ChannelFrequencies> ChannelPlan(FrequencyBand band, std::string_view decimalSeparator);

// The decimal separator of the user's locale: on Windows the user's settings;
// elsewhere as the environment names it (LC_ALL, then LC_NUMERIC, then LANG).
std::string DecimalSeparatorFromEnvironment();

} // namespace vorlux
