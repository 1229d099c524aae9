// Reading and writing the program's text files.
//
// Reading: a line ends at CR, and an LF directly after the CR belongs to the same
// line end; an LF alone is an ordinary character of the line. Byte 26 (Ctrl-Z)
// ends the file. The last line needs no line end, and a file that ends with a
// line end has no further, empty line. Lines may be of any length. The file is
// read in chunks, never held whole in memory.
//
// Writing: every line is ended by CR LF (Write() puts bytes as they are, for
// the files made for other programs).
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace vorlux {

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// OpenFile for a path given as text in the platform's narrow encoding (UTF-8 on
// Linux); on POSIX it opens the text as it is, without building a path object.
std::FILE* OpenFileText(const std::string& path, const char* mode);

class TextFileReader {
public:
    // Opens the file; throws Error with the file error's message.
    explicit TextFileReader(const std::filesystem::path& path);
    // Reads from a stream that is already open; the reader closes it.
    explicit TextFileReader(std::FILE* stream);
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // Reads the next line into `line` (without its line end). Returns false at
    // the end of the file. Throws Error when reading fails.
    bool ReadLine(std::string& line);

    // The same without copying: `line` shows the line inside the reader's chunk
    // and stays valid until the next read; a line that spans chunks is
    // collected in `storage` and shown from there.
    bool ReadLineView(std::string_view& line, std::string& storage);

    // True when no further line can be read.
    bool AtEnd();

    // Reads the rest of the file to its end (or its Ctrl-Z) without splitting
    // it into lines: for a table whose remaining lines are not needed but whose
    // reading must still succeed. Throws Error when reading fails.
    void SkipRest();

private:
    bool Fill();

    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    size_t pos_ = 0;
    size_t len_ = 0;
    bool eof_ = false;      // the stream has no more bytes (or Ctrl-Z was met)
    bool skipLf_ = false;   // the last line ended with CR at the end of a chunk
};

class TextFileWriter {
public:
    // Creates or replaces the file; throws Error with the file error's message.
    explicit TextFileWriter(const std::filesystem::path& path);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    // Writes the line followed by CR LF. Throws Error when writing fails.
    void WriteLine(std::string_view line);
    // Writes the bytes as they are, for a file with other line ends. Throws Error
    // when writing fails.
    void Write(std::string_view bytes);
    // Writes everything out and closes the file. Throws Error when that fails.
    void Close();

private:
    std::FILE* file_ = nullptr;
};

// True when the path names an existing file that is no directory.
bool IsExistingFile(const std::filesystem::path& path);

// A path from a text in the platform's narrow encoding (UTF-8 on Linux).
std::filesystem::path PathFromText(const std::string& text);

} // namespace vorlux
