// Generated code files for the property checks: a seeded generator that gives
// the same bytes for the same seed on every platform (its own arithmetic, no
// standard distribution), mixing the kinds of line a code file holds with the
// near misses and line ends that matter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorlux::test {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
    // splitmix64
    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 to n-1.
    size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }
    bool Chance(unsigned percent) { return Below(100) < percent; }
    template <typename T>
    const T& Pick(const std::vector<T>& items) { return items[Below(items.size())]; }

private:
    std::uint64_t state_;
};

struct GeneratedFile {
    std::string bytes;
    bool mayFailToConvert = false; // holds codes that do not read as numbers
};

// A code that always converts: organisation, state and place digits, station
// block and a vehicle block from the built-in table, kfz1.fms or neither.
inline std::string ValidCode(Rng& rng)
{
    static const std::vector<std::string> orgs = {"0", "1", "2", "4", "6", "6", "8", "9", "9", "A", "B",
                                                  "C", "D", "E", "F", "a", "f"};
    static const std::vector<std::string> places = {"05", "17", "00", "99", "A5", "5b", "12", "42", "07"};
    static const std::vector<std::string> stations = {"00", "01", "03", "04", "09", "14", "27", "99", " 7", "40"};
    static const std::vector<std::string> blocks = {"83", "22", "03", "06", "09", "33", "64", "55", "51", "86",
                                                    "10", "11", "1A", "88", "0a", "0A", "77", "F0", "15"};
    std::string code = rng.Pick(orgs) + "-" + std::to_string(rng.Below(10)) + " " + rng.Pick(places) + "-"
                       + rng.Pick(stations) + "-" + rng.Pick(blocks);
    return code;
}

inline std::string InvalidCode(Rng& rng)
{
    static const std::vector<std::string> bad = {"G-9 05-09-83", "6-X 05-09-83", "6-9 5G-09-83", "6-9 05-1X-83",
                                                 "6-9 05-09-8Z", "Z-9 05-09-83", "6-9 05-7 -83"};
    return rng.Pick(bad);
}

// The text behind the 12 code characters of a record line: nothing, two further
// characters, or an existing unit name from position 15 (code page 1252).
inline std::string RecordTail(Rng& rng)
{
    static const std::vector<std::string> tails = {"", "", " ", " 1", "1X", " 1 RTW Wache 9", " 2 HLF M\xFClheim",
                                                   " 1 ELW \x80 \x81\x8D\x8F\x90\x9D", " 1 mit\nLF", "  ",
                                                   " 1 KTW " + std::string(300, 'x')};
    return rng.Pick(tails);
}

inline std::string OtherLine(Rng& rng)
{
    static const std::vector<std::string> others = {
        "", "", "; Bemerkung", "Name=Beispiel", "[Allgemein]", "Version=2", "6x9 05-09-83 kein Datensatz",
        "6-9 05-09-8", "[Rufnamen] ", "[rufnamen]", " [Selektiv]", "[Selektiv] ", "\xC4nderung \xFC\xF6\xE4\xDF",
        "a\nb", "\t", "-", "x-", std::string(200, '=')};
    return rng.Pick(others);
}

inline GeneratedFile GenerateCodeFile(Rng& rng, bool allowInvalid)
{
    std::vector<std::string> lines;
    GeneratedFile file;
    const size_t before = rng.Below(5);
    for (size_t i = 0; i < before; ++i)
        lines.push_back(OtherLine(rng));
    const size_t sections = rng.Chance(10) ? 0 : 1 + rng.Below(3);
    for (size_t s = 0; s < sections; ++s) {
        lines.push_back("[Rufnamen]");
        const size_t body = rng.Below(25);
        for (size_t i = 0; i < body; ++i) {
            if (rng.Chance(75)) {
                std::string code;
                if (allowInvalid && rng.Chance(4)) {
                    code = InvalidCode(rng);
                    file.mayFailToConvert = true;
                } else {
                    code = ValidCode(rng);
                }
                lines.push_back(code + RecordTail(rng));
            } else {
                lines.push_back(OtherLine(rng));
            }
        }
        if (rng.Chance(70))
            lines.push_back("[Selektiv]");
        const size_t after = rng.Below(4);
        for (size_t i = 0; i < after; ++i)
            lines.push_back(rng.Chance(30) ? ValidCode(rng) + RecordTail(rng) : OtherLine(rng));
    }

    for (size_t i = 0; i < lines.size(); ++i) {
        file.bytes += lines[i];
        const bool last = i + 1 == lines.size();
        if (last && rng.Chance(20))
            break; // last line without line end
        file.bytes += rng.Chance(85) ? "\r\n" : "\r";
    }
    if (rng.Chance(5))
        file.bytes += "\x1a" "6-9 05-09-83 nach Strg-Z\r\n";
    return file;
}

} // namespace vorlux::test
