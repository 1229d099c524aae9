// The repair of damaged reference lists, as far as it can be done without a
// guess: UTF-8 and UTF-16 text become code page 1252, a byte-order mark goes,
// and a file whose lines all end in LF alone gets CR LF. Every name stays on
// its line (line N stays line N). A file with CR LF lines and a line feed
// inside a line keeps its line ends: making that line feed a line end would
// move every later name onto the next code. A character the code page cannot
// hold is not guessed: that file is left unchanged.
//
// A repaired list is written through ReplaceListFile: its old bytes are kept
// as NAME.bak, and a failed write leaves the list as it was.
#pragma once

#include "refdata/listcheck.h"

#include <string>
#include <string_view>
#include <vector>

namespace vorlux {

struct ListRepair {
    ListKind list = ListKind::Places;
    bool changed = false;  // `bytes` differ from the list's bytes
    std::string bytes;     // the repaired list
    // What the repair does, in German ("von UTF-8 in Codepage 1252 umgewandelt").
    std::vector<std::string> changes;
    // Why the list stays as it is: the characters the code page lacks, with
    // their lines. Empty when the repair may go ahead.
    std::string refusal;
    // The damage the list still has after the repair (all of it when refused).
    std::vector<ListFinding> remaining;
};

// What the repair makes of a list's bytes.
ListRepair PlanListRepair(ListKind list, std::string_view bytes);

struct ListRepairOutcome {
    ListRepair repair;
    bool written = false; // the list was replaced
    // The German message of a write that failed, with the path of its file
    // and the full stop of the error box ("Zu wenig Speicherplatz.").
    std::string error;
};

// Repairs every list in `dataDir` whose content is damaged (with `write`
// false, only tells what it would do). A list that cannot be written keeps
// its bytes, and the others are still repaired.
std::vector<ListRepairOutcome> RepairLists(const std::string& dataDir, bool write = true);

// The outcome as lines for the user, one or more per list (German, UTF-8).
std::vector<std::string> RepairReport(const std::vector<ListRepairOutcome>& outcomes, bool dryRun = false);

// True when every list the repair looked at is now sound (with `dryRun`:
// would be, once written).
bool RepairLeftListsSound(const std::vector<ListRepairOutcome>& outcomes, bool dryRun = false);

} // namespace vorlux
