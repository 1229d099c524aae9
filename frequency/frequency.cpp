#include "frequency/frequency.h"

#include "common/intconv.h"
#include "common/platform_system.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <utility>

namespace vorlux {

namespace {

const char* const kPrompt = "Bitte Kanal eingeben!";
const char* const kInvalid = "Kein gültiger BOS-Kanal!";

// General format with at most 15 significant digits, trailing zeros dropped,
// the point replaced by `separator`. std::to_chars does not look at the C
// library's locale, which the window toolkit sets from the environment.
std::string NumberText(double value, std::string_view separator)
{
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, 15);
    std::string text(buf.data(), res.ptr);
    const auto dot = text.find('.');
    if (dot != std::string::npos)
        text.replace(dot, 1, separator);
    return text;
}

// The 2 m texts show three decimals: one decimal gets "00", two get "0"; a
// whole number stays without separator.
std::string FilledNumberText(double value, std::string_view separator)
{
    std::string text = NumberText(value, ".");
    const auto dot = text.find('.');
    if (dot != std::string::npos) {
        const size_t decimals = text.size() - dot - 1;
        if (decimals == 1)
            text += "00";
        else if (decimals == 2)
            text += "0";
        text.replace(dot, 1, separator);
    }
    return text;
}

} // namespace

std::optional<ChannelFrequencies> FrequenciesOfChannel(FrequencyBand band, int n, std::string_view separator)
{
    ChannelFrequencies c;
    c.channel = n;
    if (band != 2) {
        if (n < 347 || n > 510)
            return std::nullopt;
        const double f = 84.015 + (n - 347) * 0.02;
        // The lower band of channels 376-396 lies on the 75 MHz marker beacons;
        // channel 510 has no upper band.
        if (n != 510)
            c.upper = NumberText(f, separator);
        if (n < 376 || n > 396)
            c.lower = NumberText(f - 9.8, separator);
        return c;
    }

    double f;
    if (n >= 1 && n <= 92)
        f = 172.16 + (n - 1) * 0.02;
    else if (n >= 101 && n <= 125)
        f = 169.81 + (n - 101) * 0.02;
    else
        return std::nullopt;
    c.upper = FilledNumberText(f, separator);
    c.lower = FilledNumberText(f - 4.6, separator);
    return c;
}

std::vector<ChannelFrequencies> ChannelPlan(FrequencyBand band, std::string_view separator)
{
    std::vector<ChannelFrequencies> plan;
    const int last = band == 2 ? 125 : 510;
    for (int n = 1; n <= last; ++n)
        if (auto c = FrequenciesOfChannel(band, n, separator))
            plan.push_back(std::move(*c));
    return plan;
}

FrequencyTexts ChannelToFrequency(FrequencyBand band, std::string_view channelText, std::string_view separator)
{
    FrequencyTexts t{kPrompt, ""};
    const int n = channelText.empty() ? 0 : StrToInt(channelText);

    // The 4 m band leaves the prompt standing for zero and negative numbers,
    // the 2 m band only for zero.
    if (n == 0 || (band != 2 && n < 0))
        return t;
    const auto c = FrequenciesOfChannel(band, n, separator);
    if (!c)
        return {kInvalid, band == 2 ? "Gültig: Kanal 01-92; 101-125." : "Gültig: Kanal 347-510."};
    t.upper = c->upper.empty() ? "(Kein Oberband!)" : "Oberband:  " + c->upper + " MHz";
    t.lower = c->lower.empty() ? "(Kein Unterband!)" : "Unterband: " + c->lower + " MHz";
    t.frequencies = true;
    return t;
}

std::string DecimalSeparatorFromEnvironment()
{
    if (auto sep = UserDecimalSeparator())
        return *sep;
    const char* name = nullptr;
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) {
            name = v;
            break;
        }
    }
    if (!name)
        return ".";
    const std::string locale(name);
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0)
        return ".";
    // Ask the system when the locale is installed.
    if (auto sep = LocaleDecimalSeparator(name))
        return *sep;
    // Otherwise go by the language: these write the decimal comma.
    static const char* const commaLanguages[] = {"de", "fr", "it", "es", "nl", "pt", "da", "sv", "nb", "nn", "no",
                                                 "fi", "pl", "cs", "sk", "hu", "ru", "uk", "tr", "el", "ro", "bg",
                                                 "hr", "sl", "sr", "lt", "lv", "et", "ca", "is", "id", "vi", "lb"};
    const std::string lang = locale.substr(0, locale.find_first_of("_.@"));
    for (const char* c : commaLanguages)
        if (lang == c)
            return ",";
    return ".";
}

} // namespace vorlux
