// Small reference files for the code-file fuzz targets and property checks:
// every table short, kfz1.fms with both sections, pol.fms shorter than the
// place codes, so that the lookups' edge cases come up often.
#pragma once

#include "fuzz_support.h"

#include <filesystem>
#include <string>

namespace vorlux::fuzz {

inline void WriteReferenceFiles(const std::filesystem::path& dir)
{
    std::string orte;
    for (int i = 0; i < 20; ++i)
        orte += "Ort " + std::to_string(i) + "\r\n";
    WriteBytes(dir / "orte.fms", orte);
    WriteBytes(dir / "pol.fms", "\r\nPol Eins\r\nPol Zwei\r\nPol Drei\r\n");
    WriteBytes(dir / "kfz1.fms", "; Bloecke\r\n10 11\r\n0a 33\r\n[2]\r\n10 12\r\n99 7\r\n");
    const std::string org = "\r\nPolizei\r\nBPol\r\nBKA\r\nKats\r\nZoll\r\nFlorian\r\nHeros\r\nSama\r\nRotkreuz\r\n"
                            "Akkon\r\nJohannes\r\nPelikan\r\nRD\r\nZS\r\nFW\r\n";
    WriteBytes(dir / "rufname.fms", org);
    WriteBytes(dir / "hiorgk.fms", "- \r\nPOL\r\nBPOL\r\nBKA\r\nKAT\r\nZOLL\r\nFW\r\nTHW\r\nASB\r\nDRK\r\n");
    WriteBytes(dir / "hiorgl.fms", "");
}

} // namespace vorlux::fuzz
