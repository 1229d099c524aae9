// fmsconv convert: a code file converted, printed side by side, written as the
// merged code file or as the description table for BOSWatch.
#pragma once

#include "cli/command.h"
#include "cli/conversion_options.h"

#include <string>

namespace vorlux::cli {

class ConvertCommand : public Command {
public:
    explicit ConvertCommand(CLI::App& app);
    int Run(const std::string& program) const override;

private:
    CommonArgs args_;
    std::string file_;
    std::string output_;
    std::string format_ = "pairs";
};

// What fmsconv convert writes: the lists side by side (or with an output file
// the merged code file), or the description table for BOSWatch.
enum class ConvertFormat { Pairs, Boswatch };

// `output` empty: the result goes to stdout.
int RunConvert(const std::string& dataDir, const ConversionOptions& options, const std::string& file,
               const std::string& output, ConvertFormat format = ConvertFormat::Pairs);

} // namespace vorlux::cli
