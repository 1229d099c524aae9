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

bool TextFileReader::ReadLine(std::string& line)
{
    line.clear();
    if (AtEnd())
        return false;
    for (;;) {
        const char* start = buffer_.get() + pos_;
        const size_t avail = len_ - pos_;
        const void* cr = std::memchr(start, '\r', avail);
        if (cr) {
            const size_t n = static_cast<const char*>(cr) - start;
            line.append(start, n);
            pos_ += n + 1;
            if (pos_ < len_) {
                if (buffer_[pos_] == '\n')
                    ++pos_;
            } else {
                skipLf_ = true; // an LF may start the next chunk
            }
            return true;
        }
        line.append(start, avail);
        pos_ = len_;
        if (!Fill())
            return true; // last line without line end
    }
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
