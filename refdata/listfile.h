// The six reference lists as files: the one table of them (kind, file name,
// the codes a list answers, its place in the start check), reading a list's
// bytes, and writing a list (the old file kept beside it as a dated backup,
// the new one put in its place by renaming).
//
// The lines of a list and their meaning are in listtext.h; the lookups that
// the conversion uses are in refdata.h and listsource.h.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorlux {

enum class ListKind { Places, Police, OrgCallNames, OrgShortNames, OrgLongNames, VehicleBlocks };
inline constexpr size_t kListKinds = 6;

struct ListInfo {
    ListKind kind;
    const char* fileName; // "orte.fms"
    // How many codes its lines answer (line N answers code N): 100 place
    // codes, 16 organisation codes; 0 for kfz1.fms, whose lines are not numbered.
    int codes;
    // Its place in the start check (1 first), 0 for pol.fms, which the
    // conversion reads only for police codes.
    int startCheck;
    // Its table for fmsconv lists show and import: "orte", "pol", "org" (the
    // three organisation tables side by side) or "kfz".
    const char* csvName;

    // The start check needs it: without it the program does not start.
    constexpr bool Required() const { return startCheck > 0; }
};

// The six lists in the order they are shown and checked (the order of the
// enumeration, which InfoOf indexes): orte.fms, pol.fms, rufname.fms,
// hiorgk.fms, hiorgl.fms, kfz1.fms. A constant, so that a lookup's file name
// costs nothing at run time.
inline constexpr std::array<ListInfo, kListKinds> kReferenceLists = {{
    {ListKind::Places, "orte.fms", 100, 3, "orte"},
    {ListKind::Police, "pol.fms", 100, 0, "pol"},
    {ListKind::OrgCallNames, "rufname.fms", 16, 2, "org"},
    {ListKind::OrgShortNames, "hiorgk.fms", 16, 5, "org"},
    {ListKind::OrgLongNames, "hiorgl.fms", 16, 4, "org"},
    {ListKind::VehicleBlocks, "kfz1.fms", 0, 1, "kfz"},
}};

inline constexpr const std::array<ListInfo, kListKinds>& ReferenceLists()
{
    return kReferenceLists;
}

constexpr const ListInfo& InfoOf(ListKind kind)
{
    return kReferenceLists[static_cast<size_t>(kind)];
}

// The lists the start check needs, in the order it tests them: kfz1.fms,
// rufname.fms, orte.fms, hiorgl.fms, hiorgk.fms.
std::vector<ListKind> StartCheckedLists();

// The code of line `line` as the window and the messages write it: two
// decimal digits for the place codes ("05"), one hexadecimal digit for the
// organisation codes ("A"); empty for kfz1.fms and for lines beyond the codes.
std::string CodeText(ListKind kind, size_t line);

// The bytes of the file at `path`, or what stood in the way: `exists` is
// false for a missing file (a folder of that name counts as missing, as in
// the start check, and sets `folder`), `error` holds the German message of a file that exists
// but cannot be read. Something else in its place (a pipe, a device) is not
// read at all: `special` is set, and it is neither checked nor written.
struct ListFileBytes {
    bool exists = false;
    bool folder = false;
    bool special = false;
    std::string bytes;
    std::string error;
};
ListFileBytes ReadListFile(const std::string& path);

// The bytes of all six lists of a folder, to tell later whether one changed.
struct ListFolderState {
    std::vector<ListFileBytes> lists; // in the order of ReferenceLists()
    bool operator==(const ListFolderState& other) const;
};
ListFolderState ReadListFolder(const std::string& dataDir);

// How many dated backups of a list are kept; older ones are removed.
inline constexpr size_t kKeptBackups = 10;

struct WrittenList {
    bool existed = false; // a list was replaced (else it was created)
    std::string backup;   // the backup's path, empty when none was written
};

// Puts `bytes` in the place of the list at `path`. An existing list is first
// kept beside it as NAME.YYYYMMDD-HHMM.bak (local time; a second write in the
// same minute gets NAME.YYYYMMDD-HHMM-2.bak, so no backup is ever replaced);
// of these backups the newest kKeptBackups stay. The new file is written
// beside the list and renamed over it. A failure at any step leaves the list
// as it was. Throws Error.
WrittenList WriteListFile(const std::string& path, std::string_view bytes);

// The dated backups of the list at `path`, oldest first.
std::vector<std::string> ListBackups(const std::string& path);

// The text of a code page 1252 line for a message (UTF-8): control
// characters as their visible symbols (a line feed as "␊"), at most
// `maxChars` characters, a cut text ending with "…".
std::string ShownLine(std::string_view bytes, size_t maxChars = 40);

// The same for UTF-8 text.
std::string ShownText(std::string_view utf8, size_t maxChars = 40);

// Line numbers for a message, counted from 1 as editors count them: "Zeile 6
// (Code 05)", for kfz1.fms "Zeile 6"; several joined, at most five named
// ("Zeile 6 (Code 05), Zeile 9 (Code 08) und 4 weitere").
std::string LinePlace(ListKind kind, size_t line);
std::string LinePlaces(ListKind kind, const std::vector<size_t>& lines);

// The file name of a path (after its last separator).
std::string BaseName(const std::string& path);

} // namespace vorlux
