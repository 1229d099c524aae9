// fmsconv live on pipes that stay open: each telegram's line comes out as soon
// as its input line went in, not when the input ends; Ctrl-C (SIGINT),
// SIGTERM and SIGHUP end it with its summary, and so does a reader of its
// output that goes; closed standard streams and a broken data folder end it
// at once.
#include "core/fixture.h"
#include "fms_audio.h"
#include "refdata/listfile.h"
#include "support/process.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace vorlux::test {
namespace {

const std::string kKoelnLine = "FMS: 148338905096 CRC correct\n";
const std::string kPoliceLine = "FMS: 640051805091 CRC correct\n";

// Reads from `fd` until `lines` line ends have arrived (0: the end of the
// stream), or `seconds` pass.
std::string ReadWithin(int fd, int seconds, size_t lines = 1)
{
    std::string got;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (lines == 0 || static_cast<size_t>(std::count(got.begin(), got.end(), '\n')) < lines) {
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

// fmsconv live as a child on three pipes (stdin, stdout, stderr); `closed`
// names a standard stream the child starts without. SIGINT and SIGTERM as a
// shell leaves them to a program in the foreground.
class LiveChild {
public:
    LiveChild(const std::filesystem::path& data, std::vector<std::string> args, int closed = -1)
    {
        int in[2];
        int out[2];
        int err[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0)
            return;
        args.insert(args.begin(), {std::filesystem::path(FmsconvProgram()).string(), "live", "--data", data.string()});
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            for (const int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
                ::close(fd);
            if (closed >= 0)
                ::close(closed);
            // As a shell leaves them to a program in a pipeline.
            for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
                ::signal(signal, SIG_DFL);
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(126);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
    }
    ~LiveChild()
    {
        for (const int fd : {in_, out_, err_})
            if (fd >= 0)
                ::close(fd);
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    bool Started() const { return pid_ > 0; }
    bool Write(const std::string& text) { return ::write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size()); }
    void CloseInput()
    {
        ::close(in_);
        in_ = -1;
    }
    // The reader of its output goes, as `head` does after its lines.
    void CloseOutput()
    {
        ::close(out_);
        out_ = -1;
    }
    std::string OutLines(size_t lines = 1) { return ReadWithin(out_, 20, lines); }
    std::string AllErr() { return ReadWithin(err_, 20, 0); }
    std::string ErrLines(size_t lines) { return ReadWithin(err_, 20, lines); }
    void Signal(int signal) { ::kill(pid_, signal); }

    // The wait status, or -1 when the child has not ended within `seconds`.
    int Wait(int seconds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        while (std::chrono::steady_clock::now() < until) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                waited_ = true;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int err_ = -1;
    bool waited_ = false;
};

class LivePipe : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::signal(SIGPIPE, SIG_IGN);
        std::filesystem::create_directory(data_);
        WriteReferenceFiles(data_);
    }

    TempDir root_;
    const std::filesystem::path data_ = root_ / "data";
};

TEST_F(LivePipe, EachLineIsWrittenBeforeTheInputEnds)
{
    LiveChild live(data_, {"--format", "csv"});
    ASSERT_TRUE(live.Started());
    EXPECT_EQ(live.OutLines(), "time;code;name;status;statusText;direction;tki;land;repaired;label\n");
    for (const std::string& line : {kKoelnLine, kPoliceLine}) {
        ASSERT_TRUE(live.Write(line));
        const std::string shown = live.OutLines();
        EXPECT_NE(shown.find(line == kKoelnLine ? ";\"6-9 05-09-83\";\"ORG6 ORT5 02/85/09\";3;"
                                            : ";\"1-9 05-08-15\";\"POL5 8/15\";0;"),
                  std::string::npos)
            << "while the input is still open: " << shown;
    }
    live.CloseInput();
    EXPECT_EQ(live.OutLines(), "");
    EXPECT_EQ(live.AllErr(), "2 Telegramme angezeigt.\n");
    const int status = live.Wait(20);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A list saved in UTF-8 by an editor while live runs: the names from it are
// wrong, and live says so once, with the warning of the start; and once
// more when the list is in order again.
TEST_F(LivePipe, AListDamagedWhileRunningIsToldOnce)
{
    std::string utf8;
    for (int i = 0; i < 100; ++i)
        utf8 += (i == 5 ? std::string("Köln") : "ORT" + std::to_string(i)) + "\r\n";
    const std::string good = ReadFile(data_ / "orte.fms");
    LiveChild live(data_, {"--repeat-window", "0"});
    ASSERT_TRUE(live.Started());
    // Each line a while after the one before: live looks at the lists at
    // most every 50 ms.
    const auto show = [&](const std::string& line) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(live.Write(line));
        return live.OutLines();
    };
    EXPECT_NE(show(kKoelnLine).find("ORG6 ORT5 02/85/09"), std::string::npos);
    WriteFile(data_ / "orte.fms", utf8);
    EXPECT_NE(show(kKoelnLine).find("ORG6 KÃ¶ln 02/85/09"), std::string::npos);
    show(kPoliceLine);
    show(kKoelnLine);
    WriteFile(data_ / "orte.fms", good);
    EXPECT_NE(show(kKoelnLine).find("ORG6 ORT5 02/85/09"), std::string::npos);
    live.CloseInput();
    const std::string err = live.AllErr();
    EXPECT_TRUE(WIFEXITED(live.Wait(20)));

    // The warning is the one code gives for the same list at its start.
    WriteFile(data_ / "orte.fms", utf8);
    const ProcessResult code = RunProgram(FmsconvProgram(), {"code", "--data", data_.string(), "6-9 05-09-83"});
    const std::string orte = (data_ / "orte.fms").string();
    EXPECT_EQ(code.err, "fmsconv: Warnung: " + orte + " ist beschädigt (UTF-8 statt Codepage 1252), Rufnamen daraus "
                        "können falsch sein. Einzelheiten: fmsconv lists check. Reparatur: fmsconv lists repair.\n");
    EXPECT_EQ(err, code.err + "fmsconv: Hinweis: " + orte + " ist wieder in Ordnung.\n5 Telegramme angezeigt.\n");
}

// The data folder moved away and back while live runs: told as the folder,
// and every list in order again when it is back.
TEST_F(LivePipe, DataFolderGoneAndBackIsTold)
{
    LiveChild live(data_, {"--repeat-window", "0"});
    ASSERT_TRUE(live.Started());
    ASSERT_TRUE(live.Write(kKoelnLine));
    EXPECT_NE(live.OutLines().find("ORG6 ORT5 02/85/09"), std::string::npos);
    const auto away = root_ / "weg";
    std::filesystem::rename(data_, away);
    ASSERT_TRUE(live.Write(kPoliceLine));
    live.OutLines();
    std::filesystem::rename(away, data_);
    // live looks at the lists at most every 50 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(live.Write(kKoelnLine));
    EXPECT_NE(live.OutLines().find("ORG6 ORT5 02/85/09"), std::string::npos);
    live.CloseInput();
    const std::string folder = (data_ / "").string();
    std::string expected = "fmsconv: Warnung: Datenordner " + folder + " nicht gefunden, Telegramme bis auf Weiteres "
                           "ohne Rufnamen. Ist er wieder da, geht es mit Rufnamen weiter.\n";
    for (const ListInfo& info : ReferenceLists())
        expected += "fmsconv: Hinweis: " + folder + info.fileName + " ist wieder in Ordnung.\n";
    EXPECT_EQ(live.AllErr(), expected + "3 Telegramme angezeigt.\n");
    EXPECT_TRUE(WIFEXITED(live.Wait(20)));
}

// Ended by a signal while reading (SIGHUP: the terminal closed): the same
// summary as at the end of the input, and the process still ends by that
// signal (exit 130, 143 or 129 in a shell).
TEST_F(LivePipe, SignalsEndItWithTheSummary)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        LiveChild live(data_, {});
        ASSERT_TRUE(live.Started());
        ASSERT_TRUE(live.Write(kKoelnLine + kKoelnLine + "FMS: 148338805096 CRC INCORRECT (1)\n" + kPoliceLine));
        const std::string shown = live.OutLines(2);
        EXPECT_NE(shown.find("6-9 05-09-83"), std::string::npos) << shown;
        EXPECT_NE(shown.find("1-9 05-08-15"), std::string::npos) << shown;
        live.Signal(signal);
        EXPECT_EQ(live.AllErr(), "2 Telegramme angezeigt, 1 Wiederholung unterdrückt. "
                                 "1 Telegramm mit falscher Prüfsumme nicht angezeigt.\n")
            << signal;
        const int status = live.Wait(20);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << ": " << status;
    }
}

// Audio piped in by mistake: the hint comes while the input is still open,
// after its first kilobytes, not only when it ends.
TEST_F(LivePipe, AudioGetsItsHintWhileItComes)
{
    LiveChild live(data_, {});
    ASSERT_TRUE(live.Started());
    ASSERT_TRUE(live.Write(FmsAudioWriter::Audio({{"6-9 05-09-83", 3, false, 2}}, 0.05).substr(0, 8192)));
    const std::string told = live.ErrLines(2);
    EXPECT_EQ(told.substr(0, told.find('\n')), "fmsconv: Hinweis: Die Eingabe sieht nach einem Audiosignal aus, nicht "
                                                "nach der Ausgabe von multimon-ng. fmsconv live liest, was der Decoder "
                                                "ausgibt, nicht das Audiosignal selbst, etwa:");
    live.CloseInput();
    EXPECT_EQ(live.AllErr(), "0 Telegramme angezeigt.\n");
    EXPECT_TRUE(WIFEXITED(live.Wait(20)));
}

// The reader of the output gone (`fmsconv live < log | head -n 1`): live
// ends as at the end of the input, the summary on stderr counting what was
// written, exit status 0, not ended by SIGPIPE.
TEST_F(LivePipe, ClosedOutputEndsItQuietlyWithTheSummary)
{
    LiveChild live(data_, {});
    ASSERT_TRUE(live.Started());
    ASSERT_TRUE(live.Write(kKoelnLine));
    EXPECT_NE(live.OutLines().find("6-9 05-09-83"), std::string::npos);
    live.CloseOutput();
    ASSERT_TRUE(live.Write(kPoliceLine));
    EXPECT_EQ(live.AllErr(), "1 Telegramm angezeigt.\n");
    const int status = live.Wait(20);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// Nothing to read from or nowhere to write to, or reference lists missing: a
// message and exit 1 at once, without waiting for input that may never come.
TEST_F(LivePipe, UnusableStartEndsAtOnce)
{
    const struct {
        const char* name;
        int closed;
        bool removeList;
        std::string err;
    } cases[] = {
        {"StdinClosed", 0, false, "fmsconv: Die Standardeingabe ist geschlossen.\n"},
        {"StdoutClosed", 1, false, "fmsconv: Die Standardausgabe ist geschlossen.\n"},
        {"ListMissing", -1, true, "fmsconv: Datei " + (data_ / "kfz1.fms").string() + " nicht gefunden!\n"},
    };
    for (const auto& c : cases) {
        if (c.removeList)
            std::filesystem::remove(data_ / "kfz1.fms");
        LiveChild live(data_, {}, c.closed);
        ASSERT_TRUE(live.Started());
        const int status = live.Wait(20);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.name << ": " << status;
        EXPECT_EQ(live.AllErr(), c.err) << c.name;
    }
}

} // namespace
} // namespace vorlux::test
