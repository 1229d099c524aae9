// The window program at its limits, offscreen: opens FILE in the real main
// window (and saves it to TARGET when given), then measures how quickly the
// window answers: a round trip through the event loop, a full repaint, and a
// scroll of the right list to its end.
//
//   window_limits FILE [TARGET]        (run in a folder with data/)
//
// Prints one "key: value" line per figure; an error of the open or the save is
// printed as the error box would show it.
#include "gui/guard.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "common/error.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

double Seconds(const QElapsedTimer& t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

long PeakKiB()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

// Runs `step` and prints its time; an Error is printed as the error box text.
void Timed(const char* name, const std::function<void()>& step)
{
    QElapsedTimer t;
    t.start();
    try {
        step();
        std::printf("%s: %.3f s\n", name, Seconds(t));
    } catch (const vorlux::Error& e) {
        std::printf("%s: %.3f s, Fehler: %s\n", name, Seconds(t), vorlux::ErrorBoxText(e.what()).c_str());
    }
    std::fflush(stdout);
}

// How quickly the window answers now.
void Responsiveness(vorlux::gui::MainWindow& form, const char* after)
{
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    while (!fired)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("round trip after %s: %.3f ms\n", after, Seconds(t) * 1e3);

    t.restart();
    form.repaint();
    std::printf("repaint after %s: %.3f ms\n", after, Seconds(t) * 1e3);

    auto* right = form.findChild<QPlainTextEdit*>(QStringLiteral("callNameList"));
    t.restart();
    right->verticalScrollBar()->setValue(right->verticalScrollBar()->maximum());
    right->repaint();
    std::printf("scroll right list to the end after %s: %.3f ms\n", after, Seconds(t) * 1e3);
    std::fflush(stdout);
}

int Lines(vorlux::gui::MainWindow& form, const char* memo)
{
    auto* edit = form.findChild<QPlainTextEdit*>(QString::fromLatin1(memo));
    return edit->document()->isEmpty() ? 0 : edit->document()->blockCount();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: window_limits DATEI [ZIEL]\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vorlux::gui::Application app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // Message boxes (a file of the wrong format) are printed and closed with OK.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("message box: %s\n", box->text().toStdString().c_str());
            box->accept();
        }
    });
    answer.start(10);
    vorlux::gui::Program program;
    program.ShowMainWindow();
    QApplication::processEvents();
    auto& form = program.mainWindow();
    const QString file = QString::fromLocal8Bit(argv[1]);
    std::printf("peak before open: %ld KiB\n", PeakKiB());

    Timed("open", [&] { form.OpenCodeFile(file); });
    std::printf("status: %s\n", form.findChild<QLabel*>(QStringLiteral("status"))->text().toStdString().c_str());
    std::printf("lists: %d left, %d right\n", Lines(form, "codeList"), Lines(form, "callNameList"));
    std::printf("peak after open: %ld KiB\n", PeakKiB());
    Responsiveness(form, "open");

    if (argc > 2) {
        const QString target = QString::fromLocal8Bit(argv[2]);
        Timed("save", [&] { form.SaveCodeFile(target); });
        std::printf("status: %s\n", form.findChild<QLabel*>(QStringLiteral("status"))->text().toStdString().c_str());
        std::printf("third list: %d lines\n", Lines(form, "mergedList"));
        std::printf("peak after save: %ld KiB\n", PeakKiB());
        Responsiveness(form, "save");
    }
    return 0;
}
