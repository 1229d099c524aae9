// fmsconv: converts FMS codes, code files and BOS channels on the command line.
#include "cli/commands.h"
#include "common/cp1252.h"
#include "common/error.h"
#include "common/platform_system.h"
#include "frequency/frequency.h"
#include "refdata/refdata.h"
#include "userdata/userdata.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <filesystem>
#include <exception>
#include <iostream>
#include <map>
#include <new>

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

// `keepNames`: the command writes a merged file (or may), so --keep-names means something.
void AddConversionOptions(CLI::App* cmd, CommonArgs& a, bool keepNames = true)
{
    cmd->add_option("--data", a.dataDir,
                    "Datenverzeichnis (Vorgabe: data/ im aktuellen Ordner, sonst beim installierten "
                    "fmsconv der Benutzerordner, siehe \"fmsconv paths\")");
    cmd->add_option("--org", a.org, "Organisationstabelle: rufname, kurz, lang oder none")
        ->check(CLI::IsMember({"rufname", "kurz", "lang", "none"}));
    cmd->add_option("--police", a.police, "Polizeirufnamen: suppress-place, with-place oder none")
        ->check(CLI::IsMember({"suppress-place", "with-place", "none"}));
    cmd->add_flag("--no-place", a.noPlace, "Ort nicht anzeigen");
    cmd->add_flag("--no-sonst-feuerwehr", a.noSonstFeuerwehr, "Code D behält seine eigene Zeile");
    cmd->add_flag("--no-two-digit", a.noTwoDigit, "keine führenden Nullen");
    if (keepNames)
        cmd->add_flag("--keep-names", a.keepNames, "vorhandene Rufnamen behalten");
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
// when it has data/, else (installed fmsconv) the per-user folder.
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
    if (work.perUser) {
        std::error_code ec;
        std::cout << "Benutzerordner (kein data/ im aktuellen Ordner)";
        if (!std::filesystem::is_directory(work.folder / "data", ec))
            std::cout << ", wird beim ersten Aufruf angelegt";
        std::cout << "\nBeispieldaten: " << vorlux::PathText(work.seedFrom) << "\n";
    } else {
        std::cout << "aktueller Ordner\n";
    }
    return vorlux::cli::kOk;
}

const char* const kUsageLine =
    "Aufruf: fmsconv code [OPTIONEN] CODE... | "
    "fmsconv convert [OPTIONEN] DATEI [--format pairs|boswatch] [-o AUSGABE] | "
    "fmsconv live [OPTIONEN] [DATEI] [--format text|csv|jsonl] [--repeat-window SEKUNDEN] | "
    "fmsconv freq [--band 2|4] [--decimal SEP] KANAL | fmsconv freq --table [--band 2|4] [--decimal SEP] | "
    "fmsconv paths | fmsconv --help | --version";

int UsageError(const std::string& message)
{
    std::cerr << "fmsconv: " << message << "\n" << kUsageLine << "\n";
    return vorlux::cli::kUsage;
}

