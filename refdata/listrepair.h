// The repair of damaged reference lists, as far as it can be done without a
// guess. It writes each list's lines as the user means them (listtext.h) in
// code page 1252: UTF-8 and UTF-16 text become code page 1252, line by line
// in a list of mixed encodings; a byte-order mark goes; a file whose lines
// all end in LF alone, and lines appended after the last CR LF that end in
// LF alone, get CR LF. Every name stays on its line (line N stays line N). A
// line feed inside an earlier line is left as it is: making it a line end
// would move every later name onto the next code. A character the code page
// cannot hold is not guessed: that list is left unchanged, and the report
// names the lines and where to replace the characters.
//
// A repaired list is written through WriteListFile: its old bytes are kept
// as a dated backup, and a failed write leaves the list as it was.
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
    std::string backup;   // where its old bytes are kept
    // The German message of a write that failed, with the path of its file
    // and the full stop of the error box ("Zu wenig Speicherplatz.").
    std::string error;
};

// Repairs every list in `dataDir` whose content is damaged (with `write`
// false, only tells what it would do). A list that cannot be written keeps
// its bytes, and the others are still repaired.
std::vector<ListRepairOutcome> RepairLists(const std::string& dataDir, bool write = true);

// The outcome as lines for the user, one or more per list (German, UTF-8).
// Where to go with damage of a list: what the user types or clicks. Advice
// for the lists window itself points at its tables, not at the window.
enum class AdviceFor { CommandLine, Window, ListsWindow };

// The outcome as lines for the user, one or more per list (German, UTF-8);
// what the repair cannot mend is told with where to edit it.
std::vector<std::string> RepairReport(const std::vector<ListRepairOutcome>& outcomes, bool dryRun = false,
                                      AdviceFor audience = AdviceFor::CommandLine);

// True when every list the repair looked at is now sound: repaired and
// written, or needing no repair (a dry run's lists that it would repair are
// still damaged).
bool RepairLeftListsSound(const std::vector<ListRepairOutcome>& outcomes);

// What helps with a damaged list (German, UTF-8): the repair when it mends
// the list, and where to replace what the repair cannot (characters the code
// page lacks, line feeds inside lines, unreadable entries): the lists window,
// which shows and edits every list, or a spreadsheet through fmsconv lists
// show and import. Empty for a list without content damage.
std::string RepairAdvice(ListKind list, std::string_view bytes, AdviceFor audience);

// The lists-window reference and the CSV round trip for a list, as the advice gives them.
std::string WhereToEdit(ListKind list, AdviceFor audience);

} // namespace vorlux
