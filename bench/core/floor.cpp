#include "floor.h"

#include "common/error.h"

#include <chrono>
#include <cstdio>
#include <memory>

namespace {
std::vector<std::string>* recording = nullptr;
} // namespace

// Every fopen of the program comes here (-Wl,--wrap=fopen).
extern "C" std::FILE* __real_fopen(const char* path, const char* mode);
extern "C" std::FILE* __wrap_fopen(const char* path, const char* mode)
{
    if (recording)
        recording->push_back(path);
    return __real_fopen(path, mode);
}

namespace vorlux::bench {

namespace {
constexpr size_t kChunk = 64 * 1024;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}
} // namespace

std::vector<std::string> RecordOpens(const std::function<void()>& work)
{
    std::vector<std::string> opened;
    recording = &opened;
    try {
        work();
    } catch (...) {
        recording = nullptr;
        throw;
    }
    recording = nullptr;
    return opened;
}

std::uint64_t ReadFilesBare(const std::vector<std::string>& paths)
{
    static const std::unique_ptr<char[]> buffer(new char[kChunk]);
    std::uint64_t bytes = 0;
    for (const auto& path : paths) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f)
            continue;
        std::setvbuf(f, nullptr, _IONBF, 0);
        size_t n;
        while ((n = std::fread(buffer.get(), 1, kChunk, f)) > 0) {
            bytes += n;
            if (n < kChunk && std::feof(f))
                break; // the last chunk, as the line reader knows it
        }
        std::fclose(f);
    }
    return bytes;
}

std::vector<std::vector<std::string>> OpensPerCode(const std::vector<std::string>& codes,
                                                   const ConversionOptions& options, const std::string& dataDir)
{
    std::vector<std::vector<std::string>> opens;
    for (const auto& code : codes) {
        opens.push_back(RecordOpens([&] {
            try {
                ConvertFmsCode(code, options, dataDir);
            } catch (const Error&) {
            }
        }));
    }
    return opens;
}

double FloorSeconds(const std::vector<std::vector<std::string>>& opens, std::uint64_t count)
{
    if (opens.empty())
        return 0;
    volatile std::uint64_t sink = 0;
    const auto start = Clock::now();
    for (std::uint64_t i = 0; i < count; ++i)
        sink = sink + ReadFilesBare(opens[i % opens.size()]);
    return SecondsSince(start);
}

double ConvertSeconds(const std::vector<std::string>& codes, const ConversionOptions& options,
                      const std::string& dataDir, std::uint64_t count)
{
    if (codes.empty())
        return 0;
    volatile std::uint64_t sink = 0;
    const auto start = Clock::now();
    for (std::uint64_t i = 0; i < count; ++i) {
        try {
            sink = sink + ConvertFmsCode(codes[i % codes.size()], options, dataDir).size();
        } catch (const Error&) {
        }
    }
    return SecondsSince(start);
}

} // namespace vorlux::bench
