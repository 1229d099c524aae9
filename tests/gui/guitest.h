// Helpers for the window tests: a working folder with its own data/ folder, the
// program's windows, and a driver that answers modal windows (message boxes,
// file dialogs, tool windows) from a timer while they run their own loops.
#pragma once

#include "app/mainwindow.h"
#include "app/program.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/codeconverterdialog.h"
#include "dialogs/frequencycalculatordialog.h"
#include "dialogs/guidedialog.h"
#include "common/platform_file.h"
#include "support/testutil.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Readable test output for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (const QString& s : list) {
        PrintTo(s, os);
        *os << ' ';
    }
    *os << '}';
}

namespace vorlux::test {

// Types text as an input method does (for characters no key stands for).
void TypeText(QWidget* widget, const QString& text);

// The lines of a list as it shows them, one per text block; none when empty.
QStringList ListLines(QPlainTextEdit* edit);

// What a modal window showed when the driver met it.
struct SeenModal {
    QString className;
    QString objectName;
    QString title;
    QString text;                        // message boxes
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;                 // message boxes
    bool mainWindowVisible = false;
    // The window that owns it (its parent widget), empty for none, and
    // whether the desktop is told so (the window's transient parent).
    QString owner;
    bool ownerKnownToDesktop = false;
};

class ModalDriver : public QObject {
public:
    using Handler = std::function<void(QWidget*)>;

    ModalDriver();
    ~ModalDriver() override;

    // The next modal window met is given to `handler`.
    void Then(Handler handler) { handlers_.push_back(std::move(handler)); }
    // The next modal window is a message box: press its OK button.
    void ThenOk();

    bool Done() const { return handlers_.empty(); }
    // Runs the event loop until every handler has run (or a timeout).
    bool WaitDone(int ms = 10000);

    std::vector<SeenModal> seen;
    // Modal windows met with no handler left; they are closed.
    int unexpected = 0;
    // The main window whose visibility is noted with each modal window.
    QPointer<QWidget> mainWindow;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Poll();

    QTimer timer_;
    std::deque<Handler> handlers_;
    QSet<QWidget*> handled_;
};

// Presses OK in a message box (the only button the program's boxes have).
void PressOk(QWidget* box);
// Accepts a dialog as its accept button does.
void AcceptDialog(QWidget* dialog);
// Chooses `path` in a file dialog and accepts it, as typing it and pressing Enter does.
void ChooseFile(QWidget* dialog, const QString& path);

// A working folder with data/ copied from the repository's data folder,
// made the working directory while it lives.
class WorkDir {
public:
    WorkDir();
    ~WorkDir();
    std::filesystem::path Data() const { return dir_.path() / "data"; }
    // The data folder as the program names it, with the system's separator.
    std::string DataDirText() const
    {
        return (dir_.path() / "data").string() + static_cast<char>(std::filesystem::path::preferred_separator);
    }
    const std::filesystem::path& Path() const { return dir_.path(); }

private:
    TempDir dir_;
    std::filesystem::path previous_;
};

// The program started in a WorkDir, with the main window shown and active.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the windows and shows the main window (called by SetUp unless a
    // test changes data/ first and calls it itself).
    void Start();
    virtual bool StartInSetUp() const { return true; }

    gui::MainWindow& Window() { return program_->mainWindow(); }
    // Makes the main window the active window again, as the desktop does
    // when a modal window closes (the offscreen platform does not).
    void ActivateMain();
    // A key pressed in the main window.
    void KeyToMain(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QAction* Action(const char* name);
    template <class T>
    T* Child(QWidget& parent, const char* name)
    {
        T* child = parent.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QString StatusText();
    QString PanelText();

    std::unique_ptr<WorkDir> work_;
    // Where the program keeps what it remembers between runs, as a portable
    // program does beside itself.
    TempDir settings_;
    std::unique_ptr<ModalDriver> driver_;
    std::unique_ptr<gui::Program> program_;
};

// A path as Qt's file dialogs give it (with "/" on every system).
inline QString QtPath(const std::filesystem::path& path)
{
    return QDir::fromNativeSeparators(QString::fromStdString(path.string()));
}

// A code file as bytes, with CR LF line ends.
std::string CodeFile(const std::vector<std::string>& lines);

} // namespace vorlux::test
