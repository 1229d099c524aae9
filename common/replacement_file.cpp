#include "common/replacement_file.h"

#include "common/error.h"
#include "common/platform_file.h"

#include <cstdio>
#include <random>
#include <system_error>

namespace vorlux {

namespace fs = std::filesystem;

ReplacementFile::ReplacementFile(const std::string& target)
{
    // A failure names the file the caller asked for, never the temporary file
    // the user does not know about.
    try {
        Open(target);
    } catch (const Error& e) {
        throw Error(e.what(), target);
    }
}

void ReplacementFile::Open(const std::string& target)
{
    fs::path path = PathFromText(target);
    std::error_code ec;
    // A link stays in place: the file it leads to is replaced.
    if (fs::is_symlink(path, ec)) {
        const fs::path real = fs::weakly_canonical(path, ec);
        if (!ec)
            path = real;
    }
    target_ = path;

    const fs::file_status status = fs::status(path, ec);
    if (fs::exists(status)) {
        if (fs::is_directory(status))
            throw FileError(SystemError::kAccessDenied);
        if (!fs::is_regular_file(status)) {
            writer_ = std::make_unique<TextFileWriter>(path);
            return;
        }
        // Opening for appending changes nothing; it tells whether the file may be
        // written, as replacing it in place would need.
        NativeFile(PathText(path), NativeFile::Mode::WriteExisting).Close();
    }

    const fs::path folder = path.parent_path();
    std::random_device random;
    for (int attempt = 0;; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
        fs::path temp = folder / ("." + path.filename().string() + suffix);
        if (attempt < 100 && fs::exists(fs::symlink_status(temp, ec)))
            continue;
        try {
            writer_ = std::make_unique<TextFileWriter>(temp);
        } catch (const Error&) {
            // A folder that does not exist is a path that is not found.
            if (!folder.empty() && !fs::exists(folder, ec))
                throw FileError(SystemError::kPathNotFound);
            throw;
        }
        temp_ = std::move(temp);
        break;
    }
}

ReplacementFile::~ReplacementFile()
{
    writer_.reset();
    if (!committed_ && !temp_.empty()) {
        // It may carry the target's permissions already (a read-only file
        // cannot be removed on Windows).
        std::error_code ec;
        fs::permissions(temp_, fs::perms::owner_write, fs::perm_options::add, ec);
        RemoveFileQuietly(PathText(temp_));
    }
}

void ReplacementFile::Commit()
{
    if (committed_)
        return;
    writer_->Close();
    if (!temp_.empty()) {
        std::error_code ec;
        const fs::file_status old = fs::status(target_, ec);
        if (fs::is_regular_file(old)) {
            CopyOwnerAndGroup(PathText(target_), PathText(temp_));
            fs::permissions(temp_, old.permissions(), ec);
        }
        ReplaceWithFile(PathText(temp_), PathText(target_));
    }
    committed_ = true;
}

} // namespace vorlux
