// The reference lists while fmsconv live runs: it converts for hours or weeks,
// and a list may be edited, replaced or damaged meanwhile (the conversion
// reads the lists afresh for every telegram, so a change takes effect at
// once). Before a conversion the lists' files are looked at (size, write
// time, the file itself); when one has changed, the lists are checked again
// as at the start, and a list whose damage is new or gone is reported once.
//
// A look costs a system call per list, about as much as the conversion's own
// file work where system calls are dear; so the files are looked at no more
// often than every 50 ms. That is less than a telegram lasts on air: every
// telegram heard live gets its look, and a recorded log read in moments gets
// twenty a second.
#pragma once

#include "common/platform_file.h"
#include "refdata/listfile.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace vorlux {

// A list whose damage changed: what is damaged now, or nothing when the list
// is in order again (also a list that was missing and is back). Or, with
// `folderGone`, the data folder itself is gone (no list then).
struct ListDamageChange {
    ListKind list;
    std::vector<std::string> summaries; // as DamagedList has them; empty: in order again
    bool folderGone = false;
};

class ListWatch {
public:
    using Time = std::chrono::time_point<std::chrono::system_clock, std::chrono::milliseconds>;
    static constexpr std::chrono::milliseconds kLookInterval{50};

    // Takes the lists of `dataDir` as they are now: their damage counts as
    // told (the start check has told it).
    explicit ListWatch(std::string dataDir);

    // The lists whose damage changed since the last look, in the order of
    // ReferenceLists(); nothing when no file changed, or when the last look
    // was less than kLookInterval before `now` (a clock put back looks again)
    // unless `always`. When the data folder is gone, that alone, once; when it
    // is back, each list in order then is "in order again".
    std::vector<ListDamageChange> Look(Time now, bool always = false);

    // True while the data folder is gone (as of the last look).
    bool FolderGone() const { return folderGone_; }

private:
    std::vector<std::optional<FileVersion>> Versions() const;
    // The damage summaries of each list, in the order of ReferenceLists().
    std::vector<std::vector<std::string>> Damage() const;

    std::string dataDir_;
    std::optional<Time> lastLook_;
    std::vector<std::string> paths_;
    std::vector<std::optional<FileVersion>> versions_;
    std::vector<std::vector<std::string>> damage_;
    // Per list, whether its file was missing at the last look.
    std::vector<bool> missing_;
    bool folderGone_ = false;
};

} // namespace vorlux
