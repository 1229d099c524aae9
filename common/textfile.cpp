#include "common/textfile.h"

#include "common/error.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace vorlux {

namespace {
constexpr size_t kChunk = 64 * 1024;
constexpr char kCtrlZ = 26;
} // namespace

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode)
{
    errno = 0;
#ifdef _WIN32
    std::wstring wmode(mode, mode + std::strlen(mode));
    std::FILE* f = _wfopen(path.c_str(), wmode.c_str());
#else
    std::FILE* f = std::fopen(path.c_str(), mode);
#endif
    if (!f)
        throw FileError(errno ? errno : EIO);
    return f;
}

std::FILE* OpenFileText(const std::string& path, const char* mode)
{
#ifdef _WIN32
    return OpenFile(PathFromText(path), mode);
#else
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), mode);
    if (!f)
        throw FileError(errno ? errno : EIO);
    return f;
#endif
}

TextFileReader::TextFileReader(const std::filesystem::path& path)
    : TextFileReader(OpenFile(path, "rb"))
{
}

TextFileReader::TextFileReader(std::FILE* stream) : file_(stream), buffer_(new char[kChunk])
{
    std::setvbuf(file_, nullptr, _IONBF, 0);
}

TextFileReader::~TextFileReader()
{
    if (file_)
        std::fclose(file_);
}

bool TextFileReader::Fill()
{
    if (eof_)
        return false;
    errno = 0;
    len_ = std::fread(buffer_.get(), 1, kChunk, file_);
    pos_ = 0;
    if (len_ == 0) {
        if (std::ferror(file_))
            throw FileError(errno ? errno : EIO);
        eof_ = true;
        return false;
    }
    // A short chunk at the end of the file is the last one: asking again would
    // only cost another read from the system.
    if (len_ < kChunk && std::feof(file_) && !std::ferror(file_))
        eof_ = true;
    // Ctrl-Z ends the file: keep only what stands before it.
    if (const void* z = std::memchr(buffer_.get(), kCtrlZ, len_)) {
        len_ = static_cast<const char*>(z) - buffer_.get();
        eof_ = true;
        if (len_ == 0)
            return false;
    }
    return true;
}

bool TextFileReader::AtEnd()
{
    if (pos_ < len_ && skipLf_ && buffer_[pos_] == '\n') {
        ++pos_;
        skipLf_ = false;
    }
    while (pos_ >= len_) {
        if (!Fill())
            return true;
        if (skipLf_ && buffer_[pos_] == '\n')
            ++pos_;
        skipLf_ = false;
    }
    return false;
}

void TextFileReader::SkipRest()
{
    pos_ = len_;
    skipLf_ = false;
    while (Fill())
        pos_ = len_;
}

bool TextFileReader::ReadLine(std::string& line)
{
    std::string_view view;
    if (!ReadLineView(view, line)) {
        line.clear();
        return false;
    }
    if (view.data() != line.data())
        line.assign(view);
    return true;
}

bool TextFileReader::ReadLineView(std::string_view& line, std::string& storage)
{
    line = {};
    // Within a chunk the next line starts at pos_ (a pending LF is only ever
    // left at the end of a chunk).
    if (pos_ >= len_ && AtEnd())
        return false;
    const char* start = buffer_.get() + pos_;
    size_t avail = len_ - pos_;
    bool inBuffer = true; // the line so far stands in the buffer, not in `storage`
    for (;;) {
        const void* cr = std::memchr(start, '\r', avail);
        const size_t n = cr ? static_cast<size_t>(static_cast<const char*>(cr) - start) : avail;
        if (inBuffer && cr) {
            line = std::string_view(start, n);
        } else {
            if (inBuffer)
                storage.clear();
            storage.append(start, n);
            inBuffer = false;
        }
        if (cr) {
            pos_ += n + 1;
            if (pos_ < len_) {
                if (buffer_[pos_] == '\n')
                    ++pos_;
            } else {
                skipLf_ = true; // an LF may start the next chunk
            }
            break;
        }
        // The line goes on in the next chunk, or it is the last line without line end.
        pos_ = len_;
        if (!Fill())
            break;
        start = buffer_.get();
        avail = len_;
    }
    if (!inBuffer)
        line = storage;
    return true;
}

TextFileWriter::TextFileWriter(const std::filesystem::path& path) : file_(OpenFile(path, "wb"))
{
}

TextFileWriter::~TextFileWriter()
{
    if (file_)
        std::fclose(file_);
}

void TextFileWriter::WriteLine(std::string_view line)
{
    errno = 0;
    if ((!line.empty() && std::fwrite(line.data(), 1, line.size(), file_) != line.size())
        || std::fwrite("\r\n", 1, 2, file_) != 2)
        throw FileError(errno ? errno : EIO);
}

void TextFileWriter::Write(std::string_view bytes)
{
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        throw FileError(errno ? errno : EIO);
}

void TextFileWriter::Close()
{
    if (!file_)
        return;
    std::FILE* f = file_;
    file_ = nullptr;
    errno = 0;
    const bool flushed = std::fflush(f) == 0;
    const int flushErr = errno;
    errno = 0;
    const bool closed = std::fclose(f) == 0;
    if (!flushed)
        throw FileError(flushErr ? flushErr : EIO);
    if (!closed)
        throw FileError(errno ? errno : EIO);
}

bool IsExistingFile(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::filesystem::path PathFromText(const std::string& text)
{
#ifdef _WIN32
    return std::filesystem::u8path(text);
#else
    return std::filesystem::path(text);
#endif
}

} // namespace vorlux
