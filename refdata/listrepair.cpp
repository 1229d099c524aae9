/*
 * Plans and carries out the repair of reference lists by rewriting each list's meant lines in code
 * page 1252 with CR LF, and turns the outcomes into messages for the user. PlanListRepair reads
 * the bytes as meant text and refuses when the UTF-16 is broken or a line holds characters outside
 * the code page. Otherwise it notes each change, joins the lines again and checks the result for
 * damage that is left. RepairLists runs that plan over every reference list with content damage
 * and writes through WriteListFile when asked. RepairReport, RepairLeftListsSound and RepairAdvice
 * read the outcomes or the plan, and WhereToEdit supplies the hint on where to edit.
 */
#include "refdata/listrepair.h"

#include "common/error.h"
#include "refdata/listtext.h"
#include "refdata/namerule.h"

#include <algorithm>

namespace vorlux {

namespace {

// Keeps only the findings of CheckListBytes that IsContentDamage accepts. An empty result is what
// RepairLists and RepairAdvice take as nothing to repair.
std::vector<ListFinding> ContentDamage(ListKind list, std::string_view bytes)
{
    std::vector<ListFinding> damage;
    for (auto& f : CheckListBytes(list, bytes))
        if (IsContentDamage(f))
            damage.push_back(std::move(f));
    return damage;
}

// Returns the indices, from 0 and in order, of the meant lines that pass `test`. Because it takes
// a plain function pointer, only captureless lambdas can be passed.
std::vector<size_t> LinesWhere(const MeantText& meant, bool (*test)(const MeantLine&))
{
    std::vector<size_t> lines;
    for (size_t i = 0; i < meant.lines.size(); ++i)
        if (test(meant.lines[i]))
            lines.push_back(i);
    return lines;
}

} // namespace

ListRepair PlanListRepair(ListKind list, std::string_view bytes)
{
    ListRepair r;
    r.list = list;
    // Everything below works on the meant text: the lines decoded from whatever encoding the file
    // had, plus the text after the last line.
    const MeantText meant = ReadMeantText(bytes);
    // Broken UTF-16 means the meant lines cannot be trusted, so nothing is rewritten. `bytes`
    // stays empty, `changed` stays false, and `remaining` reports the damage of the original
    // bytes.
    if (meant.brokenUtf16) {
        r.refusal = "nicht ge\xc3\xa4ndert: die Datei ist kein g\xc3\xbcltiges UTF-16 (abgeschnitten oder mit "
                    "unvollst\xc3\xa4ndigen Zeichen).";
        r.remaining = ContentDamage(list, bytes);
        return r;
    }

    // Characters the code page lacks are not guessed.
    std::vector<CharacterPlace> missing;
    // Every line is collected in order, so line N of the output is still line N.
    std::vector<std::string> texts;
    for (size_t i = 0; i < meant.lines.size(); ++i) {
        texts.push_back(meant.lines[i].text);
        std::vector<char32_t> characters = CharactersOutsideCodePage(meant.lines[i].text);
        if (!characters.empty())
            missing.push_back({i, std::move(characters)});
    }
    // A single line with unconvertible characters is enough to refuse the whole list.
    if (!missing.empty()) {
        std::string text = "nicht ge\xc3\xa4ndert: ";
        for (size_t i = 0; i < missing.size() && i < 5; ++i)
            text += (i > 0 ? "; " : "") + LinePlace(list, missing[i].line) + " enth\xc3\xa4lt "
                    + CharactersText(missing[i].characters);
        if (missing.size() > 5)
            text += " und " + std::to_string(missing.size() - 5) + " weitere Zeilen";
        // The singular wording is used only for exactly one line holding exactly one character.
        // Two characters on one line, or one character on each of two lines, take the plural.
        const bool one = missing.size() == 1 && missing.front().characters.size() == 1;
        text += one ? ", das es in Codepage 1252 nicht gibt." : ", die es in Codepage 1252 nicht gibt.";
        r.refusal = std::move(text);
        r.remaining = ContentDamage(list, bytes);
        return r;
    }

    if (meant.utf16)
        r.changes.push_back("von UTF-16 in Codepage 1252 umgewandelt");
    if (meant.byteOrderMark)
        r.changes.push_back("Byte-Order-Mark entfernt");
    // Line places are named only when the file mixes encodings. A file that is all UTF-8 gets one
    // general note.
    if (meant.AnyUtf8()) {
        const std::vector<size_t> utf8 = LinesWhere(meant, [](const MeantLine& l) { return l.utf8; });
        if (meant.MixedEncoding())
            r.changes.push_back(LinePlaces(list, utf8) + " von UTF-8 in Codepage 1252 umgewandelt");
        else
            r.changes.push_back("von UTF-8 in Codepage 1252 umgewandelt");
    }
    if (meant.lineFeedsOnly)
        r.changes.push_back("Zeilenenden LF in CR LF umgewandelt");
    // Lines that end in LF alone after the last CR LF are reported apart from the whole-file LF
    // case above.
    const std::vector<size_t> appended = LinesWhere(meant, [](const MeantLine& l) { return l.lineFeedEnd; });
    if (!appended.empty())
        r.changes.push_back("Zeilenenden LF in CR LF umgewandelt in " + LinePlaces(list, appended));

    // The joined bytes keep `meant.rest` and whether the last line had an end.
    r.bytes = JoinMeantLines(texts, meant.rest, meant.lastLineEnded);
    // When the rejoined bytes equal the input, the notes are dropped, so a list whose damage is
    // only of other kinds reports no change.
    r.changed = r.bytes != bytes;
    if (!r.changed)
        r.changes.clear();
    // Checking the repaired bytes means `remaining` lists only what the rewrite could not mend.
    r.remaining = ContentDamage(list, r.bytes);
    return r;
}

// Files that are absent or unreadable are skipped without an outcome, and so are lists without
// content damage. A write happens only when `write` is set, the plan changed something and nothing
// was refused. An Error from the write is stored in that outcome, and the later lists are still
// processed.
std::vector<ListRepairOutcome> RepairLists(const std::string& dataDir, bool write)
{
    std::vector<ListRepairOutcome> outcomes;
    for (const ListInfo& info : ReferenceLists()) {
        const std::string path = dataDir + info.fileName;
        const ListFileBytes file = ReadListFile(path);
        if (!file.exists || !file.error.empty())
            continue;
        if (ContentDamage(info.kind, file.bytes).empty())
            continue;
        ListRepairOutcome o;
        o.repair = PlanListRepair(info.kind, file.bytes);
        if (write && o.repair.changed && o.repair.refusal.empty()) {
            try {
                o.backup = WriteListFile(path, o.repair.bytes).backup;
                o.written = true;
            } catch (const Error& e) {
                // `written` stays false here, which RepairReport and RepairLeftListsSound rely on.
                o.error = CommandLineText(MessageWithPath(e), e);
            }
        }
        outcomes.push_back(std::move(o));
    }
    return outcomes;
}

// Returns one of three texts, chosen by audience. Only the command-line text uses the list's
// csvName, which it fills into a show-as-CSV and import command pair.
std::string WhereToEdit(ListKind list, AdviceFor audience)
{
    const std::string table = InfoOf(list).csvName;
    if (audience == AdviceFor::ListsWindow)
        return "Bearbeiten Sie die markierten Zeilen hier in den Tabellen und speichern Sie: das Programm schreibt "
               "die Liste dann in Codepage 1252 mit CR LF.";
    if (audience == AdviceFor::Window)
        return "Bearbeiten Sie die markierten Zeilen im Fenster \xe2\x80\x9eReferenzlisten\xe2\x80\x9c (Tools > "
               "Referenzlisten, F12) und speichern Sie: das Programm schreibt die Liste dann in Codepage 1252 mit CR LF.";
    return "Bearbeiten l\xc3\xa4sst sich die Liste im Fenster \xe2\x80\x9eReferenzlisten\xe2\x80\x9c (Tools > "
           "Referenzlisten, F12) oder als Tabelle: fmsconv lists show " + table + " > " + table
           + ".csv, dort \xc3\xa4ndern, dann fmsconv lists import " + table + " " + table + ".csv.";
}

// A refusal gives one line with the edit hint and nothing more. A change gives one line: a failed
// write, a repair that would happen (dry run or not written), a repair, or a repair with the
// backup's base name. The remaining findings then get a line each, followed by one edit-hint line.
std::vector<std::string> RepairReport(const std::vector<ListRepairOutcome>& outcomes, bool dryRun, AdviceFor audience)
{
    std::vector<std::string> lines;
    for (const ListRepairOutcome& o : outcomes) {
        const ListRepair& r = o.repair;
        const std::string name = InfoOf(r.list).fileName;
        if (!r.refusal.empty()) {
            lines.push_back(name + ": " + r.refusal + " " + WhereToEdit(r.list, audience));
            continue;
        }
        if (r.changed) {
            std::string what;
            for (size_t i = 0; i < r.changes.size(); ++i)
                what += (i > 0 ? "; " : "") + r.changes[i];
            if (!o.error.empty())
                lines.push_back(name + ": nicht repariert, die Liste ist unver\xc3\xa4ndert: " + o.error);
            else if (dryRun || !o.written)
                lines.push_back(name + ": w\xc3\xbcrde repariert (" + what + ").");
            else if (o.backup.empty())
                lines.push_back(name + ": repariert (" + what + ").");
            else
                lines.push_back(name + ": repariert (" + what + "). Die alte Datei liegt daneben als " + BaseName(o.backup)
                                + ".");
        }
        // After a failed write, `remaining` describes bytes that never reached disk, so it is not
        // reported.
        if (!o.error.empty())
            continue;
        for (const ListFinding& f : r.remaining)
            lines.push_back(name + ": nicht automatisch reparierbar: " + f.message);
        if (!r.remaining.empty())
            lines.push_back(name + ": " + WhereToEdit(r.list, audience));
    }
    return lines;
}

bool RepairLeftListsSound(const std::vector<ListRepairOutcome>& outcomes)
{
    // A dry run leaves a changed list unwritten, which makes the result false. An empty `outcomes`
    // gives true.
    return std::all_of(outcomes.begin(), outcomes.end(), [](const ListRepairOutcome& o) {
        return o.repair.refusal.empty() && o.error.empty() && (o.written || !o.repair.changed)
               && o.repair.remaining.empty();
    });
}

// Returns empty when the list has no content damage. A full repair yields only the repair pointer.
// A partial repair yields the repair plus where to edit. A refusal, or a plan that changes
// nothing, yields only where to edit.
std::string RepairAdvice(ListKind list, std::string_view bytes, AdviceFor audience)
{
    if (ContentDamage(list, bytes).empty())
        return {};
    const ListRepair r = PlanListRepair(list, bytes);
    // The command-line audience gets the command to type, and the other audiences get a quoted
    // button label.
    const std::string repair = audience == AdviceFor::CommandLine ? "fmsconv lists repair" : "\xe2\x80\x9eReparieren\xe2\x80\x9c";
    if (r.refusal.empty() && r.changed && r.remaining.empty())
        return "Reparatur: " + repair + ".";
    if (r.refusal.empty() && r.changed)
        return repair + " repariert einen Teil. " + WhereToEdit(list, audience);
    return WhereToEdit(list, audience);
}

} // namespace vorlux
