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
// for CLI11's own type names), in lines of at most kHelpWidth characters.
class GermanFormatter : public CLI::Formatter {
public:
    GermanFormatter();
    std::string make_group(std::string group, bool isPositional, std::vector<const CLI::Option*> opts) const override;
    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override;
};

// The longest line of the help and the usage: a console 80 characters wide
// shows it without breaking it again, wherever the output goes.
inline constexpr size_t kHelpWidth = 79;

// `text` with every line longer than kHelpWidth characters (not bytes)
// broken at blanks. The lines it continues on are indented as far as the
// text of an option's or a command's description, or else as the line
// itself; a word longer than the width stands on a line of its own.
std::string WrapHelpLines(const std::string& text);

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

// On Windows, the message about an argument that holds a double quote (empty
// when none does; always empty elsewhere). Windows' own quoting takes a
// backslash right before a closing quote as a quote that belongs to the
// argument: "C:\Ordner\" arrives as C:\Ordner" with the rest of the line
// joined to it. No file name holds a double quote there.
std::string StrayQuoteText(const std::vector<std::string>& args);

// The end of fmsconv's help: where the data folder is, how the output is
// written, the exit statuses; each system with its own folder names.
std::string HelpFooter();

} // namespace vorlux::cli
