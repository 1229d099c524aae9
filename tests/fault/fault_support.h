// Shared by the fault tests: a data directory whose lines name themselves, the
// codes whose lookups are known, a child process with its output in files, and
// the faults themselves.
#pragma once

#include "lookup_gate.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vorlux::test {

namespace fs = std::filesystem;

// A police code whose vehicle block is built in: it reads pol.fms, then (with
// the place shown for the police) orte.fms, and no other file.
inline const std::string kPoliceCode = "1-9 05-08-83";
inline const std::string kPoliceName = "POL5 ORT5 8/83";
// A fire-brigade code whose vehicle block takes the kfz1.fms path: it reads
// kfz1.fms, then rufname.fms, then orte.fms.
inline const std::string kFireCode = "6-9 05-07-10";
inline const std::string kFireName = "ORG6 ORT5 01/11/04";

inline std::string CrLfLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

inline std::string Numbered(const std::string& prefix, int count)
{
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(prefix + std::to_string(i));
    return CrLfLines(lines);
}

// <root>/data with the reference files (pol.fms is left to the gate).
inline std::map<std::string, std::string> WriteDataDir(const fs::path& data)
{
    const std::map<std::string, std::string> files = {
        {"orte.fms", Numbered("ORT", 100)},    {"rufname.fms", Numbered("ORG", 16)},
        {"hiorgk.fms", Numbered("KURZ", 16)},  {"hiorgl.fms", Numbered("LANG", 16)},
        {"kfz1.fms", CrLfLines({"; Bloecke", "10 11"})},
    };
    fs::create_directories(data);
    for (const auto& [name, bytes] : files)
        WriteFile(data / name, bytes);
    return files;
}

inline const std::string kPolContent = Numbered("POL", 100);

// The faults that can happen to a reference file while the program runs.
enum class FileFault { Removed, Emptied, Unreadable, Folder };

inline const char* FaultName(FileFault f)
{
    switch (f) {
    case FileFault::Removed: return "Removed";
    case FileFault::Emptied: return "Emptied";
    case FileFault::Unreadable: return "Unreadable";
    case FileFault::Folder: return "Folder";
    }
    return "?";
}

inline void ApplyFault(const fs::path& file, FileFault fault)
{
    switch (fault) {
    case FileFault::Removed:
        fs::remove(file);
        break;
    case FileFault::Emptied:
        WriteFile(file, "");
        break;
    case FileFault::Unreadable:
        fs::permissions(file, fs::perms::none);
        break;
    case FileFault::Folder:
        fs::remove(file);
        fs::create_directory(file);
        break;
    }
}

// The message a lookup of a file with that fault ends with, or "" when the
// lookup works (an emptied file gives empty lines).
inline std::string FaultMessage(FileFault fault)
{
    switch (fault) {
    case FileFault::Removed: return "Datei nicht gefunden";
    case FileFault::Emptied: return "";
    case FileFault::Unreadable:
    case FileFault::Folder: return "Dateizugriff verweigert";
    }
    return "?";
}

// A child process running `argv` in `dir`, stdout and stderr to files.
class Child {
public:
    Child(const fs::path& dir, const std::vector<std::string>& argv, const fs::path& outputs)
        : out_(outputs / "stdout"), err_(outputs / "stderr")
    {
        pid_ = ::fork();
        if (pid_ == 0) {
            if (::chdir(dir.c_str()) != 0)
                ::_exit(126);
            const int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0 || err < 0)
                ::_exit(126);
            ::dup2(out, 1);
            ::dup2(err, 2);
            ::close(out);
            ::close(err);
            std::vector<char*> args;
            for (const auto& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
    }
    ~Child() { Wait(); }

    pid_t Pid() const { return pid_; }
    bool Running()
    {
        if (done_)
            return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            done_ = true;
            status_ = status;
        }
        return !done_;
    }
    // The exit status (-1 when it did not exit normally).
    int Wait()
    {
        if (!done_ && pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            status_ = status;
            done_ = true;
        }
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }
    std::string Out() const { return ReadFile(out_); }
    std::string Err() const { return ReadFile(err_); }

private:
    fs::path out_;
    fs::path err_;
    pid_t pid_ = -1;
    bool done_ = false;
    int status_ = 0;
};

// Lowers the open-file limit of a running process to `count` descriptors.
inline bool LimitOpenFiles(pid_t pid, rlim_t count)
{
    struct rlimit limit {};
    if (::prlimit(pid, RLIMIT_NOFILE, nullptr, &limit) != 0)
        return false;
    limit.rlim_cur = count;
    return ::prlimit(pid, RLIMIT_NOFILE, &limit, nullptr) == 0;
}

// The names in a folder, sorted.
inline std::vector<std::string> Listing(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace vorlux::test
