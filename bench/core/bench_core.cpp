// ConvertFmsCode per code, with its fresh reference-file reads, beside the floor:
// a bare loop that opens, reads and closes the same files the same number of
// times. Run by hand (see bench/README.md).
//
//   bench_core [--data DIR] [--count N] [--repeat R]  both, codes per second and the ratio
//   bench_core --floor N [--data DIR]                  seconds of the floor for N codes
//   bench_core --convert N [--data DIR]                seconds of N conversions
//   bench_core --opens [--data DIR]                    the files each code opens
#include "floor.h"

#include "common/error.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace vorlux;

// The codes of the sample code files in examples/: fire brigade, rescue
// services, police, THW and civil protection, with table blocks, kfz1.fms
// blocks of both sections and police short forms.
const std::vector<std::string> kCodes = {
    "6-9 05-01-11", "6-9 05-01-23", "6-9 05-01-33", "6-9 05-02-44", "6-9 05-09-83", "6-9 05-10-10",
    "6-9 05-02-66", "6-9 15-01-22", "9-9 05-03-83", "9-9 05-03-85", "A-9 05-04-82", "A-9 05-04-66",
    "B-9 05-06-84", "B-9 05-06-83", "8-9 05-07-81", "8-9 05-07-83", "1-9 05-11-04", "1-9 05-11-02",
    "7-9 05-20-52", "D-9 05-15-86", "4-9 05-30-61", "6-9 32-01-11", "6-9 32-05-24", "6-9 82-01-33",
    "9-9 32-10-83", "A-9 69-02-66", "4-9 32-27-55", "1-9 12-08-15", "7-9 65-20-51", "6-9 17-01-11",
    "6-9 17-01-23", "6-9 17-02-33", "6-9 17-03-47", "6-9 12-01-11", "6-9 12-01-24", "6-9 12-04-1A",
    "6-9 12-04-43", "6-9 03-02-22", "6-9 03-02-87", "6-9 09-05-12", "6-9 13-01-32", "6-9 52-11-27",
    "9-9 17-03-83", "9-9 12-06-82", "9-9 03-04-66", "A-9 07-02-84", "A-9 20-01-81", "B-9 18-03-83",
    "8-9 06-02-85", "8-9 33-07-67", "C-9 17-09-57", "1-9 17-10-02", "1-9 12-10-04", "1-9 34-03-05",
    "7-9 12-20-53", "7-9 10-20-13", "D-9 34-12-88", "4-9 33-30-62", "E-9 52-40-35", "6-9 12-05-63",
};

struct Args {
    std::string dataDir = VORLUX_SAMPLE_DATA;
    std::uint64_t count = 100000;
    int repeat = 3;
    std::uint64_t floorCount = 0;
    std::uint64_t convertCount = 0;
    bool opens = false;
};

[[noreturn]] void Usage()
{
    std::fprintf(stderr, "Aufruf: bench_core [--data DIR] [--count N] [--repeat R] | --floor N | --convert N | "
                         "--opens\n");
    std::exit(2);
}

Args Parse(int argc, char** argv)
{
    Args a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                Usage();
            return argv[++i];
        };
        if (arg == "--data") {
            a.dataDir = value();
            if (!a.dataDir.empty() && a.dataDir.back() != '/')
                a.dataDir += '/';
        } else if (arg == "--count") {
            a.count = std::strtoull(value().c_str(), nullptr, 10);
        } else if (arg == "--repeat") {
            a.repeat = std::max(1, std::atoi(value().c_str()));
        } else if (arg == "--floor") {
            a.floorCount = std::strtoull(value().c_str(), nullptr, 10);
        } else if (arg == "--convert") {
            a.convertCount = std::strtoull(value().c_str(), nullptr, 10);
        } else if (arg == "--opens") {
            a.opens = true;
        } else {
            Usage();
        }
    }
    return a;
}

} // namespace

int main(int argc, char** argv)
{
    const Args a = Parse(argc, argv);
    const ConversionOptions options; // the defaults of a program start

    // Every code must convert: a failing code would measure an error path.
    for (const auto& code : kCodes) {
        try {
            ConvertFmsCode(code, options, a.dataDir);
        } catch (const Error& e) {
            std::fprintf(stderr, "bench_core: %s: %s\n", code.c_str(), e.what());
            return 1;
        }
    }
    const auto opens = bench::OpensPerCode(kCodes, options, a.dataDir);

    if (a.opens) {
        for (size_t i = 0; i < kCodes.size(); ++i) {
            std::printf("%s", kCodes[i].c_str());
            for (const auto& path : opens[i])
                std::printf(" %s", path.substr(path.find_last_of('/') + 1).c_str());
            std::printf("\n");
        }
        return 0;
    }
    if (a.floorCount) {
        std::printf("%.6f\n", bench::FloorSeconds(opens, a.floorCount));
        return 0;
    }
    if (a.convertCount) {
        std::printf("%.6f\n", bench::ConvertSeconds(kCodes, options, a.dataDir, a.convertCount));
        return 0;
    }

    std::map<std::string, int> perFile;
    size_t total = 0;
    for (const auto& list : opens) {
        total += list.size();
        for (const auto& path : list)
            ++perFile[path.substr(path.find_last_of('/') + 1)];
    }
    std::printf("%zu Codes (Beispieldateien), %s\n", kCodes.size(), a.dataDir.c_str());
    std::printf("Dateien je Durchgang: %zu (%.2f je Code):", total, double(total) / double(kCodes.size()));
    for (const auto& [name, n] : perFile)
        std::printf(" %s %d", name.c_str(), n);
    std::printf("\n");

    // Floor and conversion take turns in batches of a few thousand codes, so
    // that both meet the same load of the machine; the best of `repeat` runs counts.
    const std::uint64_t batch = std::min<std::uint64_t>(a.count, 2000);
    double floorBest = 1e300;
    double convertBest = 1e300;
    for (int r = 0; r < a.repeat; ++r) {
        double floorSum = 0;
        double convertSum = 0;
        for (std::uint64_t done = 0; done < a.count; done += batch) {
            const std::uint64_t n = std::min(batch, a.count - done);
            floorSum += bench::FloorSeconds(opens, n);
            convertSum += bench::ConvertSeconds(kCodes, options, a.dataDir, n);
        }
        floorBest = std::min(floorBest, floorSum);
        convertBest = std::min(convertBest, convertSum);
    }
    const double n = static_cast<double>(a.count);
    std::printf("Boden (Dateien öffnen, lesen, schließen): %10.0f Codes/s  %7.2f µs/Code\n", n / floorBest,
                1e6 * floorBest / n);
    std::printf("ConvertFmsCode:                           %10.0f Codes/s  %7.2f µs/Code\n", n / convertBest,
                1e6 * convertBest / n);
    std::printf("Verhältnis ConvertFmsCode / Boden: %.3f (Ziel: höchstens 1.2)\n", convertBest / floorBest);
    return 0;
}
