// Reading and writing the program's text files.
//
// Reading: a line ends at CR, and an LF directly after the CR belongs to the same
// line end; an LF alone is an ordinary character of the line. Byte 26 (Ctrl-Z)
// ends the file. The last line needs no line end, and a file that ends with a
// line end has no further, empty line. Lines may be of any length. The file is
// read in chunks, never held whole in memory.
//
// Decoder output and other streams use other rules (LineRules): LF and CR LF
// end a line as well, Ctrl-Z is an ordinary byte, and a line longer than a cap
// is cut, its rest skipped without being kept. The reader hands out a line as
// soon as its end has arrived, so it follows a pipe as the data comes.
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

// Bytes split at their first Ctrl-Z (byte 26), where a file of the program
// ends: `read` is what every reader of the file sees, `rest` the Ctrl-Z and
// what stands behind it (empty when there is no Ctrl-Z).
struct ReadPart {
    std::string_view read;
    std::string_view rest;
};
ReadPart SplitAtEnd(std::string_view bytes);

// How the reader splits bytes into lines. The defaults are the rules of the
// program's files.
struct LineRules {
    bool lfEndsLine = false;   // an LF alone ends a line too (CR, LF and CR LF are line ends)
    bool ctrlZEndsFile = true; // byte 26 ends the file
    size_t maxLineLength = 0;  // 0: any length; else longer lines are cut (LineWasCut)
};

class TextFileReader {
public:
    // Opens the file (a UTF-8 path text); throws Error with the file error's message.
    explicit TextFileReader(const std::string& path);
    explicit TextFileReader(const char* path) : TextFileReader(std::string(path)) {}
    explicit TextFileReader(const std::filesystem::path& path);
    // Reads from a file that is already open; the reader closes it.
    explicit TextFileReader(NativeFile file, LineRules rules = {});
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

    // True when the line read last was longer than LineRules::maxLineLength:
    // only its first maxLineLength bytes were handed out.
    bool LineWasCut() const { return cut_; }

    // True when a line read so far ended with CR (a file whose lines end in
    // LF alone reads as one line and has none).
    bool SawCarriageReturn() const { return sawCr_; }

    // True when no further line can be read.
    bool AtEnd();

    // Reads the rest of the file to its end (or its Ctrl-Z) without splitting
    // it into lines: for a table whose remaining lines are not needed but whose
    // reading must still succeed. Throws Error when reading fails.
    void SkipRest();

private:
    bool Fill();

    // Where the next line end stands in `avail` bytes from `start`, or null.
    const char* FindLineEnd(const char* start, size_t avail) const;

    NativeFile file_;
    std::string path_; // the file's path when the reader opened it, for its errors
    LineRules rules_;
    bool cut_ = false;
    bool sawCr_ = false;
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

// The whole content of a file, or what is left to read of an open one (such
// as standard input). Throws Error with the file error's message.
std::string ReadWholeFile(const std::string& path);
std::string ReadWholeFile(NativeFile file);

} // namespace vorlux
