/*
 * Turns the reference lists into CSV tables for a spreadsheet and writes such a table back into
 * the lists. ListsAsCsv loads a ListSet, writes a UTF-8 table with a header row, one row per code
 * or per kfz1.fms entry, and warns about lists whose content is damaged. ImportCsv decodes the CSV
 * to UTF-8, picks its separator, parses it into records and hands them to the code-table import or
 * the vehicle-block import. Both imports gather every error in an ImportErrors and throw before
 * the set is touched, so a refused CSV changes nothing. Only then are missing lists created and
 * the edits applied, and the counts come back in a CsvImport for Summary and Notes.
 */
#include "refdata/listcsv.h"

#include "common/cp1252.h"
#include "common/csv.h"
#include "common/error.h"
#include "common/intconv.h"
#include "common/platform_file.h"
#include "refdata/listcheck.h"
#include "refdata/listset.h"
#include "refdata/namerule.h"
#include "refdata/refdata.h"
#include "refdata/vehicleentry.h"

#include <algorithm>
#include <map>
#include <set>

namespace vorlux {

namespace {

// Cap on the error lines an import names; ImportErrors stops adding after this many, so a CSV with
// hundreds of bad rows still gives a short message.
constexpr size_t kMaxErrors = 10;

// A field as the CSV writes it: in double quotes when it holds the
// separator, a quote or a line end, or begins or ends with a blank (which a
// spreadsheet might trim).
std::string Field(const std::string& utf8)
{
    // The export always separates with ';', so only that separator is tested here; a field like
    // "Nord; Süd" or " Mitte" comes out quoted, while "Mitte" stays bare.
    const bool quote = utf8.find_first_of(";\"\r\n") != std::string::npos
                       || (!utf8.empty() && (utf8.front() == ' ' || utf8.front() == '\t' || utf8.back() == ' '
                                             || utf8.back() == '\t'));
    return quote ? CsvQuoted(utf8) : utf8;
}

// Appends one record: fields joined by ';', each quoted by Field as needed, ended by a single LF.
void AddRow(std::string& csv, const std::vector<std::string>& fields)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            csv += ';';
        csv += Field(fields[i]);
    }
    csv += '\n';
}

// One parsed CSV record with the line it starts on, so errors can point to the spot the user sees
// in the file.
struct Record {
    size_t line; // where it begins in the CSV, from 1
    std::vector<std::string> fields;
};

