#include "refdata/listcsv.h"

#include "common/cp1252.h"
#include "common/csv.h"
#include "common/error.h"
#include "common/intconv.h"
#include "refdata/refdata.h"
#include "common/platform_file.h"

#include <algorithm>
#include <map>

namespace vorlux {

namespace {

constexpr size_t kMaxErrors = 10;

const std::vector<ListKind>& ListsOf(CsvTable table)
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
    case CsvTable::VehicleBlocks: break;
    }
    return vehicles;
}

// The lines of a list in `dataDir`; none for a missing list, unless it must
// be there (to be shown).
ListText ReadList(const std::string& dataDir, ListKind list, bool mustExist = false)
{
    const std::string path = dataDir + InfoOf(list).fileName;
    const ListFileBytes file = ReadListFile(path);
    if (!file.error.empty())
        throw Error(file.error, path);
    if (file.special)
        throw Error("Keine gewöhnliche Datei", path);
    if (mustExist && !file.exists)
        throw FileError(SystemError::kFileNotFound, path);
    return SplitListText(file.bytes);
}

// A field as the CSV writes it: in double quotes when it holds the
// separator, a quote or a line end, or begins or ends with a blank (which a
// spreadsheet might trim).
std::string Field(const std::string& utf8)
{
    const bool quote = utf8.find_first_of(";\"\r\n") != std::string::npos
                       || (!utf8.empty() && (utf8.front() == ' ' || utf8.front() == '\t' || utf8.back() == ' '
                                             || utf8.back() == '\t'));
    return quote ? CsvQuoted(utf8) : utf8;
}

void AddRow(std::string& csv, const std::vector<std::string>& fields)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            csv += ';';
        csv += Field(fields[i]);
    }
    csv += '\n';
}

struct Record {
    size_t line; // where it begins in the CSV, from 1
    std::vector<std::string> fields;
};