int Run(std::vector<std::string> args)
{
    const std::string program = args.empty() ? std::string() : args.front();
    CLI::App app{"fmsconv – FMS-Codes in BOS-Rufnamen umsetzen (Vorlux File Converter NRW)", "fmsconv"};
    app.require_subcommand(0, 1);
    bool version = false;
    app.add_flag("--version", version, "Version anzeigen");

    CommonArgs codeArgs;
    std::vector<std::string> codes;
    auto* code = app.add_subcommand("code", "Rufname jedes FMS-Codes, eine Zeile je Code");
    AddConversionOptions(code, codeArgs);
    code->add_option("CODE", codes, "FMS-Code, z. B. \"6-9 05-09-83\"")->required();

    CommonArgs convArgs;
    std::string file;
    std::string output;
    auto* convert = app.add_subcommand("convert", "Codedatei konvertieren");
    AddConversionOptions(convert, convArgs);
    convert->add_option("FILE", file, "Codedatei (.bos)")->required();
    convert->add_option("-o,--output", output, "konvertierte Datei (bzw. die Tabelle) schreiben");
    std::string format = "pairs";
    convert->add_option("--format", format,
                        "pairs: Codes und Rufnamen nebeneinander, mit -o die konvertierte Datei; "
                        "boswatch: Rufnamen-Tabelle für BOSWatch (csv/fms.csv)")
        ->check(CLI::IsMember({"pairs", "boswatch"}));

    CommonArgs liveArgs;
    std::string liveFile;
    std::string liveFormat = "text";
    double repeatWindow = 5;
    auto* live = app.add_subcommand("live", "FMS-Telegramme aus multimon-ng mit Rufnamen und Statustext anzeigen");
    AddConversionOptions(live, liveArgs, false);
    live->add_option("FILE", liveFile, "Ausgabe von multimon-ng (ohne DATEI oder mit -: die Standardeingabe)");
    live->add_option("--format", liveFormat,
                     "text: ausgerichtete Zeilen; csv: Tabelle mit ; als Trennzeichen; "
                     "jsonl: ein JSON-Objekt je Zeile")
        ->check(CLI::IsMember({"text", "csv", "jsonl"}));
    live->add_option("--repeat-window", repeatWindow,
                     "dasselbe Telegramm (Kennung, Status, Richtung) innerhalb so vieler Sekunden nur einmal "
                     "zeigen; 0 zeigt jedes (Vorgabe: 5)")
        ->type_name("SEKUNDEN")
        ->check(CLI::NonNegativeNumber);

    int band = 4;
    std::string decimal;
    std::string channel;
    bool decimalGiven = false;
    auto* freq = app.add_subcommand("freq", "Frequenzen eines BOS-Kanals");
    bool table = false;
    auto* bandOpt = freq->add_option("--band", band, "Band: 2 oder 4 (Meter)")->check(CLI::IsMember({2, 4}));
    auto* decOpt = freq->add_option("--decimal", decimal, "Dezimaltrennzeichen");
    freq->add_flag("--table", table, "alle Kanäle des Bandes als Tabelle (ohne --band: 4 m und 2 m)");
    auto* channelOpt = freq->add_option("CHANNEL", channel, "Kanalnummer");

    auto* paths = app.add_subcommand("paths", "den verwendeten Datenordner anzeigen");

    app.footer("Datenordner ohne --data: data/ im aktuellen Ordner. Hat der aktuelle Ordner kein data/,\n"
               "nimmt das installierte fmsconv den Benutzerordner $XDG_DATA_HOME/vorlux-file-converter/data/\n"
               "(Vorgabe: ~/.local/share/vorlux-file-converter/data/), beim ersten Aufruf mit den\n"
               "mitgelieferten Beispiellisten gefüllt. \"fmsconv paths\" zeigt den Ordner.\n"
               "Rückgabewert: 0 Erfolg, 1 Fehler, 2 Aufruffehler.");

    // CLI11 takes the arguments in reverse order, without the program name.
    std::vector<std::string> reversed(args.rbegin(), args.rend() - (args.empty() ? 0 : 1));
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return UsageError(e.what());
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
            options.repeatWindow = std::chrono::duration_cast<vorlux::RepeatFilter::Clock::duration>(
                std::chrono::duration<double>(repeatWindow));
            options.conversion = ToOptions(liveArgs);
            options.dataDir = DataDirOf(liveArgs, program.c_str());
            return vorlux::cli::RunLive(options, liveFile);
        }
    } catch (const vorlux::Error& e) {
        vorlux::cli::ReportError(e.what());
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
    std::cerr << kUsageLine << "\n";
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
        vorlux::cli::ReportError(e.what());
    } catch (const std::bad_alloc&) {
        vorlux::cli::ReportError("Zu wenig Arbeitsspeicher");
    } catch (const std::exception& e) {
        vorlux::cli::ReportError(std::string("Unerwarteter Fehler: ") + e.what());
    } catch (...) {
        vorlux::cli::ReportError("Unerwarteter Fehler");
    }
    return vorlux::cli::kFailed;
}
