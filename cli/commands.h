// The commands of fmsconv, the command-line companion.
#pragma once

#include "convert/convert.h"

#include <string>
#include <vector>

namespace vorlux::cli {

// Exit statuses.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// Runs the reference-file check: each missing file is reported on stderr.
// Returns false when a file is missing.
bool CheckReferenceFiles(const std::string& dataDir);

// Prints "fmsconv: " and the error box text of `message` on stderr.
void ReportError(const std::string& message);

int RunCode(const std::string& dataDir, const ConversionOptions& options, const std::vector<std::string>& codes);

int RunFreq(int band, const std::string& decimalSeparator, const std::string& channel);

// `output` empty: the lists go to stdout.
int RunConvert(const std::string& dataDir, const ConversionOptions& options, const std::string& file,
               const std::string& output);

} // namespace vorlux::cli
