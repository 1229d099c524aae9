// fmsconv: converts FMS codes, code files and BOS channels on the command line.
#include "cli/commands.h"
#include "cli/lists_command.h"
#include "cli/usage.h"
#include "common/cp1252.h"
#include "common/error.h"
#include "common/platform_file.h"
#include "common/platform_system.h"
#include "frequency/frequency.h"
#include "refdata/refdata.h"
#include "userdata/userdata.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <exception>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <sstream>

namespace {

using vorlux::ConversionOptions;
using vorlux::PoliceChoice;

struct CommonArgs {
    std::string dataDir;
    std::string org = "rufname";
    std::string police = "suppress-place";
    bool noPlace = false;
    bool noSonstFeuerwehr = false;
    bool noTwoDigit = false;
    bool keepNames = false;
};

// "data/", or "data\" on Windows: the folder as the system writes it.
std::string DataFolderName()
{
    return "data" + vorlux::DirSeparator();
}

// The conversion options; --keep-names only where a code file is written.
void AddConversionOptions(CLI::App* cmd, CommonArgs& a, bool writesCodeFile)
{
    cmd->add_option("--data", a.dataDir,
                    "Datenverzeichnis (Vorgabe: " + DataFolderName() +
                        " im aktuellen Ordner oder im Ordner des Programms, sonst beim installierten fmsconv "
                        "der Benutzerordner, siehe \"fmsconv paths\")")
        ->type_name("ORDNER");
    cmd->add_option("--org", a.org, "Organisationstabelle: Rufname, Kurzform, Langform oder keine")
        ->type_name("rufname|kurz|lang|none")
        ->check(vorlux::cli::OneOf({"rufname", "kurz", "lang", "none"}));
    cmd->add_option("--police", a.police,
                    "Polizeirufnamen: Ort unterdrücken, Ort anzeigen oder keine individuellen Rufnamen")
        ->type_name("suppress-place|with-place|none")
        ->check(vorlux::cli::OneOf({"suppress-place", "with-place", "none"}));
    cmd->add_flag("--no-place", a.noPlace, "Ort nicht anzeigen");
    cmd->add_flag("--no-sonst-feuerwehr", a.noSonstFeuerwehr, "Code D behält seine eigene Zeile");
    cmd->add_flag("--no-two-digit", a.noTwoDigit, "keine führenden Nullen");
    if (writesCodeFile)
        cmd->add_flag("--keep-names", a.keepNames,
                      "vorhandene Rufnamen in der konvertierten Codedatei behalten (nur mit -o und --format pairs)");
}

ConversionOptions ToOptions(const CommonArgs& a)
{
    ConversionOptions o;
    static const std::map<std::string, std::string> tables = {
        {"rufname", "rufname.fms"}, {"kurz", "hiorgk.fms"}, {"lang", "hiorgl.fms"}};
    if (a.org == "none")
        o.showOrganisation = false;
    else
        o.organisationTable = tables.at(a.org);
    if (a.police == "with-place")
        o.police = PoliceChoice::WithPlace;
    else if (a.police == "none")
        o.police = PoliceChoice::NoPolNames;
    o.showPlace = !a.noPlace;
    o.othersAsFireBrigade = !a.noSonstFeuerwehr;
    o.twoDigitNumbers = !a.noTwoDigit;
    o.overwriteExistingNames = !a.keepNames;
    return o;
}

// The folder whose data/ is used when --data is not given: the working folder
// or the program's folder when its data/ holds the reference lists, else
// (installed fmsconv) the per-user folder.
vorlux::WorkFolder DefaultWorkFolder(const char* argv0)
{
    std::error_code ec;
    return vorlux::ChooseWorkFolder(std::filesystem::current_path(ec), vorlux::ExecutableDir(argv0));
}

// The data directory of a command; a per-user folder is created and filled on
// its first use. fmsconv keeps its working folder, so relative file names stay
// relative to where it was started.
std::string DataDirOf(const CommonArgs& a, const char* argv0)
{
    if (a.dataDir.empty()) {
        const vorlux::WorkFolder work = DefaultWorkFolder(argv0);
        vorlux::PrepareWorkFolder(work);
        return vorlux::MakeDataDir(vorlux::PathText(work.folder));
    }
    std::string dir = a.dataDir;
    const std::string sep = vorlux::DirSeparator();
    if (dir.back() != '/' && dir.substr(dir.size() - 1) != sep)
        dir += sep;
    return dir;
}

// fmsconv paths: the data directory used without --data, and where it comes from.
int RunPaths(const char* argv0)
{
    const vorlux::WorkFolder work = DefaultWorkFolder(argv0);
    const std::string dataDir = vorlux::MakeDataDir(vorlux::PathText(work.folder));
    std::cout << "Datenordner: " << dataDir << "\n";
    const std::string noData = "kein " + DataFolderName() + " mit den Referenzlisten im aktuellen Ordner";
    if (work.perUser) {
        std::error_code ec;
        std::cout << "Benutzerordner (" << noData << " oder im Ordner des Programms)";
        if (!std::filesystem::is_directory(work.folder / "data", ec))
            std::cout << ", wird beim ersten Aufruf angelegt";
        std::cout << "\nBeispieldaten: " << vorlux::PathText(work.seedFrom) << "\n";
    } else if (work.programFolder) {
        std::cout << "Ordner des Programms (" << noData << ")\n";
    } else {
        std::cout << "aktueller Ordner\n";
    }
    return vorlux::cli::kOk;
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
    "fmsconv lists import orte|pol|org DATEI",
    "fmsconv paths",
    "fmsconv --help | --version",
};

// "Aufruf: " and the forms below each other, in lines of at most 79
// characters: a longer form goes on, further indented, in the next line.
std::string UsageLines()
{
    constexpr size_t kWidth = 79; // as the help's lines, for a console 80 characters wide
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

int UsageError(const std::string& message)
{
    std::cerr << UsageText(message);
    return vorlux::cli::kUsage;
}

// The end of the help: where the data folder is, how the output is written,
// the exit statuses; each system with its own folder names.
std::string HelpFooter()
{
    // Lines of at most 79 characters: a console 80 characters wide does not
    // break them again.
    if constexpr (vorlux::kWindowsFiles)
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

int Run(std::vector<std::string> args)
{
    const std::string program = args.empty() ? std::string() : args.front();
    CLI::App app{"fmsconv – FMS-Codes in BOS-Rufnamen umsetzen (Vorlux File Converter NRW)", "fmsconv"};
    // Set before the subcommands are added: they take both over.
    app.formatter(std::make_shared<vorlux::cli::GermanFormatter>());
    app.failure_message([](const CLI::App* parsed, const CLI::Error& e) {
        return UsageText(vorlux::cli::UsageErrorText(*parsed, e));
    });
    app.set_help_flag("-h,--help", "diese Hilfe anzeigen");
    app.require_subcommand(0, 1);
    bool version = false;
    app.add_flag("--version", version, "Version anzeigen");

    CommonArgs codeArgs;
    std::vector<std::string> codes;
    auto* code = app.add_subcommand("code", "Rufname jedes FMS-Codes, eine Zeile je Code");
    AddConversionOptions(code, codeArgs, false);
    code->add_option("CODE", codes, "FMS-Code, z. B. \"6-9 05-09-83\"")->type_name("")->required();

    CommonArgs convArgs;
    std::string file;
    std::string output;
    auto* convert = app.add_subcommand("convert", "Codedatei konvertieren");
    AddConversionOptions(convert, convArgs, true);
    convert->add_option("DATEI", file, "Codedatei (.bos)")->type_name("")->required();
    convert->add_option("-o,--output", output,
                        "in diese Datei schreiben statt auf die Standardausgabe: bei --format pairs die "
                        "konvertierte Codedatei, bei --format boswatch die Tabelle")
        ->type_name("AUSGABE");
    std::string format = "pairs";
    convert->add_option("--format", format,
                        "pairs (Vorgabe): Codes und Rufnamen nebeneinander; mit -o die konvertierte Codedatei "
                        "(die Rufnamen in eine Kopie der Codedatei eingefügt, wie \"Speichern unter...\" im Fenster). "
                        "boswatch: Rufnamen-Tabelle für BOSWatch (csv/fms.csv)")
        ->type_name("pairs|boswatch")
        ->check(vorlux::cli::OneOf({"pairs", "boswatch"}));

    CommonArgs liveArgs;
    std::string liveFile;
    std::string liveFormat = "text";
    double repeatWindow = 5;
    std::string land = "9";
    bool acceptRepaired = false;
    bool bom = false;
    bool noBom = false;
    auto* live = app.add_subcommand("live", "FMS-Telegramme aus multimon-ng mit Rufnamen und Statustext anzeigen");
    AddConversionOptions(live, liveArgs, false);
    live->add_option("DATEI", liveFile, "Ausgabe von multimon-ng (ohne DATEI oder mit -: die Standardeingabe)")->type_name("");
    live->add_option("--format", liveFormat,
                     "text: ausgerichtete Zeilen; csv: Tabelle mit ; als Trennzeichen; "
                     "jsonl: ein JSON-Objekt je Zeile")
        ->type_name("text|csv|jsonl")
        ->check(vorlux::cli::OneOf({"text", "csv", "jsonl"}));
    live->add_option("--repeat-window", repeatWindow,
                     "ein Telegramm wie das zuletzt gehörte desselben Fahrzeugs (Status, Richtung) innerhalb so "
                     "vieler Sekunden nur einmal zeigen, je Empfänger; jedes andere Telegramm des Fahrzeugs beendet "
                     "die Folge; 0 zeigt jedes (Vorgabe: 5; Dezimalpunkt oder -komma)")
        ->type_name("SEKUNDEN")
        ->transform(vorlux::cli::NotNegativeNumber());
    live->add_option("--land", land,
                     "Landeskennung des Bundeslandes, für das die Referenzlisten gelten (Vorgabe: 9, "
                     "Nordrhein-Westfalen); Telegramme anderer Länder mit Code und Land, ohne Rufnamen")
        ->type_name("ZIFFER")
        ->check(vorlux::cli::OneOf({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    live->add_flag("--accept-repaired", acceptRepaired,
                   "auch Telegramme zeigen, die multimon-ng durch Tauschen eines Bits repariert hat "
                   "(\"AFTER SWAPPING ONE BIT\"), mit * hinter dem Status, wenn ihr Code umsetzbar ist");
    live->add_flag("--bom", bom,
                   "csv mit Byte-Order-Mark, damit Tabellenkalkulationen UTF-8 erkennen "
                   "(Vorgabe unter Windows, außer in der Konsole)");
    live->add_flag("--no-bom", noBom, "csv ohne Byte-Order-Mark");

    int band = 4;
    std::string decimal;
    std::string channel;
    bool decimalGiven = false;
    auto* freq = app.add_subcommand("freq", "Frequenzen eines BOS-Kanals");
    bool table = false;
    auto* bandOpt = freq->add_option("--band", band, "Band: 2 oder 4 (Meter)")
                        ->type_name("2|4")
                        ->check(vorlux::cli::OneOf({"2", "4"}));
    auto* decOpt = freq->add_option("--decimal", decimal, "Dezimaltrennzeichen")->type_name("SEP");
    freq->add_flag("--table", table, "alle Kanäle des Bandes als Tabelle (ohne --band: 4 m und 2 m)");
    auto* channelOpt = freq->add_option("KANAL", channel, "Kanalnummer")->type_name("");

    auto* paths = app.add_subcommand("paths", "den verwendeten Datenordner anzeigen");
    const vorlux::cli::ListsCommand lists(app);

    app.footer(HelpFooter());

    // Every command is listed under a German heading.
    for (CLI::App* sub : app.get_subcommands({}))
        sub->group("Befehle");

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
        return vorlux::cli::kUsage;
    }
    decimalGiven = decOpt->count() > 0;

    if (version) {
        std::cout << "fmsconv 2.0 (Vorlux File Converter NRW)\n";
        return vorlux::cli::kOk;
    }
    if (paths->parsed())
        return RunPaths(program.c_str());
    try {
        if (code->parsed()) {
            std::vector<std::string> cpCodes;
            for (const auto& c : codes)
                cpCodes.push_back(vorlux::Utf8ToCp1252(c));
            return vorlux::cli::RunCode(DataDirOf(codeArgs, program.c_str()), ToOptions(codeArgs), cpCodes);
        }
        if (convert->parsed()) {
            const auto fmt =
                format == "boswatch" ? vorlux::cli::ConvertFormat::Boswatch : vorlux::cli::ConvertFormat::Pairs;
            return vorlux::cli::RunConvert(DataDirOf(convArgs, program.c_str()), ToOptions(convArgs), file, output, fmt);
        }
        if (live->parsed()) {
            vorlux::LiveOptions options;
            options.format = liveFormat == "csv"     ? vorlux::LiveFormat::Csv
                             : liveFormat == "jsonl" ? vorlux::LiveFormat::Jsonl
                                                     : vorlux::LiveFormat::Text;
            // A window from about 31 years on is as long as any run.
            options.repeatWindow = std::chrono::duration_cast<vorlux::RepeatFilter::Duration>(
                std::chrono::duration<double>(std::min(repeatWindow, 1e9)));
            options.land = static_cast<std::uint8_t>(land[0] - '0');
            options.acceptRepaired = acceptRepaired;
            if (bom || noBom) {
                if (liveFormat != "csv")
                    return UsageError("--bom und --no-bom gelten nur für --format csv");
                if (bom && noBom)
                    return UsageError("--bom oder --no-bom, nicht beide");
                options.byteOrderMark = bom;
            }
            options.conversion = ToOptions(liveArgs);
            options.dataDir = DataDirOf(liveArgs, program.c_str());
            return vorlux::cli::RunLive(options, liveFile);
        }
        if (lists.Parsed())
            return lists.Run([&](const std::string& dir) { return DataDirOf(CommonArgs{dir}, program.c_str()); });
    } catch (const vorlux::Error& e) {
        vorlux::cli::ReportError(e);
        return vorlux::cli::kFailed;
    }
    if (freq->parsed()) {
        const bool channelGiven = channelOpt->count() > 0;
        if (table && channelGiven)
            return UsageError("--table zeigt alle Kanäle: kein KANAL dazu angeben");
        if (!table && !channelGiven)
            return UsageError("KANAL fehlt");
        const std::string sep = decimalGiven ? decimal : vorlux::DecimalSeparatorFromEnvironment();
        if (table)
            return vorlux::cli::RunFreqTable(bandOpt->count() > 0 ? band : 0, sep);
        return vorlux::cli::RunFreq(band, sep, vorlux::Utf8ToCp1252(channel));
    }
    std::cerr << UsageLines();
    return vorlux::cli::kUsage;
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
        vorlux::cli::ReportError(e);
    } catch (const std::bad_alloc&) {
        vorlux::cli::ReportError("Zu wenig Arbeitsspeicher");
    } catch (const std::exception& e) {
        vorlux::cli::ReportError(std::string("Unerwarteter Fehler: ") + e.what());
    } catch (...) {
        vorlux::cli::ReportError("Unerwarteter Fehler");
    }
    return vorlux::cli::kFailed;
}
