/*
 * Registers the freq command and prints channel frequencies. Run requires exactly one of KANAL or
 * --table and dispatches to RunFreq for one channel or RunFreqTable for a whole table. The option
 * pointers kept by the constructor let Run tell an option given on the command line from its
 * default value. The decimal separator comes from --decimal, else from the environment.
 */
#include "cli/freq_command.h"

#include "cli/commands.h"
#include "cli/usage.h"
#include "common/cp1252.h"
#include "common/error.h"
#include "common/platform_system.h"
#include "frequency/frequency.h"

#include <iostream>

namespace vorlux::cli {

FreqCommand::FreqCommand(CLI::App& app) : Command(app, "freq", "Frequenzen eines BOS-Kanals")
{
    bandOption_ = command_->add_option("--band", band_, "Band: 2 oder 4 (Meter)")
                      ->type_name("2|4")
                      ->check(OneOf({"2", "4"}));
    decimalOption_ = command_->add_option("--decimal", decimal_, "Dezimaltrennzeichen")->type_name("SEP");
    command_->add_flag("--table", table_, "alle Kanäle des Bandes als Tabelle (ohne --band: 4 m und 2 m)");
    channelOption_ = command_->add_option("KANAL", channel_, "Kanalnummer")->type_name("");
}

int FreqCommand::Run(const std::string&) const
{
    const bool channelGiven = channelOption_->count() > 0;
    if (table_ && channelGiven)
        throw UsageFault("--table zeigt alle Kanäle: kein KANAL dazu angeben");
    if (!table_ && !channelGiven)
        throw UsageFault("KANAL fehlt");
    const std::string sep = decimalOption_->count() > 0 ? decimal_ : DecimalSeparatorFromEnvironment();
    if (table_)
        return RunFreqTable(bandOption_->count() > 0 ? band_ : 0, sep);
    // The channel text arrives as UTF-8 and is converted to code page 1252 before the lookup.
    return RunFreq(band_, sep, Utf8ToCp1252(channel_));
}

int RunFreq(int band, const std::string& decimalSeparator, const std::string& channel)
{
    try {
        const auto t = ChannelToFrequency(static_cast<FrequencyBand>(band), channel, decimalSeparator);
        // The prompt and the validity texts tell a wrong channel, not a result.
        if (!t.frequencies) {
            // The two texts are joined with a space only when the lower one is not empty.
            ReportError(t.lower.empty() ? t.upper : t.upper + " " + t.lower);
            return kFailed;
        }
        std::cout << t.upper << "\n" << t.lower << "\n";
    } catch (const Error& e) {
        ReportError(e);
        return kFailed;
    }
    return FinishOutput();
}

int RunFreqTable(int band, const std::string& decimalSeparator)
{
    const auto printBand = [&](FrequencyBand b) {
        // Each band prints its own header row, so with both bands the output is two
        // semicolon-separated tables.
        std::cout << "Kanal;Oberband;Unterband\n";
        for (const auto& c : ChannelPlan(b, decimalSeparator))
            std::cout << c.channel << ';' << c.upper << ';' << c.lower << '\n';
    };
    if (band == 0) {
        printBand(4);
        std::cout << '\n';
        printBand(2);
    } else {
        printBand(static_cast<FrequencyBand>(band));
    }
    return FinishOutput();
}

} // namespace vorlux::cli
