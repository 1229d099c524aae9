// The data folder of the fmsconv live process tests: the core tests' reference
// files, with real code page 1252 in orte.fms (line 5 "Köln").
#pragma once

#include "core/fixture.h"

namespace vorlux::test {

inline void WriteLiveReferenceFiles(const std::filesystem::path& data)
{
    std::filesystem::create_directory(data);
    WriteReferenceFiles(data);
    std::string orte;
    for (int i = 0; i < 100; ++i)
        orte += (i == 5 ? std::string("K\xf6ln") : "ORT" + std::to_string(i)) + "\r\n";
    WriteFile(data / "orte.fms", orte);
}

} // namespace vorlux::test
