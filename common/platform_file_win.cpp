// The file layer on Windows: the wide-character API, Windows error numbers.
#include "common/platform_file.h"

#include "common/error.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace vorlux {

const int SystemError::kFileNotFound = ERROR_FILE_NOT_FOUND;
const int SystemError::kPathNotFound = ERROR_PATH_NOT_FOUND;
const int SystemError::kAccessDenied = ERROR_ACCESS_DENIED;
const int SystemError::kDiskFull = ERROR_DISK_FULL;
const int SystemError::kIoFailure = ERROR_GEN_FAILURE;

// The numbers of the error table are the Windows numbers themselves; every
// other number (a sharing violation 32, an invalid name 123) is shown with
// its number.
FileErrorKind KindOfFileError(int errnum)
{
    switch (errnum) {
    case ERROR_FILE_NOT_FOUND:
        return FileErrorKind::FileNotFound;
    case ERROR_PATH_NOT_FOUND:
        return FileErrorKind::PathNotFound;
    case ERROR_TOO_MANY_OPEN_FILES:
        return FileErrorKind::TooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
        return FileErrorKind::AccessDenied;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
        return FileErrorKind::DiskFull;
    default:
        return FileErrorKind::Other;
    }
}

void ClearStreamError()
{
    errno = 0;
    _doserrno = 0;
}

int LastStreamError()
{
    // The C library keeps the system's own number of its last failure.
    if (_doserrno != 0)
        return static_cast<int>(_doserrno);
    return errno == ENOSPC ? ERROR_DISK_FULL : ERROR_GEN_FAILURE;
}