// The records of UTF-8 CSV text. A field in double quotes may hold the
// separator, line ends and doubled quotes.
std::vector<Record> ParseCsv(std::string_view text, char separator)
{
    std::vector<Record> records;
    size_t line = 1;
    size_t i = 0;
    while (i < text.size()) {
        Record record{line, {}};
        std::string field;
        bool endOfRecord = false;
        while (!endOfRecord) {
            field.clear();
            if (i < text.size() && text[i] == '"') {
                const size_t opened = line;
                ++i;
                for (;;) {
                    if (i >= text.size())
                        throw Error("Zeile " + std::to_string(opened) + ": das Anführungszeichen wird nicht geschlossen");
                    const char c = text[i++];
                    if (c == '"') {
                        if (i < text.size() && text[i] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n' || (c == '\r' && (i >= text.size() || text[i] != '\n')))
                        ++line;
                    field += c;
                }
            }
            // Up to the separator or the line end (after a quoted part, too).
            while (i < text.size() && text[i] != separator && text[i] != '\r' && text[i] != '\n')
                field += text[i++];
            record.fields.push_back(field);
            if (i < text.size() && text[i] == separator) {
                ++i;
                continue;
            }
            endOfRecord = true;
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
    const std::string code = Trimmed(cell);
    if (table == CsvTable::Organisations) {
        return code.size() == 1 ? HexDigitValue(code[0]) : -1;
    }
    if (code.empty() || code.size() > 2 || !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(code);
}

// The CSV as UTF-8: UTF-8 (with or without byte-order mark) stays, anything
// else is read as code page 1252.
std::string CsvAsUtf8(std::string_view csv)
{
    if (HasUtf16ByteOrderMark(csv))
        throw Error("Die CSV-Datei ist in UTF-16 gespeichert; bitte als CSV in UTF-8 oder Codepage 1252 speichern");
    if (csv.starts_with(kUtf8ByteOrderMark))
        csv.remove_prefix(kUtf8ByteOrderMark.size());
    // (ASCII text is the same in both.)
    return LooksLikeUtf8(csv) ? std::string(csv) : Cp1252ToUtf8(csv);
}

char SeparatorOf(std::string_view text)
{
    const std::string_view first = text.substr(0, text.find_first_of("\r\n"));
    if (first.find(';') != std::string_view::npos)
        return ';';
    if (first.find(',') != std::string_view::npos)
        return ',';
    return ';';
}

} // namespace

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

std::string ListsAsCsv(const std::string& dataDir, CsvTable table)
{
    std::string csv;
    if (table == CsvTable::VehicleBlocks) {
        const ListText kfz = ReadList(dataDir, ListKind::VehicleBlocks, true);
        AddRow(csv, {"block", "typ", "gruppe", "zeile"});
        int section = 1;
        for (size_t i = 0; i < kfz.lines.size(); ++i) {
            const std::string& line = kfz.lines[i];
            if (line == kSectionMarker)
                section = 2;
            if (IsVehicleEntryLine(line))
                AddRow(csv, {Cp1252ToUtf8(line.substr(0, 2)), Cp1252ToUtf8(line.size() > 3 ? line.substr(3, 2) : ""),
                             std::to_string(section), std::to_string(i + 1)});
        }
        return csv;
    }

    const std::vector<ListKind>& kinds = ListsOf(table);
    std::vector<ListText> texts;
    size_t rows = 0;
    const size_t codes = static_cast<size_t>(InfoOf(kinds.front()).codes);
    for (const ListKind kind : kinds) {
        texts.push_back(ReadList(dataDir, kind, true));
        rows = std::max(rows, std::min(texts.back().lines.size(), codes));
    }
    if (table == CsvTable::Organisations)
        AddRow(csv, {"code", "rufname", "kurz", "lang"});
    else
        AddRow(csv, {"code", "text"});
    for (size_t row = 0; row < rows; ++row) {
        std::vector<std::string> fields = {CodeText(kinds.front(), row)};
        for (const ListText& text : texts)
            fields.push_back(row < text.lines.size() ? Cp1252ToUtf8(text.lines[row]) : std::string());
        AddRow(csv, fields);
    }
    return csv;
}

std::vector<ImportedList> ListsFromCsv(const std::string& dataDir, CsvTable table, std::string_view csv)
{
    if (table == CsvTable::VehicleBlocks)
        throw Error("kfz1.fms wird nicht aus CSV gelesen; Einträge ändern Sie im Fenster \xe2\x80\x9eReferenzlisten\xe2\x80\x9c");
    const std::vector<ListKind>& kinds = ListsOf(table);
    const int codes = InfoOf(kinds.front()).codes;
    const size_t columns = kinds.size() + 1;
    const std::string text = CsvAsUtf8(csv);
    const std::vector<Record> records = ParseCsv(text, SeparatorOf(text));

    // cells[k][code]: the text of list k for the code (code page 1252), and
    // whether the CSV gave it.
    std::vector<std::vector<std::string>> cells(kinds.size(), std::vector<std::string>(static_cast<size_t>(codes)));
    std::vector<std::vector<bool>> given(kinds.size(), std::vector<bool>(static_cast<size_t>(codes)));
    std::map<int, size_t> seen; // code -> CSV line
    std::vector<std::string> errors;
    const auto fail = [&](size_t line, const std::string& what) {
        if (errors.size() < kMaxErrors)
            errors.push_back("Zeile " + std::to_string(line) + ": " + what);
        else if (errors.size() == kMaxErrors)
            errors.push_back("\xe2\x80\xa6");
    };
    bool first = true;
    for (const Record& r : records) {
        if (std::all_of(r.fields.begin(), r.fields.end(), [](const std::string& f) { return Trimmed(f).empty(); }))
            continue;
        const int code = CodeOf(r.fields.front(), table);
        // A header names its columns: no code, and no digit in its first cell.
        const bool header = first && code < 0
                            && r.fields.front().find_first_of("0123456789") == std::string::npos;
        first = false;
        if (header)
            continue;
        if (code < 0 || code >= codes) {
            fail(r.line, "\xe2\x80\x9e" + r.fields.front() + "\xe2\x80\x9c ist kein Code ("
                             + (table == CsvTable::Organisations ? std::string("0\xe2\x80\x93" "F") : std::string("00\xe2\x80\x93" "99")) + ")");
            continue;
        }
        if (r.fields.size() < columns) {
            fail(r.line, std::to_string(columns) + " Spalten erwartet ("
                             + (table == CsvTable::Organisations ? "code;rufname;kurz;lang" : "code;text") + "), gefunden "
                             + std::to_string(r.fields.size()));
            continue;
        }
        if (std::any_of(r.fields.begin() + static_cast<long>(columns), r.fields.end(),
                        [](const std::string& f) { return !Trimmed(f).empty(); })) {
            fail(r.line, "mehr als " + std::to_string(columns) + " Spalten");
            continue;
        }
        if (const auto [at, inserted] = seen.emplace(code, r.line); !inserted) {
            fail(r.line, "Code " + CodeText(kinds.front(), static_cast<size_t>(code)) + " steht schon in Zeile "
                             + std::to_string(at->second));
            continue;
        }
        for (size_t k = 0; k < kinds.size(); ++k) {
            const std::string& cell = r.fields[k + 1];
            if (cell.find_first_of("\r\n") != std::string::npos) {
                fail(r.line, "ein Name enthält einen Zeilenumbruch");
                continue;
            }
            if (cell.find_first_of(std::string_view("\0\x1a", 2)) != std::string::npos) {
                fail(r.line, "ein Name enthält ein Steuerzeichen (NUL oder Strg+Z)");
                continue;
            }
            std::string bytes;
            char32_t missing = 0;
            if (!Utf8ToCp1252Exact(cell, bytes, missing)) {
                fail(r.line, DescribeCharacter(missing) + " gibt es in Codepage 1252 nicht");
                continue;
            }
            cells[k][static_cast<size_t>(code)] = std::move(bytes);
            // An empty organisation cell beyond a table's end makes no line;
            // a row of orte or pol always names its line.
            given[k][static_cast<size_t>(code)] = table != CsvTable::Organisations || !cell.empty();
        }
    }
    if (!errors.empty()) {
        std::string message = "Nichts geschrieben:";
        for (const auto& e : errors)
            message += "\n" + e;
        throw Error(message);
    }

    std::vector<ImportedList> result;
    for (size_t k = 0; k < kinds.size(); ++k) {
        std::vector<const std::string*> texts(static_cast<size_t>(codes), nullptr);
        for (size_t c = 0; c < texts.size(); ++c)
            if (given[k][c])
                texts[c] = &cells[k][c];
        const ListText old = ReadList(dataDir, kinds[k]);
        result.push_back({kinds[k], JoinListText(WithTableTexts(old, codes, texts))});
    }
    return result;
}

} // namespace vorlux
