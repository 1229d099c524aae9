// The floor for fmsconv convert: a bare loop of ConvertFmsCode over the same
// N codes as the generated code file, with nothing read or written around it.
#include "codes.h"

#include "convert/convert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: codefile_floor DATENVERZEICHNIS/ ANZAHL\n");
        return 2;
    }
    const std::string dataDir = argv[1];
    const unsigned long long count = std::strtoull(argv[2], nullptr, 10);
    const vorlux::ConversionOptions options;
    unsigned long long bytes = 0;
    for (unsigned long long i = 0; i < count; ++i)
        bytes += vorlux::ConvertFmsCode(vorlux::bench::BenchCode(i), options, dataDir).size();
    std::printf("%llu Codes, %llu Bytes Rufnamen\n", count, bytes);
    return 0;
}
