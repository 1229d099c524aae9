// The FMS codes of the benchmark's code files: a fixed, realistic mix of
// organisations, places, station and vehicle blocks, the same for the
// generator and the floor loop.
#pragma once

#include <cstdint>
#include <string>

namespace vorlux::bench {

inline std::string BenchCode(std::uint64_t i)
{
    static const char orgs[] = "666669ABB8817D42035FCE";
    static const char* const blocks[] = {"11", "23", "33", "44", "52", "61", "66", "83", "85", "81",
                                         "10", "12", "15", "27", "35", "47", "57", "67", "87", "0A"};
    const std::uint64_t h = i * 2654435761u;
    std::string code = "x-9 00-00-00";
    code[0] = orgs[h % (sizeof orgs - 1)];
    const unsigned place = static_cast<unsigned>((h >> 8) % 100);
    const unsigned station = static_cast<unsigned>((h >> 16) % 100);
    code[4] = static_cast<char>('0' + place / 10);
    code[5] = static_cast<char>('0' + place % 10);
    code[7] = static_cast<char>('0' + station / 10);
    code[8] = static_cast<char>('0' + station % 10);
    const char* block = blocks[(h >> 24) % (sizeof blocks / sizeof blocks[0])];
    code[10] = block[0];
    code[11] = block[1];
    return code;
}

} // namespace vorlux::bench
