/*
 * Builds the lists command with four subcommands (check, repair, show and import) that share one
 * --data field, and runs the one that was parsed. Run first resolves and checks the data
 * directory. check and repair both combine CheckLists with RepairLists: check runs the repair
 * without writing, only to learn which advice to give, while repair writes unless --dry-run is
 * given. show and import convert between a list and CSV through CsvTableNamed(table_). Each
 * handler ends in FinishOutput, and an output failure takes precedence over the handler's own
 * result.
 */
#include "cli/lists_command.h"

#include "cli/commands.h"
#include "cli/data_folder.h"
#include "cli/usage.h"
#include "common/error.h"
#include "common/platform_file.h"
#include "common/textfile.h"
#include "refdata/listcheck.h"
#include "refdata/listcsv.h"
#include "refdata/listrepair.h"
#include "refdata/listset.h"

#include <iostream>

namespace vorlux::cli {

namespace {

const char* const kDataHelp = "Datenverzeichnis (Vorgabe wie bei code und convert, siehe \"fmsconv paths\")";

// Each subcommand registers its own --data, all bound to dataDir_; since exactly one subcommand
// runs, one field is enough.
void AddDataOption(CLI::App* cmd, std::string& dataDir)
{
    cmd->add_option("--data", dataDir, kDataHelp)->type_name("ORDNER");
}

// "Hinweis: " before a note; the list's full path before its finding.
std::string FindingLine(const std::string& dataDir, const ListFinding& f)
{
    // A damage finding has no prefix. dataDir already ends in a separator, so "data/" and
    // "orte.fms" give "data/orte.fms: " before the message.
    return std::string(f.damage ? "" : "Hinweis: ") + dataDir + InfoOf(f.list).fileName + ": " + f.message;
}

} // namespace

ListsCommand::ListsCommand(CLI::App& app)
    : Command(app, "lists", "Referenzlisten prüfen, reparieren, als CSV zeigen und aus CSV einlesen")
{
    // Exactly one subcommand is required, so Run can take import as the case left after the other
    // three.
    command_->require_subcommand(1);
    // One paragraph: the help breaks it into lines of its width.
    command_->footer("Die Listen liegen im Datenordner (siehe \"fmsconv paths\"): orte.fms, pol.fms, rufname.fms, "
                     "hiorgk.fms, hiorgl.fms, kfz1.fms. Vor dem Ersetzen einer Liste bleibt ihr alter Inhalt "
                     "daneben liegen, als NAME.JJJJMMTT-HHMM.bak (die letzten " + std::to_string(kKeptBackups)
                     + " je Liste); die neue Datei ersetzt die alte erst, wenn sie vollständig geschrieben ist. "
                       "Rückgabewert: 0 Erfolg, 1 Fehler oder beschädigte Liste, 2 Aufruffehler.");

    check_ = command_->add_subcommand(
        "check", "alle Befunde und Hinweise zu den Referenzlisten zeigen (Rückgabewert 1, wenn eine Liste beschädigt ist)");
    AddDataOption(check_, dataDir_);

    repair_ = command_->add_subcommand("repair", "beschädigte Referenzlisten reparieren: UTF-8 und UTF-16 in "
                                                 "Codepage 1252 (auch einzelne Zeilen), Byte-Order-Mark entfernen, "
                                                 "LF-Zeilenenden in CR LF");
    AddDataOption(repair_, dataDir_);
    repair_->add_flag("--dry-run", dryRun_,
                      "nur zeigen, was repariert würde (Rückgabewert 1, wenn eine Liste beschädigt ist)");

    show_ = command_->add_subcommand("show", "eine Liste als CSV (UTF-8 mit Byte-Order-Mark, wie Excel sie "
                                             "richtig liest) auf die Standardausgabe schreiben");
    AddDataOption(show_, dataDir_);
    show_->add_option("LISTE", table_, "orte (code;text), pol (code;text), org (code;rufname;kurz;lang), "
                                       "kfz (block;typ;gruppe;zeile)")
        ->type_name("orte|pol|org|kfz")
        ->required()
        ->check(OneOf({"orte", "pol", "org", "kfz"}));

    import_ = command_->add_subcommand("import", "eine Liste aus einer CSV-Datei einlesen (UTF-8 oder Codepage "
                                                 "1252, ; oder , als Trennzeichen, Kopfzeile erlaubt): Codes, die die "
                                                 "Datei nennt, bekommen ihren Text, die anderen behalten ihn");
    AddDataOption(import_, dataDir_);
    import_->add_option("LISTE", table_, "orte, pol, org oder kfz (block;typ;gruppe, wie show kfz sie schreibt)")
        ->type_name("orte|pol|org|kfz")
        ->required()
        ->check(OneOf({"orte", "pol", "org", "kfz"}));
    import_->add_option("DATEI", file_, "CSV-Datei (- für die Standardeingabe)")->type_name("")->required();

    // An empty filter returns every subcommand, so all four are listed under "Befehle" in the
    // help.
    for (CLI::App* sub : command_->get_subcommands({}))
        sub->group("Befehle");
}

int ListsCommand::Run(const std::string& program) const
{
    // Resolved once for whichever subcommand ran; an empty dataDir_ falls back to the default work
    // folder.
    const std::string dataDir = DataDirOf(dataDir_, program);
    // A data folder that is not there is told as such, not as six missing lists.
    if (!CheckDataFolder(dataDir))
        return kFailed;
    if (check_->parsed())
        return RunCheck(dataDir);
    if (repair_->parsed())
        return RunRepair(dataDir);
    if (show_->parsed())
        return RunShow(dataDir);
    // Only import remains, because the parser demands exactly one subcommand.
    return RunImport(dataDir);
}

int ListsCommand::RunCheck(const std::string& dataDir) const
{
    const auto findings = CheckLists(dataDir);
    bool damaged = false;
    for (const ListFinding& f : findings) {
        std::cout << FindingLine(dataDir, f) << "\n";
        // Only damage findings make the result kFailed; notes are printed but do not change it.
        damaged = damaged || f.damage;
    }
    if (findings.empty())
        std::cout << "Referenzlisten in Ordnung.\n";
    // What helps: the repair where it mends a list, else where to edit it.
    bool repairable = false;
    // With false the repair is only computed and not written, so check never changes a list. A
    // list counts as repairable when the repair would change it and nothing refuses.
    for (const ListRepairOutcome& o : RepairLists(dataDir, false)) {
        repairable = repairable || (o.repair.changed && o.repair.refusal.empty());
        // A refused repair, or damage the repair would leave, gets the pointer to where the list
        // is edited by hand.
        if (!o.repair.refusal.empty() || !o.repair.remaining.empty())
            std::cout << dataDir << InfoOf(o.repair.list).fileName << ": "
                      << WhereToEdit(o.repair.list, AdviceFor::CommandLine) << "\n";
    }
    // Missing lists get their own advice here (for example how to create pol.fms), since the
    // repair cannot make them.
    for (const ListFinding& f : findings)
        if (f.kind == FindingKind::Missing && IsContentDamage(f))
            std::cout << dataDir << InfoOf(f.list).fileName << ": " << ListAdvice(dataDir, f.list) << "\n";
    if (repairable)
        std::cout << "\"fmsconv lists repair\" repariert die Kodierung und die Zeilenenden.\n";
    const int written = FinishOutput();
    // A write failure on stdout wins; otherwise any damage gives kFailed even though the report
    // was printed.
    return written != kOk ? written : damaged ? kFailed : kOk;
}

int ListsCommand::RunRepair(const std::string& dataDir) const
{
    // The outcomes are computed either way; only without --dry-run are they written to the files.
    const auto outcomes = RepairLists(dataDir, !dryRun_);
    // A dry run leaves the damage it finds: it ends with 1 as the check does.
    bool sound = RepairLeftListsSound(outcomes);
    // Checked after the repair, so the findings describe the files as they now are; after a dry
    // run the damage is still there.
    const auto findings = CheckLists(dataDir);
    // What the repair does not touch: a missing or unreadable list.
    for (const ListFinding& f : findings) {
        // Selects damage the repair does not mend: anything that is not content damage, and a
        // missing list even when it counts as content damage.
        if (f.damage && (!IsContentDamage(f) || f.kind == FindingKind::Missing)) {
            std::cout << FindingLine(dataDir, f) << "\n";
            sound = false;
        }
    }
    // Each report line is printed after dataDir, which ends in a separator.
    for (const std::string& line : RepairReport(outcomes, dryRun_))
        std::cout << dataDir << line << "\n";
    // The all-clear is printed only when there was nothing to repair and no damage outside the
    // repair's reach was found.
    if (outcomes.empty() && sound)
        std::cout << "Referenzlisten in Ordnung.\n";
    // Notes come last and never change the exit status.
    for (const ListFinding& f : findings)
        if (!f.damage)
            std::cout << FindingLine(dataDir, f) << "\n";
    const int written = FinishOutput();
    return written != kOk ? written : sound ? kOk : kFailed;
}

int ListsCommand::RunShow(const std::string& dataDir) const
{
    try {
        const ShownCsv shown = ListsAsCsv(dataDir, *CsvTableNamed(table_));
        // Told before the table, so that a round trip through a spreadsheet
        // never writes back what the program read wrong without a word.
        for (const std::string& warning : shown.warnings)
            std::cerr << "fmsconv: Warnung: " << dataDir << warning << "\n";
        std::cout << shown.csv;
    } catch (const Error& e) {
        ReportError(e);
        return kFailed;
    }
    return FinishOutput();
}

int ListsCommand::RunImport(const std::string& dataDir) const
{
    // Standard input has no path, so only a named file is checked for being a folder.
    if (file_ != "-")
        RefuseFolder(file_);
    try {
        // The whole CSV is read into memory before any list is loaded or changed.
        const std::string csv = file_ == "-" ? ReadWholeFile(NativeFile::StandardInput()) : ReadWholeFile(file_);
        ListSet set(dataDir);
        // Existing contents are loaded first, so the import merges: codes the CSV names get its
        // text, and the others keep theirs.
        set.Load();
        const CsvImport result = ImportCsv(set, *CsvTableNamed(table_), csv);
        for (const ImportedList& list : result.lists) {
            const std::string path = set.PathOf(list.list);
            const std::string summary = list.Summary();
            // An unedited list is reported but not saved, so its file and backups stay untouched.
            if (!list.edited) {
                std::cout << path << ": unver\xc3\xa4ndert" << (summary.empty() ? "" : " (" + summary + ")") << "\n";
                continue;
            }
            // Save tells whether the file existed ("geschrieben" rather than "angelegt") and the
            // name of any backup it left.
            const WrittenList written = set.Save(list.list);
            std::cout << path << (written.existed ? ": geschrieben" : ": angelegt");
            if (!summary.empty())
                std::cout << " (" << summary << ")";
            std::cout << ".";
            if (!written.backup.empty())
                std::cout << " Die alte Datei liegt daneben als " << BaseName(written.backup) << ".";
            std::cout << "\n";
        }
        for (const std::string& note : result.Notes())
            std::cout << note << "\n";
    } catch (const Error& e) {
        // A fault of the CSV names its lines; the file goes in front.
        if (file_ == "-" || !e.Path().empty())
            ReportError(e);
        else
            ReportError(file_ + ": " + e.what());
        // Nothing after the failing step is saved; lists already saved earlier in the loop stay
        // written.
        return kFailed;
    }
    return FinishOutput();
}

} // namespace vorlux::cli
