// The floor of the conversion benchmarks: the bare file work that converting a
// code cannot avoid, because every lookup opens and reads its reference file
// afresh. RecordOpens finds out which files a piece of work opens (every
// open() of the program is counted while it runs); ReadFilesBare then opens,
// reads to the end and closes the same files the same number of times, with
// the same 64 KiB chunks as the line reader, as bare system calls.
//
// Linking vorlux_bench_floor wraps open (GNU ld / lld --wrap), so the counting
// sees the opens inside the core library too.
#pragma once

#include "convert/convert.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vorlux::bench {

// The paths passed to open() while `work` runs, in order.
std::vector<std::string> RecordOpens(const std::function<void()>& work);

// Opens, reads to the end in 64 KiB chunks and closes each path in turn.
// Returns the number of bytes read.
std::uint64_t ReadFilesBare(const std::vector<std::string>& paths);

// The files one conversion of each code opens (ConvertFmsCode run once per code
// while counting). A code that fails to convert keeps the files opened until then.
std::vector<std::vector<std::string>> OpensPerCode(const std::vector<std::string>& codes,
                                                   const ConversionOptions& options, const std::string& dataDir);

// Seconds for `count` codes: code i does the bare reads of opens[i % opens.size()].
double FloorSeconds(const std::vector<std::vector<std::string>>& opens, std::uint64_t count);

// Seconds for `count` conversions: code i is codes[i % codes.size()].
double ConvertSeconds(const std::vector<std::string>& codes, const ConversionOptions& options,
                      const std::string& dataDir, std::uint64_t count);

} // namespace vorlux::bench