// The records of UTF-8 CSV text. A field in double quotes may hold the
// separator, line ends and doubled quotes.
std::vector<Record> ParseCsv(std::string_view text, char separator)
{
    // Line count is kept across records because a quoted field may span several lines, and the
    // next record then starts further down; empty text gives no records at all.
    std::vector<Record> records;
    size_t line = 1;
    size_t i = 0;
    while (i < text.size()) {
        // A record always gets at least one field: a blank line yields one empty field, which
        // AllBlank later skips.
        Record record{line, {}};
        std::string field;
        bool endOfRecord = false;
        while (!endOfRecord) {
            field.clear();
            if (i < text.size() && text[i] == '"') {
                // Remembered so that an unclosed quote is reported at the line where it opened,
                // not at the end of the text.
                const size_t opened = line;
                ++i;
                for (;;) {
                    if (i >= text.size())
                        throw Error("Zeile " + std::to_string(opened) + ": das Anführungszeichen wird nicht geschlossen");
                    const char c = text[i++];
                    if (c == '"') {
                        // A doubled quote inside quotes stands for one quote character; a single
                        // one closes the field.
                        if (i < text.size() && text[i] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    // Counts LF, and CR only when no LF follows, so CR LF counts once and a lone
                    // CR once: "a\r\nb" inside quotes moves the line from 1 to 2.
                    if (c == '\n' || (c == '\r' && (i >= text.size() || text[i] != '\n')))
                        ++line;
                    field += c;
                }
            }
            // Up to the separator or the line end (after a quoted part, too).
            while (i < text.size() && text[i] != separator && text[i] != '\r' && text[i] != '\n')
                field += text[i++];
            // Text after a closing quote is appended unquoted up to the separator, so "\"ab\"c;"
            // gives the field abc.
            record.fields.push_back(field);
            if (i < text.size() && text[i] == separator) {
                ++i;
                continue;
            }
            endOfRecord = true;
            // Accepts CR LF, a lone CR or a lone LF as the end of a record; a record at the end of
            // the text without a line end still counts.
            if (i < text.size() && text[i] == '\r')
                ++i;
            if (i < text.size() && text[i] == '\n')
                ++i;
            ++line;
        }
        records.push_back(std::move(record));
    }
    return records;
}

// Strips spaces and tabs at both ends; a cell of blanks only becomes empty.
std::string Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// The code a cell names: 0-99 for the place codes, one hexadecimal digit for
// the organisation codes; -1 when it names none.
int CodeOf(std::string_view cell, CsvTable table)
{
    // Blanks around the cell are ignored, so " 07 " names code 7.
    const std::string code = Trimmed(cell);
    if (table == CsvTable::Organisations) {
        // Organisation codes are exactly one character whose hex value is taken; "A" names 10,
        // "10" names none.
        return code.size() == 1 ? HexDigitValue(code[0]) : -1;
    }
    // Place and police codes allow one or two decimal digits only, so "100", "-1" and "7a" all
    // give -1, and stoi never sees an out-of-range number.
    if (code.empty() || code.size() > 2 || !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(code);
}

// The CSV as UTF-8: UTF-8 (with or without byte-order mark) stays, anything
// else is read as code page 1252.
std::string CsvAsUtf8(std::string_view csv)
{
    // A UTF-16 file is refused outright rather than guessed, since reading it as bytes would
    // garble every name.
    if (HasUtf16ByteOrderMark(csv))
        throw Error("Die CSV-Datei ist in UTF-16 gespeichert; bitte als CSV in UTF-8 oder Codepage 1252 speichern");
    // The UTF-8 mark the export writes is dropped here, so it never ends up in the first cell.
    if (csv.starts_with(kUtf8ByteOrderMark))
        csv.remove_prefix(kUtf8ByteOrderMark.size());
    // (ASCII text is the same in both.)
    return LooksLikeUtf8(csv) ? std::string(csv) : Cp1252ToUtf8(csv);
}

// Only the first line decides: ';' wins over ',' when both occur, and a line with neither, such as
// a single column, falls back to ';'. "code,text" yields ','.
char SeparatorOf(std::string_view text)
{
    const std::string_view first = text.substr(0, text.find_first_of("\r\n"));
    if (first.find(';') != std::string_view::npos)
        return ';';
    if (first.find(',') != std::string_view::npos)
        return ',';
    return ';';
}


// The errors of an import: at most kMaxErrors named, then "…"; then each
// hint once (what helps with errors of one kind, however many lines have it).
class ImportErrors {
public:
    // After kfz limit errors, one more entry, the ellipsis, marks that lines were left out;
    // further calls add nothing, so the list holds at most kMaxErrors + 1 entries.
    void Add(size_t line, const std::string& what)
    {
        if (errors_.size() < kMaxErrors)
            errors_.push_back("Zeile " + std::to_string(line) + ": " + what);
        else if (errors_.size() == kMaxErrors)
            errors_.push_back("\xe2\x80\xa6");
    }
    // An error without a line is dropped silently once the cap is reached, with no ellipsis added.
    void Add(const std::string& what)
    {
        if (errors_.size() < kMaxErrors)
            errors_.push_back(what);
    }
    // Hints are kept once each, however many rows trigger them, and follow all errors in the
    // message.
    void Hint(const std::string& hint)
    {
        if (std::find(hints_.begin(), hints_.end(), hint) == hints_.end())
            hints_.push_back(hint);
    }
    // Throws a single Error listing all errors and then all hints; with no errors it returns and
    // the caller goes on to change the set.
    void ThrowIfAny() const
    {
        if (errors_.empty())
            return;
        std::string message = "Nichts geschrieben:";
        for (const auto& e : errors_)
            message += "\n" + e;
        for (const auto& h : hints_)
            message += "\n" + h;
        throw Error(message);
    }

private:
    std::vector<std::string> errors_;
    std::vector<std::string> hints_;
};

// A list the table needs: present, or missing (then created by an import).
// Throws the error of a list that cannot be read or is no file.
void RequireReadable(const ListSet& set, ListKind kind, bool mustExist)
{
    // Export passes mustExist true, so a missing list fails there; import passes false, since a
    // missing list is created after the CSV has been accepted.
    const ListFileBytes& disk = set.Disk(kind);
    const std::string path = set.PathOf(kind);
    if (disk.special)
        throw Error("Keine gew\xc3\xb6hnliche Datei", path);
    if (!disk.error.empty())
        throw Error(disk.error, path);
    if (mustExist && !set.Present(kind))
        throw FileError(SystemError::kFileNotFound, path);
}

// Only used on the first non-blank record; "code;text" is a header, "07;Nord" is not.
bool IsHeader(const Record& r)
{
    // A header names its columns: no digit in its first cell.
    return r.fields.front().find_first_of("0123456789") == std::string::npos;
}

// Rows that are empty or hold only blanks, such as lines a spreadsheet leaves at the end, are
// skipped by both imports.
bool AllBlank(const Record& r)
{
    return std::all_of(r.fields.begin(), r.fields.end(), [](const std::string& f) { return Trimmed(f).empty(); });
}

// A field given for a text: taken as it stands when it equals the list's text
// (so that a round trip keeps every byte), else through the name rule.
// Returns false (and tells why) when it is refused.
bool TakeField(const std::string& field, const std::string& current, size_t csvLine, ImportErrors& errors,
               std::string& text, bool& trimmed)
{
    // Reset first so a refused field never reports trimming.
    trimmed = false;
    // An unchanged field bypasses CheckName, so an exported table imported again writes back the
    // list's exact bytes.
    if (field == current) {
        // Only what a save could not write is refused.
        const std::vector<char32_t> outside = CharactersOutsideCodePage(current);
        if (!outside.empty()) {
            errors.Add(csvLine, CharactersText(outside) + " gibt es in Codepage 1252 nicht");
            return false;
        }
        text = current;
        return true;
    }
    // A changed field goes through the name rule, which may refuse it, report characters code page
    // 1252 lacks, detect text that was misread, or trim blanks.
    const NameCheck check = CheckName(field);
    if (check.Refused()) {
        errors.Add(csvLine, RefusalText(check.refusal));
        return false;
    }
    if (!check.outsideCodePage.empty()) {
        errors.Add(csvLine, CharactersText(check.outsideCodePage) + " gibt es in Codepage 1252 nicht");
        return false;
    }
    if (!check.meantText.empty()) {
        errors.Add(csvLine, MisreadText(check.text, check.meantText));
        // Added as a hint rather than an error, so it appears once even when many fields were
        // misread the same way.
        errors.Hint("Bitte die CSV-Datei als UTF-8 \xc3\xb6" "ffnen (in Excel: Daten > Aus Text/CSV, "
                    "Dateiursprung \xe2\x80\x9e" "65001: Unicode (UTF-8)\xe2\x80\x9c) oder den Text berichtigen.");
        return false;
    }
    text = check.text;
    trimmed = check.trimmed;
    return true;
}

// "1 Feld hatte" versus "3 Felder hatten": picks the singular only for exactly one.
std::string CountText(size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The characters code page 1252 lacks that a list would still hold after
// the edits, as errors: the import writes no "?".
void RefuseCharactersLeft(const ListSet& set, ListKind kind, const std::set<size_t>& replaced, ImportErrors& errors)
{
    // Lines the CSV replaced are skipped; any other line with characters code page 1252 lacks
    // would be saved with "?", so it blocks the import instead.
    for (const ListSet::Unconvertible& u : set.OutsideCodePage(kind)) {
        if (replaced.count(u.line))
            continue;
        errors.Add(std::string(InfoOf(kind).fileName) + " " + LinePlace(kind, u.line) + " enth\xc3\xa4lt "
                   + CharactersText(u.characters) + ", die es in Codepage 1252 nicht gibt, und steht nicht in der "
                   "CSV-Datei: bitte in der CSV-Datei ersetzen");
    }
}

CsvImport ImportCodeTables(ListSet& set, CsvTable table, const std::vector<Record>& records)
{
    // Organisation tables span three lists in one row, so the column count is the number of lists
    // plus the code column: 2 for places or police, 4 for organisations.
    const std::vector<ListKind>& kinds = ListsOfTable(table);
    const int codes = InfoOf(kinds.front()).codes;
    const size_t columns = kinds.size() + 1;
    const bool organisations = table == CsvTable::Organisations;
    ImportErrors errors;
    CsvImport result;
    std::vector<ListSet::LineEdit> edits;
    std::vector<std::set<size_t>> replaced(kinds.size());
    std::vector<ImportedList> counts;
    for (const ListKind kind : kinds)
        counts.push_back({kind});
    // Maps each code to the CSV line that first gave it, both to refuse duplicates and, after the
    // edits, to count the codes the CSV left out.
    std::map<int, size_t> seen; // code -> CSV line
    bool first = true;
    for (const Record& r : records) {
        if (AllBlank(r))
            continue;
        const int code = CodeOf(r.fields.front(), table);
        // Only the first non-blank record may be a header, and only when it names no code and has
        // no digit in its first cell; a later "code;text" row is an error.
        const bool header = first && code < 0 && IsHeader(r);
        first = false;
        if (header)
            continue;
        if (code < 0 || code >= codes) {
            errors.Add(r.line, "\xe2\x80\x9e" + r.fields.front() + "\xe2\x80\x9c ist kein Code ("
                                   + (organisations ? std::string("0\xe2\x80\x93" "F") : std::string("00\xe2\x80\x93" "99")) + ")");
            continue;
        }
        if (r.fields.size() < columns) {
            errors.Add(r.line, std::to_string(columns) + " Spalten erwartet ("
                                   + (organisations ? "code;rufname;kurz;lang" : "code;text") + "), gefunden "
                                   + std::to_string(r.fields.size()));
            continue;
        }
        // Extra fields are accepted only when blank, so a row like "07;Nord;;" still counts as two
        // columns.
        if (std::any_of(r.fields.begin() + static_cast<long>(columns), r.fields.end(),
                        [](const std::string& f) { return !Trimmed(f).empty(); })) {
            errors.Add(r.line, "mehr als " + std::to_string(columns) + " Spalten");
            continue;
        }
        // A second row for the same code is refused and points to the first, e.g. "Code 07 steht
        // schon in Zeile 3".
        if (const auto [at, inserted] = seen.emplace(code, r.line); !inserted) {
            errors.Add(r.line, "Code " + CodeText(kinds.front(), static_cast<size_t>(code)) + " steht schon in Zeile "
                                   + std::to_string(at->second));
            continue;
        }
        const auto line = static_cast<size_t>(code);
        for (size_t k = 0; k < kinds.size(); ++k) {
            const std::string current = set.Text(kinds[k], line);
            std::string text;
            bool trimmed = false;
            // A refused field is skipped but the rest of the row is still checked, so one import
            // reports every bad cell up to the cap.
            if (!TakeField(r.fields[k + 1], current, r.line, errors, text, trimmed))
                continue;
            result.trimmed += trimmed ? 1 : 0;
            // Marks the line as covered by the CSV even when nothing changes, so
            // RefuseCharactersLeft does not flag it.
            replaced[k].insert(line);
            // An empty field beyond a table's end changes nothing it reads,
            // except in pol.fms, whose later codes read its last line.
            const bool beyond = line >= set.Lines(kinds[k]).size();
            // Unchanged text is skipped, except a non-empty pol.fms line past its end, which is
            // written as its own line even when it matches the current text.
            if (text == current && !(beyond && kinds[k] == ListKind::Police && !text.empty()))
                continue;
            // Outside pol.fms, an empty field past the list's end has nothing to write: with 50
            // lines in orte.fms, the row "70;" changes nothing.
            if (beyond && text.empty() && kinds[k] != ListKind::Police)
                continue;
            // Empty text counts as cleared, any other as changed; a pol.fms line past the end with
            // empty text is written and counts as cleared.
            ++(text.empty() ? counts[k].cleared : counts[k].changed);
            edits.push_back({kinds[k], line, std::move(text)});
        }
    }
    for (size_t k = 0; k < kinds.size(); ++k)
        RefuseCharactersLeft(set, kinds[k], replaced[k], errors);
    // All checks run before this point, so a CSV with any error leaves the set, and every list in
    // it, unchanged.
    errors.ThrowIfAny();

    for (const ListKind kind : kinds)
        if (set.Missing(kind))
            set.Create(kind);
    // All code edits of all lists in the table are applied in one call.
    set.SetLines(edits, "CSV-Import");
    for (size_t k = 0; k < kinds.size(); ++k) {
        // Kept means a line within the codes that no CSV row named: for 100 codes, 80 lines and
        // rows for 60 of those codes, 20 are kept.
        const size_t lines = std::min(set.Lines(kinds[k]).size(), static_cast<size_t>(codes));
        for (size_t line = 0; line < lines; ++line)
            if (!seen.count(static_cast<int>(line)))
                ++counts[k].kept;
        // A list counts as edited when the set has pending changes or its save would mend the file
        // anyway.
        counts[k].edited = set.Edited(kinds[k]) || set.SaveMends(kinds[k]);
    }
    result.lists = std::move(counts);
    return result;
}

// A kfz row as the CSV gives it (fields without blanks at their ends).
struct KfzRow {
    // Where the row stands in the CSV, for its error messages.
    size_t csvLine = 0;
    std::string block;
    std::string type;
    int group = 0;              // 1 or 2
    std::optional<size_t> line; // the kfz1.fms line it names ("zeile"), from 0
};

// One or two hex digits: a block like "A3" or "7" as opposed to a header word.
bool IsBlockText(const std::string& text)
{
    return !text.empty() && text.size() <= 2
           && std::all_of(text.begin(), text.end(), [](char c) { return HexDigitValue(c) >= 0; });
}

// The character between block and type in an existing entry line, so a changed entry keeps it; a
// line too short for one gets a blank.
char SeparatorOfEntry(const std::string& line)
{
    return line.size() > 2 ? line[2] : ' ';
}

bool ReadKfzRow(const Record& r, ImportErrors& errors, size_t& trimmed, KfzRow& row)
{
    // Three or four columns are accepted, and extra fields beyond the fourth only if blank.
    if (r.fields.size() < 3
        || std::any_of(r.fields.begin() + std::min<long>(4, static_cast<long>(r.fields.size())), r.fields.end(),
                       [](const std::string& f) { return !Trimmed(f).empty(); })) {
        errors.Add(r.line, "3 oder 4 Spalten erwartet (block;typ;gruppe;zeile), gefunden " + std::to_string(r.fields.size()));
        return false;
    }
    row.csvLine = r.line;
    // Counts each of the first three fields that had blanks at its ends; the line column is not
    // counted.
    for (size_t i = 0; i < 3; ++i)
        trimmed += Trimmed(r.fields[i]) != r.fields[i] ? 1 : 0;
    row.block = Trimmed(r.fields[0]);
    row.type = Trimmed(r.fields[1]);
    const std::string group = Trimmed(r.fields[2]);
    // Group 1 and 2 may also be written as the vehicle numbers they cover, with a hyphen or a
    // dash.
    if (group == "1" || group == "1-4" || group == "1\xe2\x80\x93" "4") {
        row.group = 1;
    } else if (group == "2" || group == "5-8" || group == "5\xe2\x80\x93" "8") {
        row.group = 2;
    } else {
        errors.Add(r.line, "\xe2\x80\x9e" + group + "\xe2\x80\x9c ist keine Gruppe (1 f\xc3\xbcr die Fahrzeugnummern 1\xe2\x80\x93"
                               "4, 2 f\xc3\xbcr 5\xe2\x80\x93" "8)");
        return false;
    }
    if (r.fields.size() == 4 && !Trimmed(r.fields[3]).empty()) {
        const std::string line = Trimmed(r.fields[3]);
        // Up to six digits and not zero, so stoul cannot overflow and the shown number is at least
        // 1.
        if (line.size() > 6 || !std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; })
            || std::stoul(line) == 0) {
            errors.Add(r.line, "\xe2\x80\x9e" + line + "\xe2\x80\x9c ist keine Zeilennummer");
            return false;
        }
        row.line = static_cast<size_t>(std::stoul(line)) - 1;
    }
    return true;
}

CsvImport ImportVehicleBlocks(ListSet& set, const std::vector<Record>& records)
{
    ImportErrors errors;
    CsvImport result;
    std::vector<KfzRow> rows;
    bool first = true;
    for (const Record& r : records) {
        if (AllBlank(r))
            continue;
        // A first row counts as a header only if its first cell could not be a block: "block" is a
        // header, "AB" is not.
        const bool header = first && IsHeader(r) && !IsBlockText(Trimmed(r.fields.front()));
        first = false;
        if (header)
            continue;
        KfzRow row;
        if (ReadKfzRow(r, errors, result.trimmed, row))
            rows.push_back(std::move(row));
    }
    // Rows that cannot be read stop the import before any entry is matched.
    errors.ThrowIfAny();

    std::vector<std::string> lines = set.Lines(ListKind::VehicleBlocks);
    const std::vector<VehicleEntry> entries = VehicleEntries(lines);
    ImportedList counts{ListKind::VehicleBlocks};
    std::set<size_t> named;   // entry lines a row names
    std::set<size_t> removed; // lines removed or moved away
    std::vector<std::pair<std::string, int>> inserts; // entry lines to put into a group
    for (const KfzRow& row : rows) {
        // The entry the row names: its line ("zeile" as shown), else the
        // entry in force of its block in its group.
        std::optional<size_t> target;
        // The named line is taken only if it still holds an entry not claimed by an earlier row;
        // otherwise the row falls back to its block and group.
        if (row.line && *row.line < lines.size() && IsVehicleEntryLine(lines[*row.line]) && !named.count(*row.line))
            target = row.line;
        // No break: the last entry of the block in the group wins, which is the one in force when
        // a block repeats. Matching also tries the block as CheckEntry writes it, so "ab" finds an
        // "AB" entry.
        if (!target)
            for (const VehicleEntry& e : entries)
                if ((e.block == row.block || e.block == CheckEntry(row.block, "00").block) && e.group == row.group
                    && !named.count(e.line))
                    target = e.line;
        if (target) {
            // Claimed at once, so a second row for the same block and group targets an earlier
            // entry instead of the same one.
            named.insert(*target);
            const std::string& old = lines[*target];
            const std::string oldType = old.size() > 3 ? old.substr(3, 2) : std::string();
            const int oldGroup = GroupOfLine(lines, *target);
            // As shown: nothing to check, nothing to change.
            if (row.block == old.substr(0, 2) && row.type == oldType && row.group == oldGroup)
                continue;
            // An empty type removes the matched entry.
            if (row.type.empty()) {
                removed.insert(*target);
                ++counts.cleared;
                continue;
            }
        } else if (row.type.empty()) {
            continue; // no such entry: nothing to remove
        }
        // A new or changed entry, written as the lookup reads codes.
        const EntryCheck checked = CheckEntry(row.block, row.type);
        // The block and type go through the same check the lookup applies, and a refused pair is
        // an error for that CSV line.
        if (checked.refusal != EntryCheck::Refusal::None) {
            errors.Add(row.csvLine, EntryRefusalText(checked, row.block, row.type));
            continue;
        }
        const std::string& type = checked.type;
        // A block kept as the file writes it stays so; a new spelling is upper case.
        const std::string written = target && lines[*target].substr(0, 2) == row.block ? row.block : checked.block;
        if (written != row.block && checked.upperCased)
            ++result.upperCased;
        if (!target) {
            // Entries with no match are queued and placed into their group only after the
            // removals.
            inserts.emplace_back(EntryLine(written, type), row.group);
            ++counts.added;
            continue;
        }
        const std::string entry = EntryLine(written, type, SeparatorOfEntry(lines[*target]));
        // A changed group cannot be edited in place: the old line is removed and the entry queued
        // for the new group.
        if (GroupOfLine(lines, *target) != row.group) {
            removed.insert(*target);
            inserts.emplace_back(entry, row.group);
        } else {
            lines[*target] = entry;
        }
        ++counts.changed;
    }
    errors.ThrowIfAny();
    // Entries no row claimed are kept as they are and counted.
    for (const VehicleEntry& e : entries)
        if (!named.count(e.line))
            ++counts.kept;

    if (set.Missing(ListKind::VehicleBlocks))
        set.Create(ListKind::VehicleBlocks);
    // Removed lines are dropped before inserting, so the queued entries go into the list as it
    // will be saved.
    std::vector<std::string> rebuilt;
    for (size_t i = 0; i < lines.size(); ++i)
        if (!removed.count(i))
            rebuilt.push_back(lines[i]);
    for (auto& [entry, group] : inserts)
        InsertEntryLine(rebuilt, entry, group);
    // The whole kfz1.fms content is replaced in one call.
    set.ReplaceLines(ListKind::VehicleBlocks, std::move(rebuilt), "CSV-Import");
    counts.edited = set.Edited(ListKind::VehicleBlocks) || set.SaveMends(ListKind::VehicleBlocks);
    result.lists.push_back(counts);
    return result;
}

} // namespace

// Maps a table name to its table; any other name gives no table.
std::optional<CsvTable> CsvTableNamed(std::string_view name)
{
    if (name == "orte")
        return CsvTable::Places;
    if (name == "pol")
        return CsvTable::Police;
    if (name == "org")
        return CsvTable::Organisations;
    if (name == "kfz")
        return CsvTable::VehicleBlocks;
    return std::nullopt;
}

// The lists each table covers, in column order; an organisation row is code, call name, short
// name, long name.
const std::vector<ListKind>& ListsOfTable(CsvTable table)
{
    static const std::vector<ListKind> places = {ListKind::Places};
    static const std::vector<ListKind> police = {ListKind::Police};
    static const std::vector<ListKind> organisations = {ListKind::OrgCallNames, ListKind::OrgShortNames,
                                                        ListKind::OrgLongNames};
    static const std::vector<ListKind> vehicles = {ListKind::VehicleBlocks};
    switch (table) {
    case CsvTable::Places: return places;
    case CsvTable::Police: return police;
    case CsvTable::Organisations: return organisations;
    // The vehicle case falls out of the switch so that every path returns a list.
    case CsvTable::VehicleBlocks: break;
    }
    return vehicles;
}

ShownCsv ListsAsCsv(const std::string& dataDir, CsvTable table)
{
    ListSet set(dataDir);
    set.Load();
    const std::vector<ListKind>& kinds = ListsOfTable(table);
    for (const ListKind kind : kinds)
        RequireReadable(set, kind, true);

    ShownCsv shown;
    // Starts with the UTF-8 mark so a spreadsheet opens the text as UTF-8.
    shown.csv.assign(kUtf8ByteOrderMark);
    // Gathers the findings of the table's lists so each damaged one gets a single warning with its
    // summaries.
    for (const DamagedList& d : DamagedLists([&] {
             std::vector<ListFinding> all;
             for (const ListKind kind : kinds)
                 for (const ListFinding& f : set.Findings(kind))
                     all.push_back(f);
             return all;
         }()))
        shown.warnings.push_back(std::string(InfoOf(d.list).fileName) + " ist besch\xc3\xa4" "digt (" + SummaryText(d)
                                 + "): die Tabelle zeigt die Namen, wie sie gemeint sind, nicht wie das Programm sie "
                                   "jetzt liest. fmsconv lists import schreibt die Liste in Codepage 1252 mit CR LF.");

    if (table == CsvTable::VehicleBlocks) {
        std::vector<std::string> lines;
        for (const std::string& line : set.Lines(ListKind::VehicleBlocks))
            lines.push_back(LineBytes(line));
        AddRow(shown.csv, {"block", "typ", "gruppe", "zeile"});
        for (const VehicleEntry& e : VehicleEntries(lines))
            AddRow(shown.csv, {Cp1252ToUtf8(e.block), Cp1252ToUtf8(e.type), std::to_string(e.group), std::to_string(e.line + 1)});
        return shown;
    }

    const size_t codes = static_cast<size_t>(InfoOf(kinds.front()).codes);
    size_t rows = 0;
    for (const ListKind kind : kinds)
        rows = std::max(rows, std::min(set.Lines(kind).size(), codes));
    if (table == CsvTable::Organisations)
        AddRow(shown.csv, {"code", "rufname", "kurz", "lang"});
    else
        AddRow(shown.csv, {"code", "text"});
    for (size_t row = 0; row < rows; ++row) {
        std::vector<std::string> fields = {CodeText(kinds.front(), row)};
        for (const ListKind kind : kinds)
            fields.push_back(set.Text(kind, row));
        AddRow(shown.csv, fields);
    }
    return shown;
}

CsvImport ImportCsv(ListSet& set, CsvTable table, std::string_view csv)
{
    // Lists are checked first, so an unreadable list fails before the CSV is even decoded.
    for (const ListKind kind : ListsOfTable(table))
        RequireReadable(set, kind, false);
    const std::string text = CsvAsUtf8(csv);
    const std::vector<Record> records = ParseCsv(text, SeparatorOf(text));
    if (table == CsvTable::VehicleBlocks)
        return ImportVehicleBlocks(set, records);
    return ImportCodeTables(set, table, records);
}

// Joins the non-zero counts with ", "; when all are zero the text is empty.
std::string ImportedList::Summary() const
{
    // Lists with codes speak of codes, kfz1.fms of entries.
    const bool codes = InfoOf(list).codes > 0;
    std::vector<std::string> parts;
    if (changed)
        parts.push_back(CountText(changed, codes ? "Code ge\xc3\xa4ndert" : "Eintrag ge\xc3\xa4ndert",
                                  codes ? "Codes ge\xc3\xa4ndert" : "Eintr\xc3\xa4ge ge\xc3\xa4ndert"));
    if (added)
        parts.push_back(CountText(added, "Eintrag hinzugef\xc3\xbcgt", "Eintr\xc3\xa4ge hinzugef\xc3\xbcgt"));
    if (cleared)
        parts.push_back(CountText(cleared, codes ? "Code geleert (leeres Feld)" : "Eintrag entfernt (leerer Typ)",
                                  codes ? "Codes geleert (leere Felder)" : "Eintr\xc3\xa4ge entfernt (leerer Typ)"));
    if (kept)
        parts.push_back(CountText(kept, codes ? "Code steht nicht in der CSV-Datei und beh\xc3\xa4lt seinen Text"
                                              : "Eintrag steht nicht in der CSV-Datei und bleibt",
                                  codes ? "Codes stehen nicht in der CSV-Datei und behalten ihren Text"
                                        : "Eintr\xc3\xa4ge stehen nicht in der CSV-Datei und bleiben"));
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i > 0 ? ", " : "") + parts[i];
    return text;
}

// One note per kind of adjustment the import made on its own, for trimmed fields and upper-cased
// blocks; none when neither happened.
std::vector<std::string> CsvImport::Notes() const
{
    std::vector<std::string> notes;
    if (trimmed)
        notes.push_back(CountText(trimmed, "Feld hatte", "Felder hatten")
                        + " Leerzeichen am Anfang oder Ende; sie wurden entfernt.");
    if (upperCased)
        notes.push_back(CountText(upperCased, "Block", "Bl\xc3\xb6" "cke")
                        + " in Gro\xc3\x9f" "buchstaben \xc3\xbc" "bernommen, wie Decoder und Codedateien sie schreiben.");
    return notes;
}

} // namespace vorlux
