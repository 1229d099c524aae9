// fmsconv live: FMS telegrams from multimon-ng shown with call name and status.
#pragma once

#include "cli/command.h"
#include "cli/conversion_options.h"
#include "live/session.h"

#include <string>

namespace vorlux::cli {

class LiveCommand : public Command {
public:
    explicit LiveCommand(CLI::App& app);
    int Run(const std::string& program) const override;

private:
    CommonArgs args_;
    std::string file_;
    std::string format_ = "text";
    double repeatWindow_ = 5;
    std::string land_ = "9";
    bool acceptRepaired_ = false;
    bool bom_ = false;
    bool noBom_ = false;
    bool wide_ = false;
};

// Reads decoder output from `file` (standard input when it is empty or "-")
// to its end and writes a line per telegram as it arrives.
int RunLive(const LiveOptions& options, const std::string& file);

} // namespace vorlux::cli
