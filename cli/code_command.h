// fmsconv code: the call name of each code given.
#pragma once

#include "cli/command.h"
#include "cli/conversion_options.h"

#include <string>
#include <vector>

namespace vorlux::cli {

class CodeCommand : public Command {
public:
    explicit CodeCommand(CLI::App& app);
    int Run(const std::string& program) const override;

private:
    CommonArgs args_;
    std::vector<std::string> codes_;
};

// The call name of each code (code page 1252), one line each. A code of
// another shape and a code that fails to convert are told on stderr with the
// code; the others are still converted, and the status is then kFailed.
int RunCode(const std::string& dataDir, const ConversionOptions& options, const std::vector<std::string>& codes);

} // namespace vorlux::cli
