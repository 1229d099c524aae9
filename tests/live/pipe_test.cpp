// fmsconv live on a pipe that stays open: each telegram's line comes out as
// soon as its input line went in, not when the input ends.
#include "core/fixture.h"
#include "support/process.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace vorlux::test {
namespace {

// Reads from `fd` until a line end arrives or `seconds` pass.
std::string ReadLineWithin(int fd, int seconds)
{
    std::string got;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (got.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        got.append(buffer, static_cast<size_t>(n));
    }
    return got;
}

TEST(LivePipe, EachLineIsWrittenBeforeTheInputEnds)
{
    TempDir root;
    std::filesystem::create_directory(root / "data");
    WriteReferenceFiles(root / "data");
    int in[2];
    int out[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::pipe(out), 0);
    const std::string program = std::filesystem::path(FmsconvProgram()).string();
    const std::string data = (root / "data").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::close(in[1]);
        ::close(out[0]);
        ::execl(program.c_str(), program.c_str(), "live", "--data", data.c_str(), "--format", "csv",
                static_cast<char*>(nullptr));
        ::_exit(126);
    }
    ASSERT_GT(pid, 0);
    ::close(in[0]);
    ::close(out[1]);
    ::signal(SIGPIPE, SIG_IGN);

    EXPECT_EQ(ReadLineWithin(out[0], 20), "time;code;name;status;statusText;direction;tki\n");
    for (const std::string& line : {std::string("FMS: 148338905096 CRC correct\n"), std::string("FMS: 640051805091 CRC correct\n")}) {
        ASSERT_EQ(::write(in[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
        const std::string shown = ReadLineWithin(out[0], 20);
        EXPECT_NE(shown.find(line == "FMS: 148338905096 CRC correct\n" ? ";6-9 05-09-83;ORG6 ORT5 02/85/09;3;"
                                                                        : ";1-9 05-08-15;POL5 8/15;0;"),
                  std::string::npos)
            << "while the input is still open: " << shown;
    }
    ::close(in[1]);
    EXPECT_EQ(ReadLineWithin(out[0], 20), "");
    ::close(out[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
} // namespace vorlux::test
