#include "codefile/merge.h"

#include "codefile/memory_display.h"
#include "common/error.h"

#include <system_error>

namespace vorlux {

namespace fs = std::filesystem;

bool ListLineSource::AtEnd()
{
    return next_ >= list_.LineCount();
}

bool ListLineSource::Next(std::string& line)
{
    if (AtEnd()) {
        line.clear();
        return false;
    }
    line.assign(list_.Line(next_++));
    return true;
}

void MergeCodeFile(TextFileReader& source, std::uint64_t section, LineSource& converted, bool overwriteAlias,
                   TextFileWriter& out, const std::function<void()>& onMerge)
{
    std::string line;
    std::string name;
    std::string merged;
    // Sections are counted as the open operation meets them: a header line
    // counts only outside a section, and a section runs to its end line.
    std::uint64_t sections = 0;
    bool inSection = false;
    bool mergeDone = false;
    while (source.ReadLine(line)) {
        bool opensSection = false;
        if (inSection) {
            if (line == kEndLine)
                inSection = false;
        } else if (line == kHeaderLine) {
            inSection = true;
            opensSection = true;
            ++sections;
        }
        if (mergeDone || !opensSection || sections != section) {
            out.WriteLine(line);
            continue;
        }
        mergeDone = true;
        if (onMerge)
            onMerge();
        converted.Next(name); // empty when the list has no line
        out.WriteLine(name);

        while (!converted.AtEnd()) {
            if (!source.ReadLine(line))
                return;
            if (line == kEndLine) {
                out.WriteLine(line);
                break;
            }
            // A comment, an empty line or any other line stays where it
            // stands and takes no converted line.
            if (!IsRecordLine(line)) {
                out.WriteLine(line);
                continue;
            }
            converted.Next(name);
            if (line.size() < 15 || overwriteAlias) {
                merged.assign(line, 0, 14);
                merged += ' ';
                merged += name;
                out.WriteLine(merged);
            } else {
                out.WriteLine(line);
            }
        }
    }
}

bool NamesSameFile(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    const auto ia = IdentityOf(a);
    if (ia && ia == IdentityOf(b))
        return true;
    const fs::path pa = PathFromText(a);
    const fs::path pb = PathFromText(b);
    std::error_code eca;
    std::error_code ecb;
    const fs::path ca = fs::weakly_canonical(fs::absolute(pa, eca), eca);
    const fs::path cb = fs::weakly_canonical(fs::absolute(pb, ecb), ecb);
    return !eca && !ecb && ca == cb;
}

std::string FileNameOf(const std::string& path)
{
#ifdef _WIN32
    const char* const separators = "\\/:";
#else
    const char* const separators = "/";
#endif
    const size_t pos = path.find_last_of(separators);
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

} // namespace vorlux
