// A reference file served through a named pipe, so that a test can inject a
// fault at a known moment while a program runs: every lookup of the file opens
// the pipe and waits there until the test hands it the content. When the test
// sees the n-th lookup waiting, every conversion before it is complete, and
// whatever the test changes then meets the conversions from there on.
//
// pol.fms serves as the gate: the start-up check does not test it (a pipe is no
// regular file), and a police code reads it before its place.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vorlux::test {

class LookupGate {
public:
    LookupGate(std::filesystem::path path, std::string content) : path_(std::move(path)), content_(std::move(content))
    {
        // A lookup may stop reading before the end and close its side first.
        std::signal(SIGPIPE, SIG_IGN);
        std::filesystem::remove(path_);
        MakePipe(path_);
    }
    ~LookupGate()
    {
        if (fd_ >= 0)
            ::close(fd_);
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    LookupGate(const LookupGate&) = delete;
    LookupGate& operator=(const LookupGate&) = delete;

    // Waits until a lookup has opened the file. False when `running` says the
    // program has ended first, or after the timeout.
    bool WaitForLookup(const std::function<bool()>& running, std::chrono::milliseconds timeout = std::chrono::seconds(30))
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            fd_ = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd_ >= 0)
                return true;
            if (errno != ENXIO || !running())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Hands the content to the waiting lookup. A fresh pipe takes the file's
    // place first, so the next lookup cannot meet the one being finished.
    void Release()
    {
        const auto fresh = path_.parent_path() / (path_.filename().string() + ".neu");
        MakePipe(fresh);
        std::filesystem::rename(fresh, path_);
        const int flags = ::fcntl(fd_, F_GETFL);
        ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
        size_t done = 0;
        while (done < content_.size()) {
            const ssize_t n = ::write(fd_, content_.data() + done, content_.size() - done);
            if (n <= 0)
                break; // the lookup has read what it needed and closed its side
            done += static_cast<size_t>(n);
        }
        ::close(fd_);
        fd_ = -1;
    }

    // Serves lookups until the program ends; before handing over lookup
    // number `at` (from 1) it calls `fault`. Returns the number of lookups served.
    int Serve(int at, const std::function<void()>& fault, const std::function<bool()>& running)
    {
        int served = 0;
        while (WaitForLookup(running)) {
            ++served;
            if (served == at)
                fault();
            Release();
        }
        return served;
    }

private:
    static void MakePipe(const std::filesystem::path& path)
    {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        ::mkfifo(path.c_str(), 0666);
    }

    std::filesystem::path path_;
    std::string content_;
    int fd_ = -1;
};

} // namespace vorlux::test
