/*
 * Turns the two lists of a code file into BOSWatch's description table and reports what it did.
 * BoswatchIdentifier picks eight hexadecimal characters from a code and lowers their case. Both
 * MakeBoswatchTable overloads gather the lines, convert the code page 1252 names to UTF-8 and hand
 * them to MakeBoswatchTableFromUtf8Names. That function pairs record lines with names by index and
 * counts each line it skips. WriteBoswatchTable and BoswatchStatusText then work only from the
 * returned struct.
 */
#include "codefile/boswatch.h"

#include "codefile/merge.h"
#include "common/cp1252.h"

#include <array>
#include <unordered_set>

namespace vorlux {

namespace {

// Positions (from 0) of the identifier's characters in an FMS code.
constexpr std::array<size_t, 8> kIdentifierPositions = {0, 2, 4, 5, 7, 8, 10, 11};

// "1 Eintrag" or "3 Einträge".
std::string Count(std::uint64_t n, const char* one, const char* many)
{
    // Only exactly 1 takes the singular; 0 reads "0 Einträge".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

std::string BoswatchIdentifier(std::string_view code)
{
    std::string id;
    for (const size_t pos : kIdentifierPositions) {
        // A code shorter than 12 characters fails here, since the last position read is 11.
        if (pos >= code.size())
            return {};
        const char c = code[pos];
        // Digits and a–f pass as they are; A–F are moved to lower case, so "A-9 05-04-82" starts
        // with 'a'.
        if (c >= '0' && c <= '9')
            id += c;
        else if (c >= 'a' && c <= 'f')
            id += c;
        else if (c >= 'A' && c <= 'F')
            id += static_cast<char>(c - 'A' + 'a');
        else
            return {};
    }
    return id;
}

BoswatchTable MakeBoswatchTable(const std::vector<std::string>& leftLines, const std::vector<std::string>& rightLines)
{
    std::vector<std::string> names;
    names.reserve(rightLines.size());
    for (const std::string& line : rightLines)
        names.push_back(Cp1252ToUtf8(line));
    // Both overloads end here, so the window and the command line share one pairing rule.
    return MakeBoswatchTableFromUtf8Names(leftLines, names);
}

BoswatchTable MakeBoswatchTableFromUtf8Names(const std::vector<std::string>& leftLines,
                                             const std::vector<std::string>& rightLines)
{
    BoswatchTable table;
    table.bytes = "fms,description\n";
    std::unordered_set<std::string> seen;
    // Line 0 of each list is the header line (or stands for it).
    const size_t records = leftLines.empty() ? 0 : leftLines.size() - 1;
    const size_t names = rightLines.empty() ? 0 : rightLines.size() - 1;
    // Index i pairs leftLines[i] with rightLines[i]. With 4 left and 3 right lines, records is 3
    // and names is 2, so record 3 has no name and counts as withoutName.
    for (size_t i = 1; i <= records; ++i) {
        const std::string id = BoswatchIdentifier(leftLines[i]);
        if (id.empty()) {
            ++table.invalidCodes;
            continue;
        }
        if (i > names || rightLines[i].empty()) {
            ++table.withoutName;
            continue;
        }
        // A duplicate is still written and only counted; BOSWatch keeps the later row.
        if (!seen.insert(id).second)
            ++table.duplicates;
        table.bytes += id;
        table.bytes += ',';
        table.bytes += CsvQuoted(rightLines[i]);
        table.bytes += '\n';
        ++table.rows;
    }
    // Names the user added below the last record line have no code to go with.
    for (size_t i = records + 1; i <= names; ++i)
        if (!rightLines[i].empty())
            ++table.unusedNames;
    return table;
}

BoswatchTable MakeBoswatchTable(const ListElement& left, const ListElement& right)
{
    std::vector<std::string> leftLines;
    std::vector<std::string> rightLines;
    left.ForEachLine([&](std::string_view line) { leftLines.emplace_back(line); });
    right.ForEachLine([&](std::string_view line) { rightLines.emplace_back(line); });
    return MakeBoswatchTable(leftLines, rightLines);
}

void WriteBoswatchTable(const std::string& target, const BoswatchTable& table)
{
    // Commit runs only after the whole write; if Write throws, the target stays as it was.
    ReplacementFile out(target);
    out.Writer().Write(table.bytes);
    out.Commit();
}

std::string BoswatchStatusText(const BoswatchTable& table, const std::string& target)
{
    std::string text;
    // With an empty target, the text starts directly with the count.
    if (!target.empty())
        text = "Datei \"" + FileNameOf(target) + "\" gespeichert: ";
    text += Count(table.rows, "Eintrag", "Einträge") + " geschrieben";
    if (table.invalidCodes)
        text += ", " + Count(table.invalidCodes, "Zeile", "Zeilen") + " ohne gültige FMS-Kennung übersprungen";
    if (table.withoutName)
        text += ", " + Count(table.withoutName, "Zeile", "Zeilen") + " ohne Rufnamen übersprungen";
    if (table.duplicates)
        text += ", " + Count(table.duplicates, "Eintrag", "Einträge")
                + " mit doppelter FMS-Kennung (in BOSWatch gilt der letzte)";
    if (table.unusedNames)
        text += ", " + Count(table.unusedNames, "Rufname", "Rufnamen") + " ohne Code nicht verwendet";
    return text + ".";
}

} // namespace vorlux
