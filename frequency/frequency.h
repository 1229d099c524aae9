// BOS channel number to upper-band and lower-band frequency texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorlux {

// 0 (no band chosen yet, treated as 4 m), 2 or 4.
using FrequencyBand = std::uint8_t;

struct FrequencyTexts {
    std::string upper; // UTF-8
    std::string lower; // UTF-8
};

// The texts for a channel text (code page 1252, as typed) in a band, with the
// given decimal separator (UTF-8). Throws the number error when the channel
// text is neither empty nor an integer.
FrequencyTexts ChannelToFrequency(FrequencyBand band, std::string_view channelText, std::string_view decimalSeparator);

// The decimal separator of the user's locale: on Windows the user's settings;
// elsewhere as the environment names it (LC_ALL, then LC_NUMERIC, then LANG).
std::string DecimalSeparatorFromEnvironment();

} // namespace vorlux
