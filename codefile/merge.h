// The code-file format as far as the program reads it, and the merge of the
// converted lines into a copy of a code file. The window's save and
// `fmsconv convert -o` both write through MergeCodeFile, so they write the same
// bytes.
#pragma once

#include "codefile/recordline.h"
#include "common/replacement_file.h"
#include "common/textfile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlux {

class MemoryList;

// The line that opens the call-name section, and the one that closes it.
inline constexpr std::string_view kHeaderLine = "[Rufnamen]";
inline constexpr std::string_view kEndLine = "[Selektiv]";

// The converted lines, read one at a time: the right list's lines, header first.
class LineSource {
public:
    virtual ~LineSource() = default;
    // True when no line is left.
    virtual bool AtEnd() = 0;
    // The next line; false when none is left.
    virtual bool Next(std::string& line) = 0;
};

// Lines read from a text file.
class FileLineSource : public LineSource {
public:
    explicit FileLineSource(TextFileReader& reader) : reader_(reader) {}
    bool AtEnd() override { return reader_.AtEnd(); }
    bool Next(std::string& line) override { return reader_.ReadLine(line); }

private:
    TextFileReader& reader_;
};

// The lines of a list held in memory, without copying the list.
class ListLineSource : public LineSource {
public:
    explicit ListLineSource(const MemoryList& list) : list_(list) {}
    bool AtEnd() override;
    bool Next(std::string& line) override;

private:
    const MemoryList& list_;
    size_t next_ = 0;
};

// What a merge did, beyond the lines it wrote.
struct MergeOutcome {
    // Record lines that were paired with a converted line but kept their own
    // name (15 or more characters while `overwriteAlias` is not set).
    std::uint64_t keptNames = 0;
};

// Writes the merged copy of the code file read by `source` to `out`, every line
// ended by CR LF. Call-name section number `section` (from 1, counted as the
// open operation meets them: a header line outside a section opens one, which
// runs to its end line; 0 for none) gets the converted lines: the first one
// stands for the header line and is not written (the header line stays the
// file's own, so an edited first line of the list cannot break the section),
// and the record lines after the header line are paired in order with the
// further converted lines: a record line of fewer than 15 characters, or any
// record line when `overwriteAlias` is set, becomes its first 14 characters, a
// blank and the converted line; a longer one is kept when `overwriteAlias` is
// not set. Lines that are no record lines (comments, empty lines) are copied
// unchanged where they stand and use up no converted line, so the pairing is
// that of the lists, which hold only the record lines. The pairing ends when
// the converted lines are used up, at the section's end line or at the end of
// the file; converted lines left over then are not used. Every other line is
// copied unchanged. `onMerge` is called when the header line is reached.
MergeOutcome MergeCodeFile(TextFileReader& source, std::uint64_t section, LineSource& converted, bool overwriteAlias,
                           TextFileWriter& out, const std::function<void()>& onMerge = {});

// The record lines of call-name section `section` (counted as MergeCodeFile
// counts them), in order: the lines the merge pairs with the converted lines
// after the first. At most `limit` lines are read.
std::vector<std::string> SectionRecordLines(TextFileReader& source, std::uint64_t section, size_t limit);

// True when both texts name the same file: the same text, or paths that lead
// to the same file (another letter case on a file system that ignores it, a
// link, "." or ".." parts).
bool NamesSameFile(const std::string& a, const std::string& b);

// The file name of a path text: the part after its last directory separator.
std::string FileNameOf(const std::string& path);
// The folder of a path text: the part before its last directory separator
// (empty for a bare file name).
std::string FolderOf(const std::string& path);

} // namespace vorlux
