// The conversion options of code, convert and live on the command line, and
// how they map to the options of the conversion.
#pragma once

#include "convert/convert.h"

#include <CLI/CLI.hpp>

#include <string>

namespace vorlux::cli {

// The values of the options as given.
struct CommonArgs {
    std::string dataDir;
    std::string org = "rufname";
    std::string police = "suppress-place";
    bool noPlace = false;
    bool noSonstFeuerwehr = false;
    bool noTwoDigit = false;
    bool keepNames = false;
};

// Adds --data and the conversion options to `cmd`; --keep-names only where a
// code file is written (`writesCodeFile`).
void AddConversionOptions(CLI::App* cmd, CommonArgs& a, bool writesCodeFile);

// The conversion options the values stand for.
ConversionOptions ToOptions(const CommonArgs& a);

} // namespace vorlux::cli
