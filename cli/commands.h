// What the commands of fmsconv share: the exit statuses, the output to stdout,
// the messages on stderr and the start of code, convert and live.
#pragma once

#include "common/error.h"
#include "refdata/listcheck.h"

#include <string>
#include <string_view>

namespace vorlux::cli {

// Exit statuses.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// The start of code, convert and live: the reference-file check, then the
// warnings about damaged lists (WarnAboutDamagedLists). What is missing is
// told on stderr, and the function returns false: a data folder that is not
// there, a list that is a folder, one missing list ("Datei PFAD nicht
// gefunden!"), or several in one line naming the folder; a missing folder or
// several missing lists with a hint at --data and "fmsconv paths".
bool CheckReferenceFiles(const std::string& dataDir);

// The first part of that check, which the lists commands make as well: a data
// folder that is not there, or a file in its place, is told on stderr with
// the hint at --data and "fmsconv paths", and the function returns false.
bool CheckDataFolder(const std::string& dataDir);

// One warning on stderr for each list in `dataDir` whose content is damaged
// (the names it gives are wrong): the conversions run as the lists say, and
// code, convert and live call it once before they start.
void WarnAboutDamagedLists(const std::string& dataDir);

// The warning about one damaged list, without "fmsconv: " ("Warnung: …
// ist beschädigt (…), Rufnamen daraus können falsch sein. …"): at the start,
// and from live when a list becomes damaged while it runs.
std::string DamagedListWarning(const std::string& dataDir, const DamagedList& damaged);

// What helps with the damage of a list, for the warnings and the check: the
// repair where it mends the list, else where to edit it.
std::string ListAdvice(const std::string& dataDir, ListKind list);

// Writes `bytes` to stdout as they are and flushes; false when stdout cannot
// be written.
bool WriteOut(std::string_view bytes);

// Prints "fmsconv: " and the error box text of `message` on stderr.
void ReportError(const std::string& message);

// Prints "fmsconv: " and ErrorText(error) on stderr: the message, followed
// by ": " and the path when the error names a file ("Datei nicht gefunden:
// /home/anna/x.log", no full stop after a path: it would read as part of the
// name), a folder as "… ist ein Ordner".
void ReportError(const Error& error);

// Prints "fmsconv: " and `text` as it is on stderr.
void ReportErrorText(const std::string& text);

// Tells on stderr that stdout cannot be written, and why (a full disk, a
// closed pipe).
void ReportOutputError();

// Writes out what stdout still holds: kOk, or kFailed with the error told
// (ReportOutputError), so that lost output never ends with success.
int FinishOutput();

// Throws FolderError when `path` names a folder: a file to read or write
// given as a folder is told so, whatever the system's own error number.
void RefuseFolder(const std::string& path);

} // namespace vorlux::cli
