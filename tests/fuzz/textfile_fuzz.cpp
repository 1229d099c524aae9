// The text-line reader against a plain model of the line rules, on any bytes.
//
// Input: one mode byte, then the file's bytes. Mode bit 0 puts the bytes behind
// a filler that ends 0 to 31 bytes (bits 3-7) before the reader's 64 KiB chunk
// boundary, so line ends, LF after CR and Ctrl-Z meet the boundary. Bit 1 reads
// through a file path (and writes the lines back with the writer) instead of an
// open stream of an anonymous in-memory file. Bit 2 reads the lines as views
// into the reader's chunk instead of copies.
#include "common/error.h"
#include "common/textfile.h"
#include "codefile_model.h"
#include "fuzz_support.h"

#include <cstdio>
#include <sys/mman.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

using vorlux::fuzz::AsText;

bool viewMode = false;

std::vector<std::string> ReadAll(vorlux::TextFileReader& reader)
{
    std::vector<std::string> lines;
    std::string line;
    std::string_view view;
    while (viewMode ? reader.ReadLineView(view, line) : reader.ReadLine(line)) {
        const std::string_view got = viewMode ? view : std::string_view(line);
        lines.emplace_back(got);
        FUZZ_CHECK(got.find('\r') == std::string::npos);
        FUZZ_CHECK(got.find('\x1a') == std::string::npos);
    }
    FUZZ_CHECK(viewMode ? view.empty() : line.empty());
    FUZZ_CHECK(reader.AtEnd());
    FUZZ_CHECK(!reader.ReadLine(line)); // stays at the end
    FUZZ_CHECK(!reader.ReadLineView(view, line));
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const unsigned mode = data[0];
    static std::string bytes; // kept, so its memory is reused
    bytes.clear();
    if (mode & 1)
        bytes.assign(64 * 1024 - (mode >> 3), 'a');
    viewMode = mode & 4;
    bytes.append(AsText(data + 1, size - 1));

    const std::vector<std::string> expected = vorlux::model::Lines(bytes);

    if (mode & 2) {
        const auto path = vorlux::fuzz::ScratchDir::Path() / "lines.txt";
        vorlux::fuzz::WriteBytes(path, bytes);
        {
            vorlux::TextFileReader reader(path);
            FUZZ_CHECK(ReadAll(reader) == expected);
        }
        // What the writer writes reads back as the same lines.
        {
            vorlux::TextFileWriter writer(path);
            for (const auto& line : expected)
                writer.WriteLine(line);
            writer.Close();
        }
        vorlux::TextFileReader reader(path);
        FUZZ_CHECK(ReadAll(reader) == expected);
    } else {
        // An anonymous file in memory, read through a descriptor that is already open.
        const int fd = memfd_create("lines", 0);
        FUZZ_CHECK(fd >= 0);
        FUZZ_CHECK(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
        FUZZ_CHECK(::lseek(fd, 0, SEEK_SET) == 0);
        vorlux::TextFileReader reader(vorlux::NativeFile::Adopt(fd));
        FUZZ_CHECK(ReadAll(reader) == expected);
    }
    return 0;
}
