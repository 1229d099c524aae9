#include "common/platform_system.h"

#include "common/interrupttext.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <vector>

namespace vorlux {

namespace {

std::string Utf8(const wchar_t* wide)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return {};
    std::string text(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), n, nullptr, nullptr);
    text.resize(static_cast<size_t>(n - 1));
    return text;
}

// The length of the longest start of `text` that ends with a complete UTF-8
// character: the bytes of a character that a later write completes are kept
// back. A byte that cannot start or continue a character counts as complete
// (the conversion shows it as U+FFFD).
size_t CompleteUtf8Length(const char* text, size_t size)
{
    for (size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for the lead byte
        const size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return needed > back ? size - back : size;
    }
    return size;
}

// Writes UTF-8 text to a console as UTF-16 with WriteConsoleW, which shows
// every character whatever the console's code page. `wide` is the room for
// the converted text.
bool WriteUtf8ToConsole(HANDLE console, std::string_view utf8, std::wstring& wide)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    wide.resize(static_cast<size_t>(n > 0 ? n : 0));
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    // In parts: older consoles refuse very long writes.
    for (size_t done = 0; done < wide.size();) {
        const DWORD part = static_cast<DWORD>(std::min<size_t>(wide.size() - done, 8192));
        DWORD written = 0;
        if (!WriteConsoleW(console, wide.data() + done, part, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

// The stream buffer of a standard stream that is a console: the UTF-8 text
// written to it goes to the console through WriteUtf8ToConsole.
class ConsoleStreamBuffer : public std::streambuf {
public:
    explicit ConsoleStreamBuffer(HANDLE console) : console_(console) { setp(buffer_, buffer_ + sizeof buffer_); }

protected:
    int_type overflow(int_type ch) override
    {
        if (!WriteOut())
            return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }

    int sync() override { return WriteOut() ? 0 : -1; }

private:
    // Writes the complete characters the buffer holds; a character still
    // missing bytes moves to the buffer's start.
    bool WriteOut()
    {
        const size_t held = static_cast<size_t>(pptr() - pbase());
        const size_t complete = CompleteUtf8Length(pbase(), held);
        const bool ok = complete == 0 || WriteUtf8ToConsole(console_, std::string_view(pbase(), complete), wide_);
        const size_t rest = held - complete;
        std::memmove(buffer_, pbase() + complete, rest);
        setp(buffer_, buffer_ + sizeof buffer_);
        pbump(static_cast<int>(rest));
        return ok;
    }

    HANDLE console_;
    char buffer_[4096];
    std::wstring wide_;
};

// Gives `stream` a console stream buffer when `handle` is a console. The
// buffer is never destroyed: the C++ library flushes std::cout at the very
// end of the program, after every static object of the program is gone.
void WriteToConsoleWhenItIsOne(std::ostream& stream, DWORD handle)
{
    const HANDLE h = GetStdHandle(handle);
    DWORD mode = 0;
    if (h == nullptr || h == INVALID_HANDLE_VALUE || !GetConsoleMode(h, &mode))
        return;
    stream.flush();
    stream.rdbuf(new ConsoleStreamBuffer(h));
}

} // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> args;
    args.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        args.push_back(Utf8(wide[i]));
    LocalFree(wide);
    return args;
}

void PrepareStandardStreams()
{
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // (A file, a pipe or the null device: the C library writes the bytes.)
    WriteToConsoleWhenItIsOne(std::cout, STD_OUTPUT_HANDLE);
    WriteToConsoleWhenItIsOne(std::cerr, STD_ERROR_HANDLE);
}

namespace {

InterruptText interruptText;

// Set when the handler has run: the text it wrote must not be changed from
// then on (the handler runs in a thread of its own).
std::atomic<bool> interrupted{false};

BOOL WINAPI WriteInterruptText(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    interrupted.store(true);
    const std::string_view text = interruptText.Current();
    // (The handler runs in a thread of its own, not inside a signal: it may
    // convert the text for a console like every other output.)
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(err, &mode)) {
        std::wstring wide;
        WriteUtf8ToConsole(err, text, wide);
    } else {
        DWORD written = 0;
        WriteFile(err, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
    // The system's handler ends the process.
    return FALSE;
}

} // namespace

void SetInterruptText(std::string_view text)
{
    if (interrupted.load())
        return;
    if (interruptText.Set(text))
        SetConsoleCtrlHandler(WriteInterruptText, TRUE);
}

void LetClosedPipesFailWrites() {}

std::optional<std::string> UserDecimalSeparator()
{
    wchar_t sep[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, sep, 8) <= 1)
        return std::nullopt;
    return Utf8(sep);
}

std::optional<std::string> LocaleDecimalSeparator(const char*)
{
    return std::nullopt;
}

std::string ExecutablePath()
{
    // The buffer grows until the whole path fits (paths may exceed MAX_PATH).
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return {};
        if (n < buffer.size())
            return Utf8(buffer.data());
        if (buffer.size() >= 32768)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::string LocalAppDataFolder()
{
    PWSTR folder = nullptr;
    std::string text;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &folder)))
        text = Utf8(folder);
    CoTaskMemFree(folder);
    return text;
}

} // namespace vorlux
