// Where the conversion reads the reference lists from.
//
// FolderListSource reads the files of a data folder afresh at every lookup:
// an edited list takes effect at the next code, without a restart. The lists
// window converts from the lists as edited in memory (MemoryListSource),
// with the same lookups and the same errors, so that its preview gives the
// name the saved lists will give.
#pragma once

#include "refdata/listfile.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlux {

class ListSource {
public:
    virtual ~ListSource() = default;
    // Line N (from 0) of orte.fms, or the empty text beyond its end. N in 0..99.
    virtual std::string Place(int placeCode) const = 0;
    // Line N of the organisation table `table`, or the empty text beyond its
    // end; for code 13 while `othersAsFireBrigade` is on, line 6. N in 0..15.
    virtual std::string Organisation(ListKind table, int orgCode, bool othersAsFireBrigade) const = 0;
    // Line N of pol.fms; the last line of a shorter file; the empty text for an empty one.
    virtual std::string Police(int placeCode) const = 0;
    // The last kfz1.fms line whose first two characters equal `blockText`,
    // followed by "-" and its group, or "----" when no line matches.
    virtual std::string VehicleBlock(std::string_view blockText) const = 0;
};

// The line of the organisation table that code `orgCode` reads.
int OrganisationLine(int orgCode, bool othersAsFireBrigade);

class FolderListSource final : public ListSource {
public:
    // `dataDir` ends with the directory separator. The source refers to the
    // text, which must outlive it (a source is made for a conversion or a
    // run, so every code costs nothing more than its lookups).
    explicit FolderListSource(const std::string& dataDir) : dataDir_(dataDir) {}
    explicit FolderListSource(std::string&&) = delete; // a temporary text would not outlive it
    const std::string& DataDir() const { return dataDir_; }

    std::string Place(int placeCode) const override;
    std::string Organisation(ListKind table, int orgCode, bool othersAsFireBrigade) const override;
    std::string Police(int placeCode) const override;
    std::string VehicleBlock(std::string_view blockText) const override;

private:
    const std::string& dataDir_;
};

class MemoryListSource final : public ListSource {
public:
    // A list without bytes is missing: its lookups fail with "Datei nicht
    // gefunden" for its path in `dataDir`, as they would on disk.
    explicit MemoryListSource(std::string dataDir) : dataDir_(std::move(dataDir)) {}
    // The list as the lookups read these bytes.
    void SetList(ListKind kind, std::string_view bytes);

    std::string Place(int placeCode) const override;
    std::string Organisation(ListKind table, int orgCode, bool othersAsFireBrigade) const override;
    std::string Police(int placeCode) const override;
    std::string VehicleBlock(std::string_view blockText) const override;

private:
    const std::vector<std::string>& Lines(ListKind kind) const;
    std::string TableLine(ListKind kind, int index) const;

    std::string dataDir_;
    std::array<std::optional<std::vector<std::string>>, kListKinds> lists_;
};

} // namespace vorlux
