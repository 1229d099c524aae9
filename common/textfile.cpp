#include "common/textfile.h"

#include "common/error.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <utility>

namespace vorlux {

namespace {
constexpr size_t kChunk = 64 * 1024;
} // namespace

ReadPart SplitAtEnd(std::string_view bytes)
{
    const size_t z = bytes.find('\x1a');
    if (z == std::string_view::npos)
        return {bytes, {}};
    return {bytes.substr(0, z), bytes.substr(z)};
}

TextFileReader::TextFileReader(const std::string& path)
    : TextFileReader(NativeFile(path, NativeFile::Mode::Read))
{
    path_ = path;
}

TextFileReader::TextFileReader(const std::filesystem::path& path) : TextFileReader(PathText(path)) {}

TextFileReader::TextFileReader(NativeFile file, LineRules rules)
    : file_(std::move(file)), rules_(rules), buffer_(new char[kChunk])
{
}

TextFileReader::~TextFileReader() = default;

bool TextFileReader::Fill()
{
    if (eof_)
        return false;
    pos_ = 0;
    len_ = 0;
    try {
        len_ = file_.Read(buffer_.get(), kChunk);
    } catch (const Error& e) {
        // (a folder opens on some systems and fails only when it is read)
        throw WithPath(e, path_);
    }
    if (len_ == 0) {
        eof_ = true;
        return false;
    }
    // Ctrl-Z ends the file: keep only what stands before it.
    if (!rules_.ctrlZEndsFile)
        return true;
    const ReadPart part = SplitAtEnd({buffer_.get(), len_});
    if (!part.rest.empty()) {
        len_ = part.read.size();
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

const char* TextFileReader::FindLineEnd(const char* start, size_t avail) const
{
    if (!rules_.lfEndsLine)
        return static_cast<const char*>(std::memchr(start, '\r', avail));
    for (const char* p = start; p != start + avail; ++p)
        if (*p == '\r' || *p == '\n')
            return p;
    return nullptr;
}

bool TextFileReader::ReadLineView(std::string_view& line, std::string& storage)
{
    line = {};
    cut_ = false;
    // Within a chunk the next line starts at pos_ (a pending LF is only ever
    // left at the end of a chunk).
    if (pos_ >= len_ && AtEnd())
        return false;
    const char* start = buffer_.get() + pos_;
    size_t avail = len_ - pos_;
    bool inBuffer = true; // the line so far stands in the buffer, not in `storage`
    const size_t cap = rules_.maxLineLength;
    size_t length = 0;    // bytes of the line so far, kept or not
    for (;;) {
        const char* end = FindLineEnd(start, avail);
        const size_t n = end ? static_cast<size_t>(end - start) : avail;
        // With a cap, only what fits is kept; the rest is passed over.
        const size_t keep = cap == 0 ? n : length >= cap ? 0 : std::min(n, cap - length);
        if (keep < n)
            cut_ = true;
        length += n;
        if (inBuffer && end) {
            line = std::string_view(start, keep);
        } else {
            if (inBuffer)
                storage.clear();
            storage.append(start, keep);
            inBuffer = false;
        }
        if (end) {
            pos_ += n + 1;
            if (*end == '\r') {
                sawCr_ = true;
                if (pos_ < len_) {
                    if (buffer_[pos_] == '\n')
                        ++pos_;
                } else {
                    skipLf_ = true; // an LF may start the next chunk
                }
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

TextFileWriter::TextFileWriter(const std::string& path) : TextFileWriter(NativeFile(path, NativeFile::Mode::Create))
{
}

TextFileWriter::TextFileWriter(const std::filesystem::path& path) : TextFileWriter(PathText(path)) {}

TextFileWriter::TextFileWriter(NativeFile file) : file_(std::move(file))
{
    buffer_.reserve(kChunk);
}

// A writer that is not closed (an error ended the work) writes out what it
// holds as far as it can and closes its file without a message.
TextFileWriter::~TextFileWriter()
{
    try {
        Flush();
    } catch (...) {
    }
}

void TextFileWriter::Flush()
{
    if (buffer_.empty() || !file_.IsOpen())
        return;
    std::string pending;
    pending.swap(buffer_);
    file_.Write(pending.data(), pending.size());
    pending.clear();
    buffer_.swap(pending);
}

void TextFileWriter::WriteLine(std::string_view line)
{
    if (buffer_.size() + line.size() + 2 > kChunk) {
        Flush();
        if (line.size() + 2 > kChunk) {
            file_.Write(line.data(), line.size());
            file_.Write("\r\n", 2);
            return;
        }
    }
    buffer_.append(line);
    buffer_ += "\r\n";
}

void TextFileWriter::Write(std::string_view bytes)
{
    if (buffer_.size() + bytes.size() > kChunk) {
        Flush();
        if (bytes.size() > kChunk) {
            file_.Write(bytes.data(), bytes.size());
            return;
        }
    }
    buffer_.append(bytes);
}

void TextFileWriter::Close()
{
    if (!file_.IsOpen())
        return;
    try {
        Flush();
    } catch (...) {
        buffer_.clear();
        NativeFile discard = std::move(file_);
        throw;
    }
    file_.Close();
}

bool IsExistingFile(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::filesystem::path PathFromText(const std::string& text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string PathText(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string ReadWholeFile(const std::string& path)
{
    return ReadWholeFile(NativeFile(path, NativeFile::Mode::Read));
}

std::string ReadWholeFile(NativeFile file)
{
    std::string bytes;
    char buffer[64 * 1024];
    while (const size_t n = file.Read(buffer, sizeof buffer))
        bytes.append(buffer, n);
    return bytes;
}

} // namespace vorlux
