// fmsconv freq: the frequencies of a BOS channel, or the channel table of a band.
#pragma once

#include "cli/command.h"

#include <string>

namespace vorlux::cli {

class FreqCommand : public Command {
public:
    explicit FreqCommand(CLI::App& app);
    int Run(const std::string& program) const override;

private:
    int band_ = 4;
    std::string decimal_;
    std::string channel_;
    bool table_ = false;
    CLI::Option* bandOption_ = nullptr;
    CLI::Option* decimalOption_ = nullptr;
    CLI::Option* channelOption_ = nullptr;
};

// The upper and lower text of a channel; a channel without frequencies (the
// prompt or the validity texts) is a failure told on stderr.
int RunFreq(int band, const std::string& decimalSeparator, const std::string& channel);

// The channel table of a band (2 or 4), or of both (0: 4 m first, an empty
// line between).
int RunFreqTable(int band, const std::string& decimalSeparator);

} // namespace vorlux::cli
