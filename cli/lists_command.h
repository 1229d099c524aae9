// fmsconv lists: the reference lists checked, repaired, shown as CSV and read
// back from CSV.
#pragma once

#include "cli/command.h"

#include <string>

namespace vorlux::cli {

class ListsCommand : public Command {
public:
    // Adds "lists" with check, repair, show and import to `app`.
    explicit ListsCommand(CLI::App& app);

    // Runs the command of "lists" that was given.
    int Run(const std::string& program) const override;

private:
    int RunCheck(const std::string& dataDir) const;
    int RunRepair(const std::string& dataDir) const;
    int RunShow(const std::string& dataDir) const;
    int RunImport(const std::string& dataDir) const;

    CLI::App* check_ = nullptr;
    CLI::App* repair_ = nullptr;
    CLI::App* show_ = nullptr;
    CLI::App* import_ = nullptr;
    std::string dataDir_;
    bool dryRun_ = false;
    std::string table_;
    std::string file_;
};

} // namespace vorlux::cli
