// The start of code, convert and live: the reference files the conversion
// cannot do without, and a warning for each damaged list.
#include "cli/commands.h"

#include "refdata/listcheck.h"
#include "refdata/refdata.h"

#include <iostream>

namespace vorlux::cli {

bool CheckReferenceFiles(const std::string& dataDir)
{
    const auto missing = MissingReferenceFiles(dataDir);
    for (const auto& path : missing)
        std::cerr << MissingFileMessage(path) << "\n";
    if (!missing.empty())
        return false;
    WarnAboutDamagedLists(dataDir);
    return true;
}

void WarnAboutDamagedLists(const std::string& dataDir)
{
    for (const DamagedList& d : DamagedLists(CheckLists(dataDir))) {
        std::cerr << "fmsconv: Warnung: " << dataDir << InfoOf(d.list).fileName << " ist beschädigt (" << SummaryText(d)
                  << "), Rufnamen daraus können falsch sein. Einzelheiten: fmsconv lists check; "
                     "Reparatur: fmsconv lists repair\n";
    }
}

} // namespace vorlux::cli
