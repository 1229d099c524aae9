// What the commands of fmsconv share: the exit statuses, the output to stdout,
// the messages on stderr and the start of code, convert and live.
#pragma once

#include "common/error.h"

#include <string>
#include <string_view>

namespace vorlux::cli {

// Exit statuses.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// The start of code, convert and live: the reference-file check, each missing
// file reported on stderr (returns false when a file is missing), then the
// warnings about damaged lists (WarnAboutDamagedLists).
bool CheckReferenceFiles(const std::string& dataDir);

// One warning on stderr for each list in `dataDir` whose content is damaged
// (the names it gives are wrong): the conversions run as the lists say, and
// code, convert and live call it once before they start.
void WarnAboutDamagedLists(const std::string& dataDir);

// Writes `bytes` to stdout as they are and flushes; false when stdout cannot
// be written.
bool WriteOut(std::string_view bytes);

// Prints "fmsconv: " and the error box text of `message` on stderr.
void ReportError(const std::string& message);

// Prints "fmsconv: " and the error's message on stderr, followed by ": " and
// the path when the error names a file ("Datei nicht gefunden: /home/anna/x.log",
// no full stop after a path: it would read as part of the name).
void ReportError(const Error& error);

// Prints "fmsconv: " and `text` as it is on stderr.
void ReportErrorText(const std::string& text);

// Writes out what stdout still holds: kOk, or kFailed with the error told
// (a full disk), so that lost output never ends with success.
int FinishOutput();

} // namespace vorlux::cli
