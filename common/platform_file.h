// The program's access to files, with one implementation per system:
// platform_file_posix.cpp (open/read/write/close, rename, stat) and
// platform_file_win.cpp (CreateFileW/ReadFile/WriteFile, ReplaceFileW,
// GetFileInformationByHandle). CMake builds the one that fits the target.
//
// Paths are UTF-8 texts everywhere in the program; the Windows side turns them
// into UTF-16 at the system call. Failures are thrown as Error with the German
// message of the system's error number (FileErrorMessage in common/error.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vorlux {

#ifdef _WIN32
inline constexpr bool kWindowsFiles = true;
#else
inline constexpr bool kWindowsFiles = false;
#endif

// The system's error numbers for the conditions the program reports by itself
// (errno values on POSIX, Windows error numbers on Windows).
struct SystemError {
    static const int kFileNotFound;  // "Datei nicht gefunden"
    static const int kPathNotFound;  // "Ungültiger Dateiname"
    static const int kAccessDenied;  // "Dateizugriff verweigert"
    static const int kDiskFull;      // "Zu wenig Speicherplatz"
    static const int kIoFailure;     // an error without a number of its own
};

// Forgets the error numbers of earlier C library calls, before a stream call
// whose failure LastStreamError is to tell.
void ClearStreamError();

// The error number of the last failed C library stream call (stdout, stderr),
// as FileErrorMessage reads it; kIoFailure when the library set none.
int LastStreamError();

// Where a file stands on disk: two paths name the same file when their
// identities are equal (device and inode; volume serial number and file index).
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file or folder a path names; nothing when it does not
// exist or cannot be examined. A link leads to the file it names.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// What tells one state of a file's content from the next without reading it:
// its size, the time it was last written (in the system's own units) and, on
// POSIX, the file itself (a file put in another's place by renaming).
struct FileVersion {
    std::uint64_t size = 0;
    std::int64_t writeTime = 0;
    std::uint64_t index = 0;
    bool operator==(const FileVersion&) const = default;
};

// The version of the file a path names, in one look at its directory entry;
// nothing when it does not exist, is a folder or cannot be examined.
std::optional<FileVersion> VersionOf(const std::string& path);

// An open file of the system, closed when it goes out of scope. Unbuffered:
// every Read and Write is one request to the system.
class NativeFile {
public:
    enum class Mode {
        Read,          // an existing file, for reading
        Create,        // created, or emptied when it exists, for writing
        CreateNew,     // created for writing; fails when the name exists
        WriteExisting, // an existing file for writing, left as it is
    };

    NativeFile() = default;
    // Opens the file; throws Error with the file error's message.
    NativeFile(const std::string& path, Mode mode);
    ~NativeFile();
    NativeFile(NativeFile&& other) noexcept;
    NativeFile& operator=(NativeFile&& other) noexcept;
    NativeFile(const NativeFile&) = delete;
    NativeFile& operator=(const NativeFile&) = delete;

    // Takes over a descriptor (POSIX) or handle (Windows) that is already open.
    static NativeFile Adopt(std::intptr_t handle);
    // The program's standard input, read as bytes (no text-mode translation on
    // Windows); closed when the object goes.
    static NativeFile StandardInput();

    bool IsOpen() const;
    // True when the file is a file on disk, not a pipe, a terminal or a device
    // (standard input redirected from a file is one).
    bool IsDiskFile() const;
    // Reads up to `size` bytes; 0 at the end of the file. Throws Error.
    std::size_t Read(char* buffer, std::size_t size);
    // Writes all `size` bytes. Throws Error.
    void Write(const char* data, std::size_t size);
    // Closes the file; throws Error when the system reports a failure (a write
    // that could not be completed).
    void Close();

private:
    std::intptr_t handle_ = -1;
};

// Puts the complete file `from` in the place of `to` in one step: readers see
// either the old or the new file. An existing `to` is replaced (POSIX rename;
// Windows ReplaceFileW, which also works while another program has the old
// file open for reading, and MoveFileExW with write-through when there is no
// `to` yet). Throws Error.
void ReplaceWithFile(const std::string& from, const std::string& to);

// Gives `to` the owner and group of `from` as far as the process may: only a
// privileged process may hand a file to another owner, but the owner of a file
// may give it any group it belongs to. What it may not do is left as `to` has
// it. Windows files have no such owner and group: nothing happens there.
void CopyOwnerAndGroup(const std::string& from, const std::string& to);

// Removes a file; failures are ignored (used to clean up).
void RemoveFileQuietly(const std::string& path);

// False when the program was started with that standard stream closed (a
// shell's "<&-" or ">&-", or no console on Windows): reading or writing it
// would fail with an error that names no file.
bool StandardInputIsOpen();
bool StandardOutputIsOpen();

// True when standard output is a terminal or a console window, not a file or
// a pipe.
bool StandardOutputIsTerminal();

// The working directory as UTF-8 text (empty when the system reports none).
std::string WorkingDirectory();

} // namespace vorlux
