// A file written whole or not at all: the lines go to a temporary file beside
// the target, which then replaces the target by renaming. The save of a code
// file, the BOSWatch table and the reference lists all write through it.
#pragma once

#include "common/textfile.h"

#include <filesystem>
#include <memory>
#include <string>

namespace vorlux {

// A file that replaces `target` only once it is complete: the lines go to a
// temporary file beside the target, which Commit() renames over the target. A
// file that is not committed is removed, so a failure leaves an existing
// target as it was and nothing half-written behind. A target that exists but
// is no regular file (a device, a pipe) is written directly.
class ReplacementFile {
public:
    // Throws the file error when the target cannot be written: an existing
    // target that is write-protected or a folder ("Dateizugriff verweigert"),
    // a missing or protected folder. The error names `target`.
    explicit ReplacementFile(const std::string& target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    TextFileWriter& Writer() { return *writer_; }
    // Writes everything out and puts the file in the target's place. Throws Error.
    void Commit();

private:
    void Open(const std::string& target);

    std::filesystem::path target_;
    std::filesystem::path temp_; // empty when the target is written directly
    std::unique_ptr<TextFileWriter> writer_;
    bool committed_ = false;
};

} // namespace vorlux
