// The data folder of the fmsconv live process tests: the core tests' reference
// files, with real code page 1252 in orte.fms (line 5 "Köln").
#pragma once

#include "core/fixture.h"
#include "fms_audio.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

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

// The 12 hexadecimal digits multimon-ng prints for a telegram of the test
// transmitter: the 48 bits, the first sent as the lowest.
inline std::string DecoderHex(const AudioTelegram& t)
{
    const std::vector<int> bits = TelegramBitsAsSent(t);
    unsigned long long value = 0;
    for (size_t i = 0; i < bits.size(); ++i)
        value |= static_cast<unsigned long long>(bits[i]) << i;
    char hex[16];
    std::snprintf(hex, sizeof hex, "%012llx", value);
    return hex;
}

// True when `text` has the form of `shape`: "9" a digit, "+" a plus or minus
// sign, every other character itself.
inline bool HasShape(std::string_view text, std::string_view shape)
{
    if (text.size() < shape.size())
        return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        const char c = text[i];
        if (shape[i] == '9' ? !(c >= '0' && c <= '9') : shape[i] == '+' ? !(c == '+' || c == '-') : c != shape[i])
            return false;
    }
    return true;
}

// The output of fmsconv live with each line's time replaced by "T", where the
// line begins with one of the text, CSV or JSON Lines form.
inline std::string WithoutTimes(std::string_view out)
{
    std::string result;
    while (!out.empty()) {
        const size_t end = out.find('\n');
        std::string_view line = out.substr(0, end == std::string_view::npos ? out.size() : end + 1);
        out.remove_prefix(line.size());
        const std::string_view json = "{\"time\":\"";
        if (line.substr(0, json.size()) == json && HasShape(line.substr(json.size()), "9999-99-99T99:99:99+99:99\"")) {
            result += std::string(json) + "T";
            line.remove_prefix(json.size() + 25);
        } else if (HasShape(line, "9999-99-99 99:99:99;")) {
            result += "T";
            line.remove_prefix(19);
        } else if (HasShape(line, "99:99:99 ")) {
            result += "T";
            line.remove_prefix(8);
        }
        result += line;
    }
    return result;
}

// A program on PATH, or empty. A PATH folder this user may not search (the
// tests run as an unprivileged user with the caller's PATH) is passed over.
inline std::string FindOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / name;
        std::error_code ec;
        if (!dir.empty() && std::filesystem::is_regular_file(candidate, ec))
            return candidate.string();
    }
    return {};
}

// The fields of a CSV line as live writes it: separated by ";", a field in
// double quotes with a doubled quote inside.
inline std::vector<std::string> CsvLineFields(std::string_view line)
{
    std::vector<std::string> f(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"')
            f.back() += line[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (c == ';' && !quoted)
            f.emplace_back();
        else
            f.back() += c;
    }
    return f;
}

// The given fields (from 0) of each CSV line after the header, joined by
// blanks, each line followed by "|".
inline std::string CsvColumns(const std::string& csv, std::initializer_list<size_t> fields)
{
    std::string joined;
    std::stringstream lines(csv);
    std::string line;
    std::getline(lines, line); // the header
    while (std::getline(lines, line)) {
        const std::vector<std::string> f = CsvLineFields(line);
        bool first = true;
        for (const size_t i : fields)
            joined += (std::exchange(first, false) ? "" : " ") + (i < f.size() ? f[i] : std::string("?"));
        joined += "|";
    }
    return joined;
}

} // namespace vorlux::test
