// Test parameters shown in test names and messages: bytes outside printable
// ASCII as \xNN, so that names stay readable and the same from run to run.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vorlux::test {

inline std::string Printable(std::string_view bytes)
{
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            out += static_cast<char>(c);
        } else {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02X", c);
            out += esc;
        }
    }
    return out + "\"";
}

} // namespace vorlux::test
