/*
 * Looks up names for codes in two ways. FolderListSource hands each lookup to functions that read
 * the data folder. MemoryListSource answers from lines set in memory, as ListSet::Source fills it.
 * In memory, codes beyond a table's code count or its lines read empty. Police codes past the end
 * read the last line, and a list never set fails like a missing file.
 */
#include "refdata/listsource.h"

#include "common/error.h"
#include "common/platform_file.h"
#include "refdata/listtext.h"
#include "refdata/refdata.h"
#include "refdata/vehicleentry.h"

namespace vorlux {

int OrganisationLine(int orgCode, bool othersAsFireBrigade)
{
    return (orgCode == 13 && othersAsFireBrigade) ? 6 : orgCode;
}

std::string FolderListSource::Place(int placeCode) const
{
    return LookupOrt(dataDir_, placeCode);
}

std::string FolderListSource::Organisation(ListKind table, int orgCode, bool othersAsFireBrigade) const
{
    return LookupHiOrg(dataDir_, table, orgCode, othersAsFireBrigade);
}

std::string FolderListSource::Police(int placeCode) const
{
    return LookupPolName(dataDir_, placeCode);
}

std::string FolderListSource::VehicleBlock(std::string_view blockText) const
{
    return LookupKfzBlock(dataDir_, blockText);
}

void MemoryListSource::SetList(ListKind kind, std::string_view bytes)
{
    // Only the split lines are kept. Setting a list again replaces the earlier lines.
    lists_[static_cast<size_t>(kind)] = SplitListText(bytes).lines;
}

const std::vector<std::string>& MemoryListSource::Lines(ListKind kind) const
{
    const auto& list = lists_[static_cast<size_t>(kind)];
    // An unset slot throws file-not-found with the list's path in the data folder.
    if (!list)
        throw FileError(SystemError::kFileNotFound, dataDir_ + InfoOf(kind).fileName);
    return *list;
}

std::string MemoryListSource::TableLine(ListKind kind, int index) const
{
    const std::vector<std::string>& lines = Lines(kind);
    const auto i = static_cast<size_t>(index);
    // The index must be below both the line count and the table's code count. A negative index
    // casts to a huge size_t and so reads empty.
    return i < lines.size() && index < InfoOf(kind).codes ? lines[i] : std::string();
}

std::string MemoryListSource::Place(int placeCode) const
{
    return TableLine(ListKind::Places, placeCode);
}

std::string MemoryListSource::Organisation(ListKind table, int orgCode, bool othersAsFireBrigade) const
{
    return TableLine(table, OrganisationLine(orgCode, othersAsFireBrigade));
}

std::string MemoryListSource::Police(int placeCode) const
{
    const std::vector<std::string>& lines = Lines(ListKind::Police);
    if (lines.empty())
        return {};
    return lines[std::min(static_cast<size_t>(placeCode), lines.size() - 1)];
}

std::string MemoryListSource::VehicleBlock(std::string_view blockText) const
{
    const std::vector<std::string>& lines = Lines(ListKind::VehicleBlocks);
    size_t next = 0;
    // The reader lambda hands out the lines in order and returns false at the end. `next` starts
    // at 0 on every call.
    return FindVehicleBlock(
        [&](std::string_view& line) {
            if (next == lines.size())
                return false;
            line = lines[next++];
            return true;
        },
        blockText);
}

} // namespace vorlux
