// Opening and saving a generated code file in the real main window (offscreen),
// beside `fmsconv convert` (lists printed) and `fmsconv convert -o` on the same
// file. Wall and processor times, best of a few runs.
//
//   bench_gui [RECORDS [RUNS]]      (default 100000 records, 3 runs)
#include "gui/guard.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "codes.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The best, that is the smallest, wall and processor time over the runs; both start at 1e9 s, so
// the first Keep always replaces them.
struct Times {
    double wall = 1e9;
    double cpu = 1e9;
    void Keep(double w, double c)
    {
        wall = std::min(wall, w);
        cpu = std::min(cpu, c);
    }
};

// Processor time this process has used so far, in seconds; TimeSelf takes the difference around
// the work.
double CpuSelf()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// User plus system time of the children already waited for; only children reaped by waitpid count,
// e.g. 1 s and 500000 µs give 1.5.
double CpuChildren()
{
    rusage ru{};
    getrusage(RUSAGE_CHILDREN, &ru);
    return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
           static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

// The steady clock, so wall times do not jump when the system clock is set.
double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Times work done inside this process, the window calls, and keeps the best of the runs.
void TimeSelf(Times& t, const std::function<void()>& work)
{
    const double w0 = Now(), c0 = CpuSelf();
    work();
    t.Keep(Now() - w0, CpuSelf() - c0);
}

// Runs a command with stdout to /dev/null; its wall and processor time.
void TimeCommand(Times& t, const std::vector<std::string>& args)
{
    // Read before the fork; since this is the only child reaped in between, the difference after
    // waitpid is the time of this one command.
    const double w0 = Now(), c0 = CpuChildren();
    const pid_t pid = fork();
    // In the child, stdout goes to /dev/null, so the printed lists cost writing but no terminal;
    // status 127 tells the parent that the redirect or the exec failed.
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout))
            _exit(127);
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // execv takes argv[0] as a path and searches no PATH.
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A crash or a nonzero status stops the whole benchmark, so no failed run enters the figures.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "fehlgeschlagen: %s\n", args[0].c_str());
        std::exit(1);
    }
    t.Keep(Now() - w0, CpuChildren() - c0);
}

// A code file with CRLF line ends: a header section, one call-name line per record with a comment
// line before every 50th, and a closing section, built in one string and written at once.
void Generate(const fs::path& path, unsigned long long count)
{
    std::ofstream out(path, std::ios::binary);
    std::string text = "[Allgemein]\r\nVersion=2\r\nName=Benchmark\r\n\r\n[Rufnamen]\r\n";
    for (unsigned long long i = 0; i < count; ++i) {
        // i = 0, 50, 100 give "; Gruppe 0", "; Gruppe 1", "; Gruppe 2".
        if (i % 50 == 0)
            text += "; Gruppe " + std::to_string(i / 50) + "\r\n";
        text += vorlux::bench::BenchCode(i);
        // Indexes ending in 6 or 7, two of every ten, get a longer value with i mod 97: i = 16
        // gives " 1RTW Wache 16", the others " 1".
        text += (i % 10 == 6 || i % 10 == 7) ? " 1RTW Wache " + std::to_string(i % 97) : std::string(" 1");
        text += "\r\n";
    }
    text += "[Selektiv]\r\n1=12345\r\n";
    out << text;
}

