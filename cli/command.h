// The shape every fmsconv command has: it adds itself and its options to the
// parser, tells whether the call named it, and runs.
#pragma once

#include <CLI/CLI.hpp>

#include <stdexcept>
#include <string>

namespace vorlux::cli {

class Command {
public:
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // True when the call named this command.
    bool Parsed() const { return command_->parsed(); }

    // Runs the command once the arguments are parsed; returns the exit status.
    // `program` is the program's own path as it was started (argv[0]). An
    // Error it throws is told as the command line tells every error, a
    // UsageFault as a usage error.
    virtual int Run(const std::string& program) const = 0;

protected:
    // Adds the command `name` to `app`, listed under "Befehle".
    Command(CLI::App& app, const std::string& name, const std::string& description);

    CLI::App* command_ = nullptr;
};

// A call that the parser accepted but that the command cannot run as given
// ("KANAL fehlt"): told like the parser's own usage errors, with the usage
// lines, and ending with the usage status.
class UsageFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace vorlux::cli
