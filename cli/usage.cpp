#include "cli/usage.h"

#include "common/error.h"
#include "common/platform_file.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string_view>
#include <vector>

namespace vorlux::cli {

namespace {

std::string Joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty())
            text += separator;
        text += part;
    }
    return text;
}

// The app and the subcommands the parse reached.
std::vector<const CLI::App*> ReachedApps(const CLI::App& app)
{
    std::vector<const CLI::App*> apps = {&app};
    for (size_t i = 0; i < apps.size(); ++i)
        for (const CLI::App* sub : apps[i]->get_subcommands({}))
            if (sub->parsed())
                apps.push_back(sub);
    return apps;
}

// The option of a reached app whose name the error names: CLI11 puts the
// option's name in front of the reason ("--org: ...") or, for a value it
// could not convert, after "convert: " ("... --band = x").
const CLI::Option* OptionOf(const CLI::App& app, std::string_view what)
{
    for (const CLI::App* a : ReachedApps(app))
        for (const CLI::Option* opt : a->get_options()) {
            const std::string name = opt->get_name();
            if (what.substr(0, name.size() + 1) == name + ":" || what.find(" " + name + " = ") != std::string_view::npos)
                return opt;
        }
    return nullptr;
}

// The name of an option as the help shows it first: "--org", or "DATEI" for
// an argument.
std::string ShownName(const CLI::Option& opt)
{
    return opt.get_name(false, false);
}

// The forms of a call, one per line as in the help.
const char* const kUsageForms[] = {
    "fmsconv code [OPTIONEN] CODE...",
    "fmsconv convert [OPTIONEN] DATEI [--format pairs|boswatch] [-o AUSGABE]",
    "fmsconv live [OPTIONEN] [DATEI] [--format text|csv|jsonl] [--repeat-window SEKUNDEN] [--land ZIFFER] "
    "[--accept-repaired] [--bom|--no-bom]",
    "fmsconv freq [--band 2|4] [--decimal SEP] KANAL",
    "fmsconv freq --table [--band 2|4] [--decimal SEP]",
    "fmsconv lists check|repair [--dry-run]",
    "fmsconv lists show orte|pol|org|kfz",
    "fmsconv lists import orte|pol|org|kfz DATEI",
    "fmsconv paths",
    "fmsconv --help | --version",
};

} // namespace

GermanFormatter::GermanFormatter()
{
    label("Usage", "Aufruf");
    label("OPTIONS", "OPTIONEN");
    label("SUBCOMMAND", "BEFEHL");
    label("SUBCOMMANDS", "BEFEHLE");
    label("Positionals", "Argumente");
    label("Options", "Optionen");
    label("REQUIRED", "erforderlich");
    // CLI11's own type names, for options that name no type of their own.
    label("TEXT", "WERT");
    label("INT", "ZAHL");
    label("UINT", "ZAHL");
    label("FLOAT", "ZAHL");
}

std::string GermanFormatter::make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const
{
    return WrapHelpLines(CLI::Formatter::make_help(app, std::move(name), mode));
}

std::string GermanFormatter::make_group(std::string group, bool isPositional,
                                        std::vector<const CLI::Option*> opts) const
{
    // The option groups keep CLI11's own name "Options"; the heading is German.
    return CLI::Formatter::make_group(get_label(group), isPositional, std::move(opts));
}

CLI::Validator OneOf(std::vector<std::string> values)
{
    return CLI::Validator(
        [values](std::string& value) -> std::string {
            for (const auto& v : values)
                if (v == value)
                    return {};
            return "\"" + value + "\" ist nicht möglich, erlaubt: " + Joined(values, ", ");
        },
        "");
}

CLI::Validator NotNegativeNumber()
{
    return CLI::Validator(
        [](std::string& value) -> std::string {
            std::string text = value;
            if (const size_t comma = text.find(','); comma != std::string::npos && text.find('.') == std::string::npos)
                text[comma] = '.';
            double number = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, number);
            if (error == std::errc() && stop == end && std::isfinite(number) && number >= 0) {
                value = text;
                return {};
            }
            return "\"" + value + "\" ist keine Zahl ab 0";
        },
        "");
}

