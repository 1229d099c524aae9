// Writes a code file with N record lines for the benchmark: a few lines before
// and after the call-name section, record lines of 12 and 14 characters and
// with existing names, and a remark line every 50 record lines.
#include "codes.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: codefile_gen ANZAHL DATEI\n");
        return 2;
    }
    const unsigned long long count = std::strtoull(argv[1], nullptr, 10);
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out) {
        std::perror(argv[2]);
        return 1;
    }
    std::string text = "[Allgemein]\r\nVersion=2\r\nName=Benchmark\r\n\r\n[Rufnamen]\r\n";
    for (unsigned long long i = 0; i < count; ++i) {
        if (i % 50 == 0)
            text += "; Gruppe " + std::to_string(i / 50) + "\r\n";
        text += vorlux::bench::BenchCode(i);
        switch (i % 10) {
        case 6:
        case 7:
            text += " 1RTW Wache " + std::to_string(i % 97);
            break;
        case 8:
            break;
        default:
            text += " 1";
        }
        text += "\r\n";
        if (text.size() > (1 << 20)) {
            std::fwrite(text.data(), 1, text.size(), out);
            text.clear();
        }
    }
    text += "[Selektiv]\r\n1=12345\r\n2=23456\r\n";
    std::fwrite(text.data(), 1, text.size(), out);
    return std::fclose(out) == 0 ? 0 : 1;
}
