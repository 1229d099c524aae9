// A data directory whose reference lines name themselves: line N of orte.fms
// reads "ORT<N>", of pol.fms "POL<N>", of rufname.fms "ORG<N>", of hiorgk.fms
// "KURZ<N>" and of hiorgl.fms "LANG<N>", so a call name shows which lines it used.
#pragma once

#include "common/error.h"
#include "support/testutil.h"

#include <functional>
#include <string>

namespace vorlux::test {

// The message of the Error that `f` throws, or "(kein Fehler)".
inline std::string ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.what();
    }
    return "(kein Fehler)";
}

// `count` lines "<prefix>0" .. "<prefix><count-1>", each ended by CR LF.
inline std::string NumberedLines(const std::string& prefix, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += prefix + std::to_string(i) + "\r\n";
    return text;
}

// kfz1.fms: a heading, entries in section 1, the marker, entries in section 2.
inline const char* const kFixtureKfz = "; Fahrzeugbloecke\r\n"
                                        "10 11\r\n"
                                        "0A 12\r\n"
                                        "27 46\r\n"
                                        "[2]\r\n"
                                        "11 13\r\n"
                                        "27 47\r\n";

inline void WriteReferenceFiles(const std::filesystem::path& dir, const std::string& kfz = kFixtureKfz)
{
    WriteFile(dir / "orte.fms", NumberedLines("ORT", 100));
    WriteFile(dir / "pol.fms", NumberedLines("POL", 100));
    WriteFile(dir / "rufname.fms", NumberedLines("ORG", 16));
    WriteFile(dir / "hiorgk.fms", NumberedLines("KURZ", 16));
    WriteFile(dir / "hiorgl.fms", NumberedLines("LANG", 16));
    WriteFile(dir / "kfz1.fms", kfz);
}

inline void WriteReferenceFiles(const TempDir& dir, const std::string& kfz = kFixtureKfz)
{
    WriteReferenceFiles(dir.path(), kfz);
}

} // namespace vorlux::test
