#include "cli/commands.h"

#include <iostream>

namespace vorlux::cli {

int RunConvert(const std::string&, const ConversionOptions&, const std::string&, const std::string&)
{
    std::cerr << "fmsconv: convert ist noch nicht verfügbar.\n";
    return kFailed;
}

} // namespace vorlux::cli
