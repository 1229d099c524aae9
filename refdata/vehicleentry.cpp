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
        if (line == kSectionMarker)
            group = 2;
        if (!IsVehicleEntryLine(line))
            continue;
        VehicleEntry e;
        e.line = i;
        e.block = line.substr(0, 2);
        e.type = line.size() > 3 ? line.substr(3, 2) : std::string();
        e.group = group;
        e.builtIn = FindBuiltInVehicleBlock(HexDigitValue(line[0]) * 16 + HexDigitValue(line[1])) != nullptr;
        entries.push_back(std::move(e));
    }
    return entries;
}

int GroupOfLine(const std::vector<std::string>& lines, size_t line)
{
    for (size_t i = 0; i <= line && i < lines.size(); ++i)
        if (lines[i] == kSectionMarker)
            return 2;
    return 1;
}

size_t InsertEntryLine(std::vector<std::string>& lines, std::string entry, int group)
{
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
    const size_t at = last ? *last + 1 : group == 2 ? markerLine + 1 : markerLine;
    lines.insert(lines.begin() + static_cast<long>(at), std::move(entry));
    return at;
}

std::string EntryLine(std::string_view block, std::string_view type, char separator)
{
    std::string line(block);
    line += separator;
    line += type;
    return line;
}

} // namespace vorlux
