// Runs a program of the build as a process, with exactly the given argument
// texts (no shell in between), and collects its exit status, stdout and
// stderr. POSIX: fork and execve; Windows: CreateProcessW with the arguments
// quoted as the C library of the child splits them again.
#pragma once

#include "support/testutil.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace vorlux::test {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

struct ProcessOptions {
    std::filesystem::path cwd = ".";
    // Variables of the test's environment for which this returns true are not
    // passed on; `addVariables` ("NAME=value") are added.
    std::function<bool(const std::string& variable)> dropVariable;
    std::vector<std::string> addVariables;
    // When set, stdout goes to this file and is not read back.
    std::filesystem::path stdoutFile;
    // When set (an absolute path), stdin comes from this file; else it is the
    // null device on Windows and the test's own on POSIX.
    std::filesystem::path stdinFile;
    // Windows: appended to the command line as it stands, after the quoted
    // arguments, as cmd passes what was typed (the child splits it).
    std::string rawCommandLine;
};

#ifdef _WIN32
inline std::wstring WideText(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    return w;
}

inline std::string Utf8Text(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), s.data(), n, nullptr, nullptr);
    return s;
}

// One argument quoted for CommandLineToArgvW and the C library's splitting.
inline std::wstring QuoteArgument(const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return arg;
    std::wstring q = L"\"";
    for (size_t i = 0;; ++i) {
        size_t backslashes = 0;
        while (i < arg.size() && arg[i] == L'\\') {
            ++i;
            ++backslashes;
        }
        if (i == arg.size()) {
            q.append(backslashes * 2, L'\\');
            break;
        }
        if (arg[i] == L'"')
            q.append(backslashes * 2 + 1, L'\\');
        else
            q.append(backslashes, L'\\');
        q += arg[i];
    }
    q += L'"';
    return q;
}
#endif

// The fmsconv of this build: beside the test program on Windows, where all
// programs of the build share one folder.
inline std::filesystem::path FmsconvProgram()
{
#ifdef _WIN32
    wchar_t self[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(nullptr, self, static_cast<DWORD>(std::size(self)));
    return std::filesystem::path(std::wstring(self, n)).parent_path() / L"fmsconv.exe";
#else
    return FMSCONV_PATH;
#endif
}

inline ProcessResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                                const ProcessOptions& options = {})
{
    TempDir io;
    const std::filesystem::path outPath = options.stdoutFile.empty() ? io / "out" : options.stdoutFile;
    const std::filesystem::path errPath = io / "err";
    ProcessResult r;
#ifdef _WIN32
    std::wstring commandLine = QuoteArgument(program.wstring());
    for (const auto& a : args)
        commandLine += L" " + QuoteArgument(WideText(a));
    if (!options.rawCommandLine.empty())
        commandLine += L" " + WideText(options.rawCommandLine);

    std::wstring environment;
    if (options.dropVariable || !options.addVariables.empty()) {
        wchar_t* block = GetEnvironmentStringsW();
        for (const wchar_t* v = block; *v; v += wcslen(v) + 1) {
            const std::wstring var(v);
            if (!options.dropVariable || !options.dropVariable(Utf8Text(var)))
                environment += var + L'\0';
        }
        FreeEnvironmentStringsW(block);
        for (const auto& add : options.addVariables)
            environment += WideText(add) + L'\0';
        environment += L'\0';
    }

    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE out = CreateFileW(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    HANDLE err = CreateFileW(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    const std::wstring inPath = options.stdinFile.empty() ? std::wstring(L"NUL") : options.stdinFile.wstring();
    HANDLE in = CreateFileW(inPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                            0, nullptr);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in;
    si.hStdOutput = out;
    si.hStdError = err;
    PROCESS_INFORMATION pi{};
    const std::wstring cwd = std::filesystem::absolute(options.cwd).wstring();
    const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW,
                                        environment.empty() ? nullptr : environment.data(), cwd.c_str(), &si, &pi);
    CloseHandle(out);
    CloseHandle(err);
    CloseHandle(in);
    if (!started)
        return r;
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    r.exitCode = static_cast<int>(code);
#else
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string var(*e);
        if (!options.dropVariable || !options.dropVariable(var))
            env.push_back(var);
    }
    env.insert(env.end(), options.addVariables.begin(), options.addVariables.end());
    const std::string programText = program.string();
    std::vector<char*> argv{const_cast<char*>(programText.c_str())};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::chdir(options.cwd.c_str()) != 0)
            ::_exit(125);
        if (!options.stdinFile.empty()) {
            const int in = ::open(options.stdinFile.c_str(), O_RDONLY);
            if (in < 0 || ::dup2(in, 0) < 0)
                ::_exit(125);
        }
        ::execve(programText.c_str(), argv.data(), envp.data());
        ::_exit(126);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    if (options.stdoutFile.empty())
        r.out = ReadFile(outPath);
    r.err = ReadFile(errPath);
    return r;
}

} // namespace vorlux::test