std::string UsageErrorText(const CLI::App& app, const CLI::Error& error)
{
    const std::string_view what = error.what();
    // By the error's type: its name is not always the type's (an error about
    // extra arguments carries the command's name).
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        std::vector<std::string> extras;
        for (const CLI::App* a : ReachedApps(app))
            for (const auto& arg : a->remaining(false))
                extras.push_back(arg);
        // An option no command knows is named as such, as the window program
        // names it; a negative number ("-5") is no option.
        for (const std::string& arg : extras)
            if (arg.size() > 1 && arg[0] == '-' && !std::isdigit(static_cast<unsigned char>(arg[1])))
                return UnknownOptionText(arg);
        if (extras.size() == 1)
            return "unerwartetes Argument: " + extras.front();
        if (!extras.empty())
            return "unerwartete Argumente: " + Joined(extras, " ");
        return "unerwartete Argumente";
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error)) {
        // A command that needs a command of its own ("fmsconv lists").
        for (const CLI::App* a : ReachedApps(app)) {
            if (a->get_require_subcommand_min() == 0)
                continue;
            std::vector<std::string> names;
            bool given = false;
            for (const CLI::App* sub : a->get_subcommands({})) {
                names.push_back(sub->get_name());
                given = given || sub->parsed();
            }
            if (!given && !names.empty()) {
                const std::string last = names.back();
                names.pop_back();
                return "Befehl fehlt: " + Joined(names, ", ") + " oder " + last;
            }
        }
        for (const CLI::App* a : ReachedApps(app))
            for (const CLI::Option* opt : a->get_options())
                if (opt->get_required() && opt->count() == 0)
                    return ShownName(*opt) + " fehlt";
        return "Angabe fehlt";
    }
    // Our own value checks word their messages in German: "--org: ..." as
    // CLI11 puts them together.
    if (dynamic_cast<const CLI::ValidationError*>(&error))
        return std::string(what);
    const CLI::Option* opt = OptionOf(app, what);
    const std::string name = opt ? ShownName(*opt) : std::string("Option");
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        if (opt && opt->get_expected_max() == 0)
            return name + " nimmt keinen Wert";
        // Given again: the values of both are there, more than the option takes.
        if (opt && opt->get_expected_max() > 0 && opt->count() > static_cast<size_t>(opt->get_expected_max()))
            return name + " darf nur einmal angegeben werden";
        return name + " braucht einen Wert";
    }
    if (dynamic_cast<const CLI::ConversionError*>(&error))
        return name + ": ungültiger Wert";
    return "Aufruf nicht verstanden";
}

namespace {

// Characters of a UTF-8 text: its bytes that start one.
size_t CharCount(std::string_view text)
{
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Where the words of a line to be broken start: after a description's gap
// beside an option or command ("  --org WERT   Organisations…", two or more
// blanks after the name), else after the line's own indent. The lines it
// goes on in are indented as far.
size_t WordsStart(std::string_view line)
{
    const size_t indent = std::min(line.find_first_not_of(' '), line.size());
    if (indent != 2)
        return indent;
    const size_t gap = line.find("  ", indent);
    if (gap == std::string_view::npos)
        return indent;
    return std::min(line.find_first_not_of(' ', gap), line.size());
}

// One line broken into lines of at most kHelpWidth characters. A line it
// goes on in never starts with "-", which would read as an option.
std::string WrapLine(std::string_view line)
{
    if (CharCount(line) <= kHelpWidth)
        return std::string(line);
    const size_t start = WordsStart(line);
    const size_t indent = CharCount(line.substr(0, start));
    std::vector<std::vector<std::string>> rows(1);
    size_t width = indent;
    std::istringstream words{std::string(line.substr(start))};
    for (std::string word; words >> word;) {
        std::vector<std::string>& row = rows.back();
        const size_t length = CharCount(word);
        if (!row.empty() && width + 1 + length > kHelpWidth) {
            std::vector<std::string> next;
            if (word.front() == '-' && row.size() > 1) {
                next.push_back(row.back());
                row.pop_back();
            }
            rows.push_back(std::move(next));
            width = indent;
            for (const auto& carried : rows.back())
                width += CharCount(carried) + 1;
        }
        width += (rows.back().empty() ? 0 : 1) + length;
        rows.back().push_back(std::move(word));
    }
    std::string text;
    for (size_t i = 0; i < rows.size(); ++i) {
        text += i == 0 ? std::string(line.substr(0, start)) : "\n" + std::string(indent, ' ');
        for (size_t w = 0; w < rows[i].size(); ++w)
            text += (w == 0 ? "" : " ") + rows[i][w];
    }
    return text;
}

} // namespace

std::string WrapHelpLines(const std::string& text)
{
    std::string wrapped;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const bool ended = end != std::string::npos;
        if (!ended)
            end = text.size();
        wrapped += WrapLine(std::string_view(text).substr(start, end - start));
        if (ended)
            wrapped += '\n';
        start = end + 1;
    }
    return wrapped;
}

