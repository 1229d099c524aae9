// fmsconv lists: the reference lists checked, repaired, shown as CSV and read
// back from CSV. The command line's setup and running live here; main.cpp
// only adds the command and hands it the data folder.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <string>

namespace vorlux::cli {

class ListsCommand {
public:
    // Adds "lists" with check, repair, show and import to `app`.
    explicit ListsCommand(CLI::App& app);

    bool Parsed() const;

    // Runs the command that was given. `dataDirOf` gives the data folder for
    // the value of --data (empty when it was not given).
    int Run(const std::function<std::string(const std::string&)>& dataDirOf) const;

private:
    int RunCheck(const std::string& dataDir) const;
    int RunRepair(const std::string& dataDir) const;
    int RunShow(const std::string& dataDir) const;
    int RunImport(const std::string& dataDir) const;

    CLI::App* lists_ = nullptr;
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