namespace {

[[noreturn]] void ThrowError(DWORD error)
{
    throw FileError(error ? static_cast<int>(error) : ERROR_GEN_FAILURE);
}

[[noreturn]] void ThrowLastError()
{
    ThrowError(GetLastError());
}

std::wstring Wide(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0)
        ThrowError(ERROR_INVALID_NAME);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::string Narrow(const wchar_t* wide, size_t length)
{
    if (length == 0)
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

HANDLE AsHandle(std::intptr_t h)
{
    return reinterpret_cast<HANDLE>(h);
}

constexpr std::intptr_t kNoHandle = -1; // INVALID_HANDLE_VALUE

// The path as UTF-16, or nothing when it is no UTF-8 text: for the looks at a
// file that tell "not there" rather than fail.
std::optional<std::wstring> WideOrNothing(const std::string& path)
{
    try {
        return Wide(path);
    } catch (const Error&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    const auto wide = WideOrNothing(path);
    if (!wide)
        return std::nullopt;
    // No access rights asked for: the identity can be read while another
    // program holds the file open without sharing.
    HANDLE h = CreateFileW(wide->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const BOOL ok = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    if (!ok)
        return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

std::optional<FileVersion> VersionOf(const std::string& path)
{
    const auto wide = WideOrNothing(path);
    if (!wide)
        return std::nullopt;
    // The directory entry alone, without opening the file. A file put in
    // another's place by renaming has a write time or size of its own in
    // practice; its index would need the file opened.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(wide->c_str(), GetFileExInfoStandard, &data)
        || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    const auto time = (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32)
                      | data.ftLastWriteTime.dwLowDateTime;
    return FileVersion{(static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
                       static_cast<std::int64_t>(time), 0};
}

NativeFile::NativeFile(const std::string& path, Mode mode)
{
    DWORD access = GENERIC_WRITE;
    // Others may read a file while it is written, and read or write a file
    // that is read; the program's own readers never stand in the way of a
    // replacement (FILE_SHARE_DELETE).
    DWORD share = FILE_SHARE_READ;
    DWORD disposition = CREATE_ALWAYS;
    switch (mode) {
    case Mode::Read:
        access = GENERIC_READ;
        share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        disposition = OPEN_EXISTING;
        break;
    case Mode::Create:
        break;
    case Mode::CreateNew:
        disposition = CREATE_NEW;
        break;
    case Mode::WriteExisting:
        disposition = OPEN_EXISTING;
        share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        break;
    }
    const std::wstring wide = Wide(path);
    HANDLE h = CreateFileW(wide.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        throw FileError(error ? static_cast<int>(error) : ERROR_GEN_FAILURE, path);
    }
    handle_ = reinterpret_cast<std::intptr_t>(h);
}

NativeFile::~NativeFile()
{
    if (handle_ != kNoHandle)
        CloseHandle(AsHandle(handle_));
}

NativeFile::NativeFile(NativeFile&& other) noexcept : handle_(std::exchange(other.handle_, kNoHandle)) {}

NativeFile& NativeFile::operator=(NativeFile&& other) noexcept
{
    if (this != &other) {
        if (handle_ != kNoHandle)
            CloseHandle(AsHandle(handle_));
        handle_ = std::exchange(other.handle_, kNoHandle);
    }
    return *this;
}

NativeFile NativeFile::Adopt(std::intptr_t handle)
{
    NativeFile f;
    f.handle_ = handle;
    return f;
}

NativeFile NativeFile::StandardInput()
{
    return Adopt(reinterpret_cast<std::intptr_t>(GetStdHandle(STD_INPUT_HANDLE)));
}

bool NativeFile::IsOpen() const
{
    return handle_ != kNoHandle;
}

bool NativeFile::IsDiskFile() const
{
    return handle_ != kNoHandle && GetFileType(AsHandle(handle_)) == FILE_TYPE_DISK;
}

std::size_t NativeFile::Read(char* buffer, std::size_t size)
{
    DWORD got = 0;
    const DWORD want = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    if (!ReadFile(AsHandle(handle_), buffer, want, &got, nullptr)) {
        const DWORD error = GetLastError();
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
            return 0;
        ThrowError(error);
    }
    return got;
}

void NativeFile::Write(const char* data, std::size_t size)
{
    while (size > 0) {
        const DWORD want = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
        DWORD done = 0;
        if (!WriteFile(AsHandle(handle_), data, want, &done, nullptr))
            ThrowLastError();
        if (done == 0)
            ThrowError(ERROR_WRITE_FAULT);
        data += done;
        size -= done;
    }
}

void NativeFile::Close()
{
    if (handle_ == kNoHandle)
        return;
    if (!CloseHandle(AsHandle(std::exchange(handle_, kNoHandle))))
        ThrowLastError();
}

// The full form of a path (ReplaceFileW does not take every relative one).
std::wstring FullPath(const std::string& path)
{
    const std::wstring wide = Wide(path);
    const DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (n == 0)
        ThrowLastError();
    std::wstring full(n, L'\0');
    const DWORD len = GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
    if (len == 0 || len >= n)
        ThrowLastError();
    full.resize(len);
    return full;
}

void CopyOwnerAndGroup(const std::string&, const std::string&) {}

void ReplaceWithFile(const std::string& from, const std::string& to)
{
    const std::wstring wideFrom = FullPath(from);
    const std::wstring wideTo = FullPath(to);
    if (ReplaceFileW(wideTo.c_str(), wideFrom.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return;
    const DWORD error = GetLastError();
    // No file to replace yet: the new file is moved into its place.
    if (error != ERROR_FILE_NOT_FOUND)
        ThrowError(error);
    if (!MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        ThrowLastError();
}

void RemoveFileQuietly(const std::string& path)
{
    try {
        DeleteFileW(Wide(path).c_str());
    } catch (const Error&) {
    }
}

namespace {

bool StandardHandleIsOpen(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

} // namespace

bool StandardInputIsOpen()
{
    return StandardHandleIsOpen(STD_INPUT_HANDLE);
}

bool StandardOutputIsOpen()
{
    return StandardHandleIsOpen(STD_OUTPUT_HANDLE);
}

bool StandardOutputIsTerminal()
{
    DWORD mode = 0;
    return StandardHandleIsOpen(STD_OUTPUT_HANDLE) && GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode);
}

std::string WorkingDirectory()
{
    const DWORD n = GetCurrentDirectoryW(0, nullptr);
    if (n == 0)
        return {};
    std::wstring wide(n, L'\0');
    const DWORD len = GetCurrentDirectoryW(n, wide.data());
    if (len == 0 || len >= n)
        return {};
    return Narrow(wide.data(), len);
}

} // namespace vorlux