// "Aufruf: " and the forms below each other, in lines of at most kHelpWidth
// characters: a longer form goes on, further indented, in the next line.
std::string UsageLines()
{
    constexpr size_t kWidth = kHelpWidth;
    const std::string indent(8, ' ');
    std::string text;
    for (const char* form : kUsageForms) {
        std::string line = text.empty() ? "Aufruf: " : indent;
        bool first = true;
        std::istringstream words(form);
        for (std::string word; words >> word; first = false) {
            if (!first && line.size() + 1 + word.size() > kWidth) {
                text += line + "\n";
                line = indent + "    " + word;
            } else {
                line += (first ? "" : " ") + word;
            }
        }
        text += line + "\n";
    }
    return text;
}

std::string UsageText(const std::string& message)
{
    return "fmsconv: " + message + "\n" + UsageLines();
}

std::string StrayQuoteText(const std::vector<std::string>& args)
{
    if constexpr (!kWindowsFiles)
        return {};
    // (The first argument is the program.)
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const size_t quote = arg.find('"');
        if (quote == std::string::npos)
            continue;
        std::string text = "Anführungszeichen im Argument: " + arg
                           + "\nUnter Windows hebt ein \\ direkt vor dem schließenden \" (wie in \"C:\\Ordner\\\")\n"
                             "das Anführungszeichen auf; der Rest der Zeile hängt dann am selben Argument.";
        if (quote > 0)
            text += "\nOhne \\ vor dem schließenden \" angeben: \"" + arg.substr(0, quote) + "\"";
        return text;
    }
    return {};
}

std::string HelpFooter()
{
    // Lines of at most 79 characters: a console 80 characters wide does not
    // break them again.
    if constexpr (kWindowsFiles)
        return "Datenordner ohne --data: data\\ im aktuellen Ordner, wenn es die\n"
               "Referenzlisten enthält, sonst data\\ im Ordner von fmsconv.exe, wenn es sie\n"
               "enthält (die Zip-Datei). Sonst nimmt das installierte fmsconv den\n"
               "Benutzerordner %LOCALAPPDATA%\\vorlux-file-converter\\data\\\n"
               "(meist C:\\Users\\NAME\\AppData\\Local\\vorlux-file-converter\\data\\),\n"
               "beim ersten Aufruf mit den mitgelieferten Beispiellisten gefüllt.\n"
               "\"fmsconv paths\" zeigt den Ordner.\n"
               "Ausgabe: in der Konsole als Unicode-Text, richtig in jeder Codepage (die\n"
               "Codepage der Konsole bleibt, wie sie ist); in eine Datei oder Pipe\n"
               "umgeleitet als UTF-8.\n"
               "Rückgabewert: 0 Erfolg, 1 Fehler, 2 Aufruffehler.";
    else
        return "Datenordner ohne --data: data/ im aktuellen Ordner, wenn es die\n"
               "Referenzlisten enthält, sonst data/ im Ordner des Programms, wenn es sie\n"
               "enthält. Sonst nimmt das installierte fmsconv den Benutzerordner\n"
               "$XDG_DATA_HOME/vorlux-file-converter/data/\n"
               "(Vorgabe: ~/.local/share/vorlux-file-converter/data/), beim ersten Aufruf\n"
               "mit den mitgelieferten Beispiellisten gefüllt. \"fmsconv paths\" zeigt den\n"
               "Ordner. Ausgabe in UTF-8.\n"
               "Rückgabewert: 0 Erfolg, 1 Fehler, 2 Aufruffehler.";
}

} // namespace vorlux::cli
