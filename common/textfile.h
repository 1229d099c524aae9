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

#include "common/platform_file.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace vorlux {

class TextFileReader {
public:
    // Opens the file (a UTF-8 path text); throws Error with the file error's message.
    explicit TextFileReader(const std::string& path);
    explicit TextFileReader(const char* path) : TextFileReader(std::string(path)) {}
    explicit TextFileReader(const std::filesystem::path& path);
    // Reads from a file that is already open; the reader closes it.
    explicit TextFileReader(NativeFile file);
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

    NativeFile file_;
    std::unique_ptr<char[]> buffer_;
    size_t pos_ = 0;
    size_t len_ = 0;
    bool eof_ = false;      // the stream has no more bytes (or Ctrl-Z was met)
    bool skipLf_ = false;   // the last line ended with CR at the end of a chunk
};

class TextFileWriter {
public:
    // Creates or replaces the file (a UTF-8 path text); throws Error with the
    // file error's message.
    explicit TextFileWriter(const std::string& path);
    explicit TextFileWriter(const char* path) : TextFileWriter(std::string(path)) {}
    explicit TextFileWriter(const std::filesystem::path& path);
    // Writes to a file that is already open for writing.
    explicit TextFileWriter(NativeFile file);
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
    void Flush();

    NativeFile file_;
    std::string buffer_; // written out whenever it holds a chunk
};

// True when the path names an existing file that is no directory.
bool IsExistingFile(const std::filesystem::path& path);

// A path from a UTF-8 text, and the UTF-8 text of a path.
std::filesystem::path PathFromText(const std::string& text);
std::string PathText(const std::filesystem::path& path);

// The whole content of a file. Throws Error with the file error's message.
std::string ReadWholeFile(const std::string& path);

} // namespace vorlux