// With `base`, the ratios follow: 0.6 s against 0.2 s prints 3.00x.
void Row(const char* name, const Times& t, const Times* base)
{
    std::printf("%-34s %8.3f %8.3f", name, t.wall, t.cpu);
    if (base)
        std::printf("   %5.2fx %5.2fx", t.wall / base->wall, t.cpu / base->cpu);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    // strtoull gives 0 for a count that is no number.
    const unsigned long long records = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    // Offscreen only when the caller has not chosen a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // A folder per process id, so that runs side by side do not collide; the window and fmsconv
    // read the same copied lists.
    const fs::path work = fs::temp_directory_path() / ("vorlux-bench-gui-" + std::to_string(getpid()));
    fs::create_directories(work / "data");
    for (const auto& e : fs::directory_iterator(fs::path(VORLUX_SOURCE_DIR) / "data"))
        fs::copy_file(e.path(), work / "data" / e.path().filename());
    const fs::path input = work / "in.bos";
    Generate(input, records);
    fs::current_path(work);

    vorlux::gui::Application app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Times open, openMenu, save, openSave, convert, convertOut;
    {
        // The program lives in this block, so its window is gone before the command-line runs are
        // timed.
        vorlux::gui::Program program;
        vorlux::gui::MainWindow& form = program.mainWindow();
        program.ShowMainWindow();
        // Timing starts only once the window is active; otherwise the benchmark ends with status
        // 1.
        if (!QTest::qWaitForWindowActive(&form))
            return 1;
        const QString in = QString::fromStdString(input.string());
        const auto settle = [&] {
            // Until the lists are laid out and painted.
            QCoreApplication::processEvents();
            form.repaint();
        };
        // Each run times four operations; the out.bos of the last save is the one compared with
        // fmsconv's file.
        for (int i = 0; i < runs; ++i) {
            TimeSelf(open, [&] {
                form.OpenCodeFile(in);
                settle();
            });
            TimeSelf(save, [&] {
                form.SaveCodeFile(QString::fromStdString((work / "out.bos").string()));
                settle();
            });
            // Both steps in one measurement, with one settle at the end.
            TimeSelf(openSave, [&] {
                form.OpenCodeFile(in);
                form.SaveCodeFile(QString::fromStdString((work / "out.bos").string()));
                settle();
            });
            // Through the menu, the file dialog answered at once.
            QTimer::singleShot(0, [&] {
                // Queued before trigger(), this timer fires at the next event processing; when a
                // modal file dialog is open then, the path is typed into its name field and the
                // dialog accepted, otherwise nothing happens.
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(in);
                QMetaObject::invokeMethod(dialog, "accept");
            });
            TimeSelf(openMenu, [&] {
                form.findChild<QAction*>(QStringLiteral("openAction"))->trigger();
                settle();
            });
        }
        // The list must show records + 1 lines (100000 records give 100001), else status 1, so
        // that no failed open is timed.
        const int lines = form.findChild<QPlainTextEdit*>(QStringLiteral("callNameList"))->document()->blockCount();
        if (lines != static_cast<int>(records) + 1) {
            std::fprintf(stderr, "Fenster zeigt %d Zeilen, erwartet %llu\n", lines, records + 1);
            return 1;
        }
    }
    // The data folder passed to --data with a trailing slash.
    const std::string data = (work / "data").string() + "/";
    for (int i = 0; i < runs; ++i) {
        // Without -o the lists are printed, here into /dev/null; with -o the merged file is
        // written to cli.bos.
        TimeCommand(convert, {VORLUX_FMSCONV, "convert", "--data", data, input.string()});
        TimeCommand(convertOut, {VORLUX_FMSCONV, "convert", "--data", data, input.string(), "-o",
                                 (work / "cli.bos").string()});
    }
    // A byte-for-byte comparison of the window's save with the file of convert -o; a difference
    // ends with status 1.
    const bool same = [&] {
        std::ifstream a(work / "out.bos", std::ios::binary), b(work / "cli.bos", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(a), {}) == std::string(std::istreambuf_iterator<char>(b), {});
    }();

    std::printf("%llu Datensätze, bestes von %d Läufen\n", records, runs);
    std::printf("%-34s %8s %8s   %6s %6s\n", "", "Wand s", "CPU s", "Wand", "CPU");
    Row("fmsconv convert (Listen)", convert, nullptr);
    Row("fmsconv convert -o", convertOut, nullptr);
    // Window rows are set against the matching command: opening against convert, saving against
    // convert -o.
    Row("Fenster: Öffnen", open, &convert);
    Row("Fenster: Öffnen über Menü+Dialog", openMenu, &convert);
    Row("Fenster: Speichern", save, &convertOut);
    Row("Fenster: Öffnen+Speichern", openSave, &convertOut);
    std::printf("Gespeicherte Datei gleich der von fmsconv convert -o: %s\n", same ? "ja" : "NEIN");
    std::error_code ec;
    // The work folder is left before it is removed; with an error_code, a failed cleanup does not
    // change the exit status.
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(work, ec);
    return same ? 0 : 1;
}
