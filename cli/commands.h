// The commands of fmsconv, the command-line companion.
#pragma once

#include "convert/convert.h"
#include "live/session.h"
#include "refdata/listcheck.h"

#include <string>
#include <vector>

namespace vorlux::cli {

// Exit statuses.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// The start of code, convert and live: the reference-file check, each missing
// file reported on stderr (returns false when a file is missing), then the
// warnings about damaged lists (WarnAboutDamagedLists).
bool CheckReferenceFiles(const std::string& dataDir);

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

// One warning on stderr for each list in `dataDir` whose content is damaged
// (the names it gives are wrong): the conversions run as the lists say, and
// code, convert and live call it once before they start.
void WarnAboutDamagedLists(const std::string& dataDir);

// The warning about one damaged list, without "fmsconv: " ("Warnung: …
// ist beschädigt (…), Rufnamen daraus können falsch sein. …"): at the start,
// and from live when a list becomes damaged while it runs.
std::string DamagedListWarning(const std::string& dataDir, const DamagedList& damaged);

// The call name of each code, one line each. A code of another shape and a
// code that fails to convert are told on stderr with the code; the others are
// still converted, and the status is then kFailed.
int RunCode(const std::string& dataDir, const ConversionOptions& options, const std::vector<std::string>& codes);

// The upper and lower text of a channel; a channel without frequencies (the
// prompt or the validity texts) is a failure told on stderr.
int RunFreq(int band, const std::string& decimalSeparator, const std::string& channel);

// The channel table of a band (2 or 4), or of both (0: 4 m first, an empty
// line between).
int RunFreqTable(int band, const std::string& decimalSeparator);

// What fmsconv convert writes: the lists side by side (or with an output file
// the merged code file), or the description table for BOSWatch.
enum class ConvertFormat { Pairs, Boswatch };

// `output` empty: the result goes to stdout.
int RunConvert(const std::string& dataDir, const ConversionOptions& options, const std::string& file,
               const std::string& output, ConvertFormat format = ConvertFormat::Pairs);

// fmsconv live: reads decoder output from `file` (standard input when it is
// empty or "-") to its end and writes a line per telegram as it arrives.
int RunLive(const LiveOptions& options, const std::string& file);

} // namespace vorlux::cli
