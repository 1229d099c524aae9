/*
 * Implements the counting and bare reading behind the floor benchmarks. Linked with open wrapped,
 * every open() goes through __wrap_open, which appends the path to the vector that RecordOpens
 * points `recording` at while its work runs, then passes the call on unchanged. ReadFilesBare
 * calls __real_open directly, so the floor's own opens are never recorded. FloorSeconds and
 * ConvertSeconds time `count` rounds, cycling through their inputs.
 */
#include "floor.h"

#include "common/error.h"

#include <chrono>
#include <cstdarg>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {
// Points at RecordOpens' local vector only while its work runs; null otherwise, so opens outside
// it go unrecorded.
std::vector<std::string>* recording = nullptr;
} // namespace

// Every open of the program comes here (-Wl,--wrap=open): the file layer
// opens each file with one open().
extern "C" int __real_open(const char* path, int flags, ...);
extern "C" int __wrap_open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    // The third argument is passed only with O_CREAT; it is read as int because variadic arguments
    // are promoted.
    if (flags & O_CREAT) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    if (recording)
        recording->push_back(path);
    return __real_open(path, flags, mode);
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
        // Cleared before rethrowing, so no later open writes into the destroyed local vector.
        recording = nullptr;
        throw;
    }
    recording = nullptr;
    return opened;
}

std::uint64_t ReadFilesBare(const std::vector<std::string>& paths)
{
    // One buffer for all calls; the bytes are discarded, only their count is returned.
    static const std::unique_ptr<char[]> buffer(new char[kChunk]);
    std::uint64_t bytes = 0;
    for (const auto& path : paths) {
        const int fd = __real_open(path.c_str(), O_RDONLY | O_CLOEXEC);
        // An unopenable path is skipped and adds no bytes.
        if (fd < 0)
            continue;
        ssize_t n;
        while ((n = ::read(fd, buffer.get(), kChunk)) > 0)
            bytes += static_cast<std::uint64_t>(n);
        ::close(fd);
    }
    return bytes;
}

std::vector<std::vector<std::string>> OpensPerCode(const std::vector<std::string>& codes,
                                                   const ConversionOptions& options, const std::string& dataDir)
{
    std::vector<std::vector<std::string>> opens;
    for (const auto& code : codes) {
        opens.push_back(RecordOpens([&] {
            // A failing code keeps the opens recorded before its error.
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
    // Guards the modulo below: with 60 lists and count 150, round 149 reads opens[29].
    if (opens.empty())
        return 0;
    // Volatile, so the reads whose results are otherwise unused cannot be optimised away.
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
