// fmsconv: converts FMS codes, code files and BOS channels on the command line.
#include "cli/commands.h"
#include "common/cp1252.h"
#include "common/error.h"
#include "common/platform_system.h"
#include "frequency/frequency.h"
#include "refdata/refdata.h"

#include <CLI/CLI.hpp>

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

void AddConversionOptions(CLI::App* cmd, CommonArgs& a)
{
    cmd->add_option("--data", a.dataDir, "Datenverzeichnis (Vorgabe: ./data/)");
    cmd->add_option("--org", a.org, "Organisationstabelle: rufname, kurz, lang oder none")
        ->check(CLI::IsMember({"rufname", "kurz", "lang", "none"}));
    cmd->add_option("--police", a.police, "Polizeirufnamen: suppress-place, with-place oder none")
        ->check(CLI::IsMember({"suppress-place", "with-place", "none"}));
    cmd->add_flag("--no-place", a.noPlace, "Ort nicht anzeigen");
    cmd->add_flag("--no-sonst-feuerwehr", a.noSonstFeuerwehr, "Code D behält seine eigene Zeile");
    cmd->add_flag("--no-two-digit", a.noTwoDigit, "keine führenden Nullen");
    cmd->add_flag("--keep-names", a.keepNames, "vorhandene Rufnamen behalten");
}

ConversionOptions ToOptions(const CommonArgs& a)
{
    ConversionOptions o;
    static const std::map<std::string, std::string> tables = {
        {"rufname", "rufname.fms"}, {"kurz", "hiorgk.fms"}, {"lang", "hiorgl.fms"}};
    if (a.org == "none")
        o.HiOrg1 = false;
    else
        o.HiOrgFileName = tables.at(a.org);
    if (a.police == "with-place")
        o.police = PoliceChoice::WithPlace;
    else if (a.police == "none")
        o.police = PoliceChoice::NoPolNames;
    o.ShowOrt = !a.noPlace;
    o.SonstFeuerwehr1 = !a.noSonstFeuerwehr;
    o.Zweistellig1 = !a.noTwoDigit;
    o.OverwriteAlias1 = !a.keepNames;
    return o;
}

std::string DataDirOf(const CommonArgs& a)
{
    if (a.dataDir.empty())
        return vorlux::DataDir();
    std::string dir = a.dataDir;
    const std::string sep = vorlux::DirSeparator();
    if (dir.back() != '/' && dir.substr(dir.size() - 1) != sep)
        dir += sep;
    return dir;
}

const char* const kUsageLine =
    "Aufruf: fmsconv code [OPTIONEN] CODE... | fmsconv convert [OPTIONEN] DATEI [-o AUSGABE] | "
    "fmsconv freq [--band 2|4] [--decimal SEP] KANAL | fmsconv --help | --version";

int Run(std::vector<std::string> args)
{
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
    convert->add_option("-o,--output", output, "konvertierte Datei schreiben");

    int band = 4;
    std::string decimal;
    std::string channel;
    bool decimalGiven = false;
    auto* freq = app.add_subcommand("freq", "Frequenzen eines BOS-Kanals");
    freq->add_option("--band", band, "Band: 2 oder 4 (Meter)")->check(CLI::IsMember({2, 4}));
    auto* decOpt = freq->add_option("--decimal", decimal, "Dezimaltrennzeichen");
    freq->add_option("CHANNEL", channel, "Kanalnummer")->required();

    // CLI11 takes the arguments in reverse order, without the program name.
    std::vector<std::string> reversed(args.rbegin(), args.rend() - (args.empty() ? 0 : 1));
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "fmsconv: " << e.what() << "\n" << kUsageLine << "\n";
        return vorlux::cli::kUsage;
    }
    decimalGiven = decOpt->count() > 0;

    if (version) {
        std::cout << "fmsconv 2.0 (Vorlux File Converter NRW)\n";
        return vorlux::cli::kOk;
    }
    if (code->parsed()) {
        std::vector<std::string> cpCodes;
        for (const auto& c : codes)
            cpCodes.push_back(vorlux::Utf8ToCp1252(c));
        return vorlux::cli::RunCode(DataDirOf(codeArgs), ToOptions(codeArgs), cpCodes);
    }
    if (convert->parsed())
        return vorlux::cli::RunConvert(DataDirOf(convArgs), ToOptions(convArgs), file, output);
    if (freq->parsed()) {
        const std::string sep = decimalGiven ? decimal : vorlux::DecimalSeparatorFromEnvironment();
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
