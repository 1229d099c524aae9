/*
 * Declares the conversion options on a command and turns their parsed values into
 * ConversionOptions. AddConversionOptions binds each option to a field of CommonArgs, so the
 * parser fills that struct; ToOptions runs after parsing and maps its strings and flags to the
 * conversion's settings.
 */
#include "cli/conversion_options.h"

#include "cli/data_folder.h"
#include "cli/usage.h"

#include <map>

namespace vorlux::cli {

void AddConversionOptions(CLI::App* cmd, CommonArgs& a, bool writesCodeFile)
{
    cmd->add_option("--data", a.dataDir,
                    "Datenverzeichnis (Vorgabe: " + DataFolderName() +
                        " im aktuellen Ordner oder im Ordner des Programms, sonst beim installierten fmsconv "
                        "der Benutzerordner, siehe \"fmsconv paths\")")
        ->type_name("ORDNER");
    cmd->add_option("--org", a.org, "Organisationstabelle: Rufname, Kurzform, Langform oder keine")
        ->type_name("rufname|kurz|lang|none")
        ->check(OneOf({"rufname", "kurz", "lang", "none"}));
    cmd->add_option("--police", a.police,
                    "Polizeirufnamen: Ort unterdrücken, Ort anzeigen oder keine individuellen Rufnamen")
        ->type_name("suppress-place|with-place|none")
        ->check(OneOf({"suppress-place", "with-place", "none"}));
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
    // --org accepts only the four checked values, so at() finds each of them but "none", which is
    // handled first.
    static const std::map<std::string, vorlux::ListKind> tables = {{"rufname", vorlux::ListKind::OrgCallNames},
                                                                   {"kurz", vorlux::ListKind::OrgShortNames},
                                                                   {"lang", vorlux::ListKind::OrgLongNames}};
    // "none" turns the organisation off and leaves organisationTable at its default.
    if (a.org == "none")
        o.showOrganisation = false;
    else
        o.organisationTable = tables.at(a.org);
    // "suppress-place", the default, matches neither branch and keeps o.police at its default.
    if (a.police == "with-place")
        o.police = PoliceChoice::WithPlace;
    else if (a.police == "none")
        o.police = PoliceChoice::NoPolNames;
    // Each --no-... flag turns a setting off, so an absent flag leaves it on.
    o.showPlace = !a.noPlace;
    o.othersAsFireBrigade = !a.noSonstFeuerwehr;
    o.twoDigitNumbers = !a.noTwoDigit;
    // Commands without --keep-names leave keepNames false, so they always overwrite existing
    // names.
    o.overwriteExistingNames = !a.keepNames;
    return o;
}

} // namespace vorlux::cli
