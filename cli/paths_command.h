// fmsconv paths: the data folder used without --data, and where it comes from.
#pragma once

#include "cli/command.h"

namespace vorlux::cli {

class PathsCommand : public Command {
public:
    explicit PathsCommand(CLI::App& app);
    int Run(const std::string& program) const override;
};

} // namespace vorlux::cli
