// The German face of fmsconv's command line: the help text through CLI11's
// formatter with German labels, the forms of a call and the end of the help,
// value checks with German messages, and the German text of every usage error.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace vorlux::cli {

// CLI11's help layout with German headings and markers ("Aufruf:",
// "Optionen:", "Argumente:", "Befehle:", "erforderlich", "WERT" and "ZAHL"
// for CLI11's own type names).
class GermanFormatter : public CLI::Formatter {
public:
    GermanFormatter();
    std::string make_group(std::string group, bool isPositional, std::vector<const CLI::Option*> opts) const override;
};

// Accepts exactly one of `values`; otherwise the message names the value given
// and the allowed ones. No description of its own: the option's type name
// shows the choices.
CLI::Validator OneOf(std::vector<std::string> values);

// Accepts a decimal number of at least 0 (such as "5", "0.5" or, with the
// German decimal comma, "0,5", which it hands on as "0.5"); otherwise the
// message names the value given. Add it with transform().
CLI::Validator NotNegativeNumber();

// The German text of a usage error CLI11 raised while parsing `app`: what is
// missing, unexpected or wrong, built from the error's kind, the option it
// concerns and the parser's state (the arguments left over), not by rewording
// CLI11's English text.
std::string UsageErrorText(const CLI::App& app, const CLI::Error& error);

// "Aufruf: " and the forms of a call below each other, each line ended.
std::string UsageLines();

// A usage error as it is told: "fmsconv: " and `message`, then UsageLines().
std::string UsageText(const std::string& message);

// The end of fmsconv's help: where the data folder is, how the output is
// written, the exit statuses; each system with its own folder names.
std::string HelpFooter();

} // namespace vorlux::cli
