/*
 * Keeps the subcommand pointer through which Parsed and each command's options reach the parser.
 */
#include "cli/command.h"

namespace vorlux::cli {

Command::Command(CLI::App& app, const std::string& name, const std::string& description)
    : command_(app.add_subcommand(name, description))
{
    command_->group("Befehle");
}

} // namespace vorlux::cli
