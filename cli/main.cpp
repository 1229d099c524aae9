// fmsconv: converts FMS codes, code files and BOS channels on the command line.
// This file builds the parser from the commands, runs the one that was named
// and turns what went wrong into the exit status.
#include "cli/code_command.h"
#include "cli/commands.h"
#include "cli/convert_command.h"
#include "cli/freq_command.h"
#include "cli/lists_command.h"
#include "cli/live_command.h"
#include "cli/paths_command.h"
#include "cli/usage.h"
#include "common/error.h"
#include "common/platform_system.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <vector>

namespace {

using namespace vorlux::cli;

int Run(std::vector<std::string> args)
{
    const std::string program = args.empty() ? std::string() : args.front();
    CLI::App app{"fmsconv – FMS-Codes in BOS-Rufnamen umsetzen (Vorlux File Converter NRW)", "fmsconv"};
    // Set before the commands are added: they take both over.
    app.formatter(std::make_shared<GermanFormatter>());
    app.failure_message([](const CLI::App* parsed, const CLI::Error& e) { return UsageText(UsageErrorText(*parsed, e)); });
    app.set_help_flag("-h,--help", "diese Hilfe anzeigen");
    app.require_subcommand(0, 1);
    bool version = false;
    app.add_flag("--version", version, "Version anzeigen");

    // In the order the help lists them.
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(std::make_unique<CodeCommand>(app));
    commands.push_back(std::make_unique<ConvertCommand>(app));
    commands.push_back(std::make_unique<LiveCommand>(app));
    commands.push_back(std::make_unique<FreqCommand>(app));
    commands.push_back(std::make_unique<PathsCommand>(app));
    commands.push_back(std::make_unique<ListsCommand>(app));
    app.footer(HelpFooter());

    if (const std::string quote = StrayQuoteText(args); !quote.empty()) {
        std::cerr << UsageText(quote);
        return kUsage;
    }
    // CLI11 takes the arguments in reverse order, without the program name.
    std::vector<std::string> reversed(args.rbegin(), args.rend() - (args.empty() ? 0 : 1));
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // The German text through the failure message set above.
        app.exit(e);
        return kUsage;
    }

    if (version) {
        std::cout << "fmsconv 2.0 (Vorlux File Converter NRW)\n";
        return kOk;
    }
    for (const auto& command : commands) {
        if (!command->Parsed())
            continue;
        try {
            return command->Run(program);
        } catch (const UsageFault& e) {
            std::cerr << UsageText(e.what());
            return kUsage;
        } catch (const vorlux::Error& e) {
            ReportError(e);
            return kFailed;
        }
    }
    std::cerr << UsageLines();
    return kUsage;
}

} // namespace

int main(int argc, char** argv)
{
    vorlux::PrepareStandardStreams();
    // Whatever escapes the commands ends the program with a German message
    // and the failure status, never with an abort.
    try {
        return Run(vorlux::ProgramArguments(argc, argv));
    } catch (const vorlux::Error& e) {
        ReportError(e);
    } catch (const std::bad_alloc&) {
        ReportError("Zu wenig Arbeitsspeicher");
    } catch (const std::exception& e) {
        ReportError(std::string("Unerwarteter Fehler: ") + e.what());
    } catch (...) {
        ReportError("Unerwarteter Fehler");
    }
    return kFailed;
}
