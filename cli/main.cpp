// fmsconv: converts FMS codes, code files and BOS channels on the command line.
#include "cli/commands.h"
#include "common/cp1252.h"
#include "frequency/frequency.h"
#include "refdata/refdata.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <map>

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
    "Aufruf: fmsconv code [OPTIONEN] CODE... | "
    "fmsconv convert [OPTIONEN] DATEI [--format pairs|boswatch] [-o AUSGABE] | "
    "fmsconv freq [--band 2|4] [--decimal SEP] KANAL | fmsconv freq --table [--band 2|4] [--decimal SEP] | "
    "fmsconv --help | --version";

int UsageError(const std::string& message)
{
    std::cerr << "fmsconv: " << message << "\n" << kUsageLine << "\n";
    return vorlux::cli::kUsage;
}

} // namespace

int main(int argc, char** argv)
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
    convert->add_option("-o,--output", output, "konvertierte Datei (bzw. die Tabelle) schreiben");
    std::string format = "pairs";
    convert->add_option("--format", format,
                        "pairs: Codes und Rufnamen nebeneinander, mit -o die konvertierte Datei; "
                        "boswatch: Rufnamen-Tabelle für BOSWatch (csv/fms.csv)")
        ->check(CLI::IsMember({"pairs", "boswatch"}));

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

    try {
        app.parse(argc, argv);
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
    if (code->parsed()) {
        std::vector<std::string> cpCodes;
        for (const auto& c : codes)
            cpCodes.push_back(vorlux::Utf8ToCp1252(c));
        return vorlux::cli::RunCode(DataDirOf(codeArgs), ToOptions(codeArgs), cpCodes);
    }
    if (convert->parsed()) {
        const auto fmt = format == "boswatch" ? vorlux::cli::ConvertFormat::Boswatch : vorlux::cli::ConvertFormat::Pairs;
        return vorlux::cli::RunConvert(DataDirOf(convArgs), ToOptions(convArgs), file, output, fmt);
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
