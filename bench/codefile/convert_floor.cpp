// The floor of `fmsconv convert FILE -o OUT`: only the file work the command
// cannot avoid, as bare system calls.
//
//   convert_floor --record DATA/ FILE OUT.list   converts FILE as fmsconv
//       convert -o does (open, convert, merge into a scratch file) while every
//       open() is counted, and writes the list of files read to OUT.list: the
//       code file twice (the open operation and the merge's fresh reading) and
//       the reference files of every lookup, in order.
//   convert_floor --replay OUT.list OUT          opens, reads to the end and
//       closes each listed file in turn, then writes OUT once with as many
//       bytes as the merged file has (the first line of the list).
//
// run.sh times the replay as a process beside fmsconv convert -o.
#include "floor.h"

#include "codefile/codefile.h"
#include "codefile/memory_display.h"
#include "codefile/merge.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

int Record(const std::string& dataDir, const std::string& file, const std::string& listPath)
{
    const std::string scratch = listPath + ".bos";
    vorlux::ConversionOptions options;
    std::vector<std::string> opened = vorlux::bench::RecordOpens([&] {
        vorlux::MemoryDisplay display(false, false);
        vorlux::CodeFileSession session(display, dataDir);
        session.Open(file, options);
        vorlux::TextFileReader code(file);
        vorlux::TextFileWriter out(scratch);
        vorlux::ListLineSource converted(display.RightList());
        vorlux::MergeCodeFile(code, session.ShownSection(), converted, options.overwriteExistingNames, out);
        out.Close();
    });
    std::ifstream merged(scratch, std::ios::binary | std::ios::ate);
    const long long outBytes = static_cast<long long>(merged.tellg());
    std::remove(scratch.c_str());
    std::ofstream list(listPath);
    list << outBytes << "\n";
    for (const auto& path : opened)
        if (path != scratch)
            list << path << "\n";
    return 0;
}

int Replay(const std::string& listPath, const std::string& outPath)
{
    std::ifstream list(listPath);
    long long outBytes = 0;
    list >> outBytes;
    std::string path;
    std::getline(list, path);
    std::vector<std::string> paths;
    while (std::getline(list, path))
        paths.push_back(path);
    const std::uint64_t read = vorlux::bench::ReadFilesBare(paths);
    const std::unique_ptr<char[]> bytes(new char[static_cast<size_t>(outBytes)]());
    const int fd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, bytes.get(), static_cast<size_t>(outBytes)) != outBytes || ::close(fd) != 0)
        return 1;
    std::printf("%zu Dateien gelesen, %llu Bytes; %lld Bytes geschrieben\n", paths.size(),
                static_cast<unsigned long long>(read), outBytes);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--record" && argc == 5)
        return Record(argv[2], argv[3], argv[4]);
    if (mode == "--replay" && argc == 4)
        return Replay(argv[2], argv[3]);
    std::fprintf(stderr, "Aufruf: convert_floor --record DATEN/ DATEI LISTE | --replay LISTE AUSGABE\n");
    return 2;
}
