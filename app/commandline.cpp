/*
 * Turns the window program's argument list into one action with at most one file to open, and
 * gives the texts shown for help, version and a usage error. The parse stops at the first argument
 * that settles the outcome, so anything after --help, --version, an unknown option or a second
 * file is never looked at.
 */
#include "app/commandline.h"

#include "common/error.h"

#include <string_view>

namespace vorlux::gui {

WindowCommandLine ParseWindowCommandLine(const std::vector<std::string>& args)
{
    WindowCommandLine result;
    // Set by the first "--"; from then on every argument, a dash-led one included, counts as a
    // file, so {prog, "--", "-a"} opens "-a".
    bool optionsEnded = false;
    int files = 0;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" fails the size test and is taken as a file name.
        if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
            if (arg == "--help" || arg == "-h")
                return {WindowCommandLine::Action::Help, {}, {}};
            if (arg == "--version")
                return {WindowCommandLine::Action::Version, {}, {}};
            return {WindowCommandLine::Action::Usage, {}, UnknownOptionText(arg)};
        }
        // The count goes up before the check, so {prog, "a", "b"} ends with a usage error at "b"
        // rather than opening either file.
        if (++files > 1)
            return {WindowCommandLine::Action::Usage, {}, "nur eine Datei kann geöffnet werden"};
        result.file = std::string(arg);
    }
    return result;
}

std::string WindowUsageText()
{
    return "Aufruf: vorlux-file-converter [DATEI]\n"
           "        vorlux-file-converter --help | --version\n";
}

std::string WindowHelpText()
{
    // Embeds the usage text, so a change to it shows in both; the paragraph on the data folder is
    // chosen at compile time by platform.
    return "Vorlux File Converter NRW – setzt die FMS-Codes einer Vorlux-Codedatei (.bos)\n"
           "in BOS-Rufnamen um.\n"
           "\n" +
           WindowUsageText() +
           "\n"
           "  DATEI        diese Codedatei nach dem Start öffnen, wie mit \"Öffnen\"\n"
           "  --help, -h   diesen Text anzeigen\n"
           "  --version    die Version anzeigen\n"
           "\n"
#ifdef _WIN32
           "Datenordner: data\\ im aktuellen Ordner, wenn er die Referenzlisten enthält.\n"
           "Sonst arbeitet das Programm im Benutzerordner %LOCALAPPDATA%\\vorlux-file-converter;\n"
           "dessen data\\ wird beim ersten Start mit den Beispiellisten aus dem data\\ neben\n"
           "dem Programm gefüllt und danach nie überschrieben.\n";
#else
           "Datenordner: data/ im aktuellen Ordner, wenn er die Referenzlisten enthält\n"
           "(beim nicht installierten Programm immer). Sonst arbeitet das installierte\n"
           "Programm im Benutzerordner $XDG_DATA_HOME/vorlux-file-converter\n"
           "(Vorgabe: ~/.local/share/vorlux-file-converter); dessen data/ wird beim ersten\n"
           "Start mit den mitgelieferten Beispiellisten gefüllt und danach nie\n"
           "überschrieben. Siehe vorlux-file-converter(1).\n";
#endif
}

std::string WindowVersionText()
{
    return "vorlux-file-converter 2.0 (Vorlux File Converter NRW V2.0 Beta)\n";
}

} // namespace vorlux::gui
