// The file layer on POSIX systems: plain system calls, errno numbers.
#include "common/platform_file.h"

#include "common/error.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vorlux {

// The numbers the program reports by itself are plain errno values; EIO stands for a failure that
// has no number of its own.
const int SystemError::kFileNotFound = ENOENT;
const int SystemError::kPathNotFound = ENOTDIR;
const int SystemError::kAccessDenied = EACCES;
const int SystemError::kDiskFull = ENOSPC;
const int SystemError::kIoFailure = EIO;

FileErrorKind KindOfFileError(int errnum)
{
    switch (errnum) {
    case ENOENT:
        return FileErrorKind::FileNotFound;
    case ENOTDIR:
        return FileErrorKind::PathNotFound;
    case EMFILE:
    case ENFILE:
        return FileErrorKind::TooManyOpenFiles;
    // EPERM, EROFS and EISDIR (a folder opened for writing) are all told as "Dateizugriff
    // verweigert".
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return FileErrorKind::AccessDenied;
    case ENOSPC:
#ifdef EDQUOT
    // EDQUOT exists only on some systems; a full quota is told as a full disk.
    case EDQUOT:
#endif
        return FileErrorKind::DiskFull;
    default:
        return FileErrorKind::Other;
    }
}

void ClearStreamError()
{
    errno = 0;
}

int LastStreamError()
{
    // Falls back to EIO when no call set errno, so no message reads "E/A-Fehler 0".
    return errno ? errno : EIO;
}

namespace {

[[noreturn]] void ThrowLastError()
{
    throw FileError(errno ? errno : EIO);
}

} // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::optional<FileVersion> VersionOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return std::nullopt;
    // The write time is in nanoseconds: 2 s and 5 ns give 2000000005. The inode also tells a file
    // renamed into this path apart from the one before.
    return FileVersion{static_cast<std::uint64_t>(st.st_size),
                       static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                       static_cast<std::uint64_t>(st.st_ino)};
}

NativeFile::NativeFile(const std::string& path, Mode mode)
{
    // O_CLOEXEC keeps the descriptor from leaking into programs started with exec.
    int flags = O_CLOEXEC;
    switch (mode) {
    case Mode::Read:
        flags |= O_RDONLY;
        break;
    case Mode::Create:
        flags |= O_WRONLY | O_CREAT | O_TRUNC;
        break;
    case Mode::CreateNew:
        flags |= O_WRONLY | O_CREAT | O_EXCL;
        break;
    case Mode::WriteExisting:
        flags |= O_WRONLY;
        break;
    }
    int fd;
    // An open interrupted by a signal is retried instead of reported.
    do
        fd = ::open(path.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throw FileError(errno ? errno : EIO, path);
    handle_ = fd;
}

NativeFile::~NativeFile()
{
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
}

// The moved-from object gets -1, so its destructor closes nothing.
NativeFile::NativeFile(NativeFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

NativeFile& NativeFile::operator=(NativeFile&& other) noexcept
{
    // Without the self-check, self-assignment would close the descriptor and then keep it.
    if (this != &other) {
        if (handle_ >= 0)
            ::close(static_cast<int>(handle_));
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
}

NativeFile NativeFile::Adopt(std::intptr_t handle)
{
    NativeFile f;
    // The adopted descriptor becomes owned, so the destructor closes it; StandardInput therefore
    // closes descriptor 0 when its object goes.
    f.handle_ = handle;
    return f;
}

NativeFile NativeFile::StandardInput()
{
    return Adopt(STDIN_FILENO);
}

bool NativeFile::IsOpen() const
{
    return handle_ >= 0;
}

bool NativeFile::IsDiskFile() const
{
    struct stat st {};
    // A failed fstat counts as not a disk file, as do pipes, terminals and devices.
    return handle_ >= 0 && ::fstat(static_cast<int>(handle_), &st) == 0 && S_ISREG(st.st_mode);
}

std::size_t NativeFile::Read(char* buffer, std::size_t size)
{
    for (;;) {
        // A short read is returned as it is; the caller reads again until 0. Only EINTR is
        // retried.
        const ssize_t n = ::read(static_cast<int>(handle_), buffer, size);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            ThrowLastError();
    }
}

void NativeFile::Write(const char* data, std::size_t size)
{
    // write may take fewer bytes than asked, so the loop advances through the rest. A write of 0
    // with bytes left would loop forever and is told as EIO.
    while (size > 0) {
        const ssize_t n = ::write(static_cast<int>(handle_), data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowLastError();
        }
        if (n == 0)
            throw FileError(EIO);
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void NativeFile::Close()
{
    if (handle_ < 0)
        return;
    // The handle is cleared before close, so even a throw leaves the object closed and the
    // destructor does not close the descriptor a second time.
    const int fd = static_cast<int>(std::exchange(handle_, -1));
    // After close() the descriptor is gone even when it reports EINTR.
    if (::close(fd) != 0 && errno != EINTR)
        ThrowLastError();
}

void ReplaceWithFile(const std::string& from, const std::string& to)
{
    // rename replaces `to` in one step within a file system. Across file systems it fails (EXDEV),
    // which is told as "E/A-Fehler <number>".
    if (std::rename(from.c_str(), to.c_str()) != 0)
        ThrowLastError();
}

void CopyOwnerAndGroup(const std::string& from, const std::string& to)
{
    // When `from` cannot be examined, `to` keeps the owner and group it has.
    struct stat old {};
    if (::stat(from.c_str(), &old) != 0)
        return;
    // Not allowed to give the file away: at least the group, where the user
    // belongs to it.
    if (::chown(to.c_str(), old.st_uid, old.st_gid) != 0
        && ::chown(to.c_str(), static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither may be kept: the new file stays the user's own.
    }
}

// The result of unlink is not looked at.
void RemoveFileQuietly(const std::string& path)
{
    ::unlink(path.c_str());
}

namespace {

bool DescriptorIsOpen(int fd)
{
    // Only EBADF means closed; any other fcntl failure counts as open.
    return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

} // namespace

bool StandardInputIsOpen()
{
    return DescriptorIsOpen(STDIN_FILENO);
}

bool StandardOutputIsOpen()
{
    return DescriptorIsOpen(STDOUT_FILENO);
}

bool StandardOutputIsTerminal()
{
    // isatty gives 1 only for a terminal; a file or pipe gives 0.
    return ::isatty(STDOUT_FILENO) == 1;
}

std::string WorkingDirectory()
{
    // Starts at 256 bytes and doubles on ERANGE (256, 512, 1024, …) until the path fits. Any other
    // failure, such as a removed working directory, gives empty text.
    std::string buffer(256, '\0');
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size())) {
            // The text is cut at the terminator getcwd wrote; the bytes after it are padding.
            buffer.resize(buffer.find('\0'));
            return buffer;
        }
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace vorlux
