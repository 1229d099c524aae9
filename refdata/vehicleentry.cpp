/*
 * Reads and edits kfz1.fms lines as entries. VehicleEntries walks the lines, switching the group
 * at the marker, and records every line that starts with two hexadecimal digits, flagging blocks
 * found in the built-in rows. InsertEntryLine uses that list to place a new line. CheckEntry
 * normalises a typed block and type and refuses built-in blocks. EntryRefusalText and EntryLine
 * turn its result into a message or a line.
 */
#include "refdata/vehicleentry.h"

#include "common/intconv.h"
#include "refdata/refdata.h"

#include <algorithm>
#include <optional>

namespace vorlux {

bool IsVehicleEntryLine(std::string_view line)
{
    return line.size() >= 2 && HexDigitValue(line[0]) >= 0 && HexDigitValue(line[1]) >= 0;
}

KfzEntry ReadKfzEntry(std::string_view lookupResult)
{
    // Characters `from` to `to` (from 1), as far as the text reaches.
    const auto chars = [&](size_t from, size_t to) {
        // A start beyond the text gives an empty field, and substr clamps the end. "1C 62-2" gives
        // type 62 from "62" and section 2 from "2".
        return from > lookupResult.size() ? std::string_view() : lookupResult.substr(from - 1, to - from + 1);
    };
    const int type = StrToInt(chars(4, 5));
    return {type, StrToInt(chars(7, 7))};
}

bool VehicleEntry::LowerCase() const
{
    return block.find_first_of("abcdef") != std::string::npos;
}

std::vector<VehicleEntry> VehicleEntries(const std::vector<std::string>& lines)
{
    std::vector<VehicleEntry> entries;
    int group = 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // The marker is tested before the entry test. Its '[' is no hexadecimal digit, so the
        // marker line is never an entry, and the group never returns to 1.
        if (line == kSectionMarker)
            group = 2;
        if (!IsVehicleEntryLine(line))
            continue;
        VehicleEntry e;
        e.line = i;
        e.block = line.substr(0, 2);
        // The type is taken from character 4 whatever the separator is; a four-character line
        // yields one type character.
        e.type = line.size() > 3 ? line.substr(3, 2) : std::string();
        e.group = group;
        // The two digits form one value, first times 16 plus second: "1C" gives 28.
        e.builtIn = FindBuiltInVehicleBlock(HexDigitValue(line[0]) * 16 + HexDigitValue(line[1])) != nullptr;
        entries.push_back(std::move(e));
    }
    return entries;
}

int GroupOfLine(const std::vector<std::string>& lines, size_t line)
{
    // The scan includes `line` itself, so the marker line belongs to group 2.
    for (size_t i = 0; i <= line && i < lines.size(); ++i)
        if (lines[i] == kSectionMarker)
            return 2;
    return 1;
}

size_t InsertEntryLine(std::vector<std::string>& lines, std::string entry, int group)
{
    // Without a marker in group 1, markerLine becomes lines.size(), so the insertion point is the
    // end.
    auto marker = std::find(lines.begin(), lines.end(), std::string(kSectionMarker));
    if (group == 2 && marker == lines.end()) {
        lines.emplace_back(kSectionMarker);
        marker = lines.end() - 1;
    }
    const size_t markerLine = static_cast<size_t>(marker - lines.begin());
    std::optional<size_t> last;
    for (const VehicleEntry& e : VehicleEntries(lines))
        if (e.group == group)
            last = e.line;
    // With {"1C 62","[2]"}, group 1 inserts at 1 after its last entry, while group 2, having no
    // entries, inserts at 2, right after the marker.
    const size_t at = last ? *last + 1 : group == 2 ? markerLine + 1 : markerLine;
    lines.insert(lines.begin() + static_cast<long>(at), std::move(entry));
    return at;
}

namespace {

// The block's hexadecimal letters in upper case, as codes write them; true
// when one changed.
bool UpperCaseBlockLetters(std::string& text)
{
    bool changed = false;
    // Only the first two characters, the block, are changed; letters later in the line stay.
    for (size_t i = 0; i < 2 && i < text.size(); ++i) {
        char& c = text[i];
        if (c >= 'a' && c <= 'f') {
            c = static_cast<char>(c - 'a' + 'A');
            changed = true;
        }
    }
    return changed;
}

} // namespace

std::string WithUpperCaseBlock(std::string_view line, bool* upperCased)
{
    std::string text(line);
    const bool changed = IsVehicleEntryLine(text) && UpperCaseBlockLetters(text);
    if (upperCased)
        *upperCased = changed;
    return text;
}

EntryCheck CheckEntry(std::string_view blockText, std::string_view typeText)
{
    EntryCheck check;
    std::string block(blockText);
    // Only a lone digit is padded; a lone letter such as "C" is refused.
    if (block.size() == 1 && block[0] >= '0' && block[0] <= '9')
        block.insert(0, 1, '0');
    // Exactly two characters are required: "1C5" starts like an entry but is refused.
    if (!IsVehicleEntryLine(block) || block.size() != 2) {
        check.refusal = EntryCheck::Refusal::NotABlock;
        return check;
    }
    check.upperCased = UpperCaseBlockLetters(block);
    // The block is kept for a built-in refusal so that EntryRefusalText can name it.
    if (FindBuiltInVehicleBlock(HexDigitValue(block[0]) * 16 + HexDigitValue(block[1]))) {
        check.block = block;
        check.refusal = EntryCheck::Refusal::BuiltInBlock;
        return check;
    }
    std::string type(typeText);
    // "5" becomes "05"; an empty or three-character type is refused.
    if (type.size() == 1)
        type.insert(0, 1, '0');
    if (type.size() != 2 || !std::all_of(type.begin(), type.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        check.refusal = EntryCheck::Refusal::NotAType;
        return check;
    }
    check.block = std::move(block);
    check.type = std::move(type);
    return check;
}

std::string EntryRefusalText(const EntryCheck& check, std::string_view typedBlock, std::string_view typedType)
{
    switch (check.refusal) {
    case EntryCheck::Refusal::None:
        break;
    case EntryCheck::Refusal::NotABlock:
        return "\xe2\x80\x9e" + std::string(typedBlock) + "\xe2\x80\x9c ist kein Block: ein Block besteht aus zwei "
               "Hexadezimalziffern, wie die FMS-Codes sie an Stelle 11\xe2\x80\x93" "12 tragen (z. B. 1C)";
    case EntryCheck::Refusal::BuiltInBlock:
        return "Block " + check.block + " kennt das Programm selbst; ein Eintrag daf\xc3\xbcr w\xc3\xbcrde nie gelesen";
    case EntryCheck::Refusal::NotAType:
        return "\xe2\x80\x9e" + std::string(typedType) + "\xe2\x80\x9c ist kein Fahrzeugtyp: ein Fahrzeugtyp besteht "
               "aus zwei Ziffern (z. B. 05)";
    }
    return {};
}

std::string EntryLine(std::string_view block, std::string_view type, char separator)
{
    // No validation happens here, so the parts must already be checked, as CheckEntry gives them.
    std::string line(block);
    line += separator;
    line += type;
    return line;
}

} // namespace vorlux
