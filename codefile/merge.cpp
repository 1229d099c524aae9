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

namespace {

// Counts the call-name sections as the open operation meets them: a header line
// counts only outside a section, and a section runs to its end line.
class SectionCounter {
public:
    // Takes the next line of the file; true when it is the header line of
    // section number `wanted`.
    bool OpensSection(std::string_view line, std::uint64_t wanted)
    {
        if (inSection_) {
            if (line == kEndLine)
                inSection_ = false;
            return false;
        }
        if (line != kHeaderLine)
            return false;
        inSection_ = true;
        return ++sections_ == wanted;
    }

private:
    std::uint64_t sections_ = 0;
    bool inSection_ = false;
};

} // namespace

MergeOutcome MergeCodeFile(TextFileReader& source, std::uint64_t section, LineSource& converted, bool overwriteAlias,
                           TextFileWriter& out, const std::function<void()>& onMerge)
{
    MergeOutcome outcome;
    std::string line;
    std::string name;
    std::string merged;
    SectionCounter counter;
    bool mergeDone = false;
    while (source.ReadLine(line)) {
        const bool opens = counter.OpensSection(line, section);
        out.WriteLine(line);
        if (mergeDone || !opens)
            continue;
        mergeDone = true;
        if (onMerge)
            onMerge();
        converted.Next(name); // the list's stand-in for the header line

        while (!converted.AtEnd()) {
            if (!source.ReadLine(line))
                return outcome;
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
            if (!RecordHasName(line) || overwriteAlias) {
                NamedRecord(line, name, merged);
                out.WriteLine(merged);
            } else {
                out.WriteLine(line);
                ++outcome.keptNames;
            }
        }
    }
    return outcome;
}

std::vector<std::string> SectionRecordLines(TextFileReader& source, std::uint64_t section, size_t limit)
{
    std::vector<std::string> records;
    std::string line;
    SectionCounter counter;
    while (source.ReadLine(line)) {
        if (!counter.OpensSection(line, section))
            continue;
        while (records.size() < limit && source.ReadLine(line) && line != kEndLine) {
            if (IsRecordLine(line))
                records.push_back(line);
        }
        break;
    }
    return records;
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

namespace {

// Where the file name of a path text begins, or npos for a bare file name.
size_t LastSeparator(const std::string& path)
{
#ifdef _WIN32
    const char* const separators = "\\/:";
#else
    const char* const separators = "/";
#endif
    return path.find_last_of(separators);
}

} // namespace

std::string FileNameOf(const std::string& path)
{
    const size_t pos = LastSeparator(path);
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string FolderOf(const std::string& path)
{
    const size_t pos = LastSeparator(path);
    return pos == std::string::npos ? std::string() : path.substr(0, pos);
}

} // namespace vorlux
