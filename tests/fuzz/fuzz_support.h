// Helpers shared by the fuzz targets: splitting one input into several pieces,
// a scratch folder for the files a target writes, and a check that stops the
// run (libFuzzer and the replay driver both report an abort as a finding).
#pragma once

#include "convert/convert.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace vorlux::fuzz {

// The organisation tables an option byte chooses from.
inline constexpr ListKind kOrgTables[] = {ListKind::OrgCallNames, ListKind::OrgShortNames, ListKind::OrgLongNames};

// Bits 6-7 of the options byte: 3 chooses rufname.fms and leaves it
// unwritten, so the conversion meets a missing table.
inline bool OrgTableMissing(unsigned bits)
{
    return ((bits >> 6) & 3) == 3;
}

// Conversion options from one input byte: bit 0 showOrganisation, bits 1-2 the police
// choice, 3 showPlace, 4 othersAsFireBrigade, 5 twoDigitNumbers, 6-7 the organisation table.
inline ConversionOptions OptionsFromBits(unsigned bits)
{
    ConversionOptions o;
    o.showOrganisation = bits & 1;
    o.police = static_cast<PoliceChoice>(((bits >> 1) & 3) % 3);
    o.showPlace = bits & 8;
    o.othersAsFireBrigade = bits & 16;
    o.twoDigitNumbers = bits & 32;
    o.organisationTable = kOrgTables[((bits >> 6) & 3) % 3];
    return o;
}

// Stops with a message when an expectation does not hold.
#define FUZZ_CHECK(cond)                                                                  \
    do {                                                                                  \
        if (!(cond)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)

inline std::string_view AsText(const std::uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The pieces of `data` between the separators, at most `maxParts` (the last
// piece keeps any further separators).
inline std::vector<std::string_view> Split(std::string_view data, std::string_view sep, size_t maxParts)
{
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < maxParts) {
        const auto at = data.find(sep);
        if (at == std::string_view::npos)
            break;
        parts.push_back(data.substr(0, at));
        data.remove_prefix(at + sep.size());
    }
    parts.push_back(data);
    return parts;
}

// A folder of this process for the target's files, removed when the process ends.
class ScratchDir {
public:
    static const std::filesystem::path& Path()
    {
        static ScratchDir dir;
        return dir.path_;
    }

private:
    ScratchDir()
    {
        std::error_code ec;
        auto base = std::filesystem::temp_directory_path(ec);
        if (ec)
            base = "/tmp";
        path_ = base / ("vorlux-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_, ec);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir()
    {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path path_;
};

// Writes the bytes as the whole file (created or replaced).
inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    if (!bytes.empty())
        FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    FUZZ_CHECK(std::fclose(f) == 0);
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::string bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    std::fclose(f);
    return bytes;
}

// Removes whatever stands at the path (file or folder).
inline void RemovePath(const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

// Sets up a reference file from a piece of the input: no piece means no file;
// the piece "<dir>" puts a folder of that name in its place.
inline void PlaceFile(const std::filesystem::path& path, const std::string_view* piece)
{
    RemovePath(path);
    if (!piece)
        return;
    if (*piece == "<dir>")
        std::filesystem::create_directory(path);
    else
        WriteBytes(path, *piece);
}

} // namespace vorlux::fuzz
