// The window program under faults injected while it runs, driven through its
// real menu items and file dialogs, offscreen: each fault ends the handler with
// the error box (stop icon, the file error's German message with the file it
// concerns), or for a reference list with the question that offers the lists
// window; it leaves every file intact, and the window goes on working.
#include "fault_support.h"
#include "gui/guitest.h"

#include "gui/guard.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "common/error.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLinearGradient>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <atomic>
#include <climits>
#include <deque>
#include <set>
#include <thread>

namespace vorlux::test {
namespace {

using Lines = std::vector<std::string>;

struct SeenBox {
    std::string text;
    QMessageBox::Icon icon;
};

// Answers the modal windows as they come: a file dialog gets the next path
// (after an optional action, as if the user had waited), a message box is
// noted and closed with OK.
class ModalAnswers : public QObject {
public:
    struct FileAnswer {
        std::string path;
        std::function<void()> beforeAccept;
    };

    ModalAnswers()
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, &ModalAnswers::Poll);
        timer_.start();
    }

    std::deque<FileAnswer> files;
    std::vector<SeenBox> boxes;
    std::vector<std::string> questions;
    // Called when a message box is met, before it is closed.
    std::function<void()> onBox;

private:
    void Poll()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w == last_)
            return;
        last_ = w;
        if (auto* box = qobject_cast<QMessageBox*>(w); box && !box->button(QMessageBox::Ok)) {
            // A question (such as replacing an existing target): noted and
            // answered so that the work goes on; the offer of the lists
            // window after a reference list's error is declined.
            questions.push_back(box->text().toStdString());
            if (onBox)
                onBox();
            bool offersLists = false;
            for (QAbstractButton* button : box->buttons())
                offersLists = offersLists || button->text() == QStringLiteral("&Referenzlisten öffnen");
            for (QAbstractButton* button : box->buttons()) {
                const auto role = box->buttonRole(button);
                const bool goOn = role == QMessageBox::YesRole || role == QMessageBox::AcceptRole;
                if (offersLists ? role == QMessageBox::RejectRole : goOn) {
                    button->click();
                    break;
                }
            }
        } else if (box) {
            boxes.push_back({box->text().toStdString(), box->icon()});
            if (onBox)
                onBox();
            box->button(QMessageBox::Ok)->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
            if (files.empty()) {
                QMetaObject::invokeMethod(dialog, "reject", Qt::DirectConnection);
                return;
            }
            const FileAnswer answer = files.front();
            files.pop_front();
            const fs::path path(answer.path);
            dialog->setDirectory(QString::fromStdString(path.parent_path().string()));
            if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                edit->setText(QString::fromStdString(path.filename().string()));
            if (answer.beforeAccept)
                answer.beforeAccept();
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        } else {
            w->close();
        }
    }

    QTimer timer_;
    QPointer<QWidget> last_;
};

QStringList Q(const Lines& lines)
{
    QStringList q;
    for (const auto& l : lines)
        q << QString::fromStdString(l);
    return q;
}

class WindowFault : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        fs::current_path(root.path());
        files = WriteDataDir(data);
        WriteFile(data / "pol.fms", kPolContent);
        WriteFile(data / "help.txt", "Kurzanleitung\r\n");
        code = (root / "a.bos").string();
        codeBytes = CrLfLines({"[Rufnamen]", kPoliceCode, kFireCode, kPoliceCode, kFireCode});
        WriteFile(code, codeBytes);
        answers = std::make_unique<ModalAnswers>();
        program = std::make_unique<gui::Program>();
        program->ShowMainWindow();
        QTest::qWait(20);
        ASSERT_TRUE(answers->boxes.empty()) << answers->boxes.front().text;
        // The police codes read pol.fms and then their place.
        Trigger("placeWithPoliceAction");
    }
    void TearDown() override
    {
        program.reset();
        answers.reset();
        if (!previous_.empty())
            fs::current_path(previous_);
    }

    gui::MainWindow& Window() { return program->mainWindow(); }
    void Trigger(const char* action)
    {
        auto* a = Window().findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
        QApplication::processEvents();
    }
    QStringList Memo(const char* name) { return ListLines(Window().findChild<QPlainTextEdit*>(name)); }
    std::string Status() { return Window().findChild<QLabel*>(QStringLiteral("status"))->text().toStdString(); }

    // The open through the menu and the file dialog.
    void Open(const std::string& path)
    {
        answers->files.push_back({path, {}});
        Trigger("openAction");
    }
    // The save through the menu and the file dialog.
    void Save(const std::string& target, std::function<void()> beforeAccept = {})
    {
        answers->files.push_back({target, std::move(beforeAccept)});
        Trigger("saveAsAction");
    }

    // The open with pol.fms served through the gate; `fault` runs when the
    // second police code's lookup waits, on the gate's thread.
    void OpenGated(const std::function<void()>& fault)
    {
        {
            LookupGate gate(data / "pol.fms", kPolContent);
            std::atomic<bool> done{false};
            std::thread server([&] { gate.Serve(2, fault, [&] { return !done.load(); }); });
            Open(code);
            done = true;
            server.join();
        }
        WriteFile(data / "pol.fms", kPolContent);
    }

    // The error box's text as it is shown, full stop and all.
    void ExpectOnlyErrorBox(const std::string& text)
    {
        ASSERT_EQ(answers->boxes.size(), 1u);
        EXPECT_EQ(answers->boxes[0].text, text);
        EXPECT_EQ(answers->boxes[0].icon, QMessageBox::Critical);
        answers->boxes.clear();
    }

    // The one question after a reference list's error: the code whose
    // conversion it stopped, the error with the list, and the lists window.
    void ExpectOnlyListQuestion(const std::string& told)
    {
        EXPECT_TRUE(answers->boxes.empty());
        ASSERT_EQ(answers->questions.size(), 1u);
        EXPECT_EQ(answers->questions[0], told + "\n\n" + gui::ListsWindowAdvice().toStdString());
        answers->questions.clear();
    }

    void ExpectFilesIntact(const std::string& except = "")
    {
        for (const auto& [name, bytes] : files) {
            if (name != except) {
                EXPECT_EQ(ReadFile(data / name), bytes) << name;
            }
        }
        if (fs::exists(code)) {
            EXPECT_EQ(ReadFile(code), codeBytes);
        }
    }

    // The window still works: the code file opens and converts.
    void ExpectWindowWorks()
    {
        files = WriteDataDir(data);
        Open(code);
        EXPECT_TRUE(answers->boxes.empty());
        EXPECT_EQ(Status(), "4 Datensätze konvertiert.");
        EXPECT_EQ(Memo("callNameList"), Q({"[Rufnamen]", kPoliceName, kFireName, kPoliceName, kFireName}));
    }

    TempDir root;
    const fs::path data = root / "data";
    std::map<std::string, std::string> files;
    std::string code;
    std::string codeBytes;
    std::unique_ptr<ModalAnswers> answers;
    std::unique_ptr<gui::Program> program;

private:
    fs::path previous_;
};

struct WindowCase {
    const char* file;
    FileFault fault;
    // The right list after the open: the call names converted before the error.
    Lines right;
};

void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.file << " " << FaultName(c.fault);
}

class WindowReferenceFault : public WindowFault, public ::testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override
    {
        if (GetParam().fault == FileFault::Unreadable && RunningAsRoot())
            GTEST_SKIP() << "root reads unreadable files";
        WindowFault::SetUp();
    }
};

// A reference file changes while the open converts: removed, unreadable or a
// folder ends the open at the record that needs it, with the lists as far as
// it got; emptied gives empty pieces.
TEST_P(WindowReferenceFault, DuringTheOpen)
{
    const WindowCase& c = GetParam();
    OpenGated([&] { ApplyFault(data / c.file, c.fault); });
    const std::string message = FaultMessage(c.fault);
    Lines left = {"[Rufnamen]", kPoliceCode, kFireCode, kPoliceCode, kFireCode};
    if (message.empty()) {
        EXPECT_TRUE(answers->boxes.empty());
        EXPECT_EQ(Status(), "4 Datensätze konvertiert.");
    } else {
        left.resize(c.right.size() + 1); // the failing code is listed on the left
        const std::string& failing = left.back();
        const std::string path = (data / c.file).string();
        ExpectOnlyListQuestion(failing + ": "
                               + (c.fault == FileFault::Folder ? path + " ist ein Ordner." : message + ": " + path));
        EXPECT_EQ(Status(), "Konvertierung bei " + failing + " (Zeile " + std::to_string(left.size()) + ") abgebrochen.");
    }
    EXPECT_EQ(Memo("codeList"), Q(left));
    EXPECT_EQ(Memo("callNameList"), Q(c.right));
    ExpectFilesIntact(c.file);
    fs::remove_all(data / c.file);
    ExpectWindowWorks();
}

const Lines kBeforeFault = {"[Rufnamen]", kPoliceName, kFireName};

Lines With(Lines lines, const std::vector<std::string>& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    WhileRunning, WindowReferenceFault,
    ::testing::Values(WindowCase{"orte.fms", FileFault::Removed, kBeforeFault},
                      WindowCase{"orte.fms", FileFault::Emptied, With(kBeforeFault, {"POL5  8/83", "ORG6  01/11/04"})},
                      WindowCase{"orte.fms", FileFault::Unreadable, kBeforeFault},
                      WindowCase{"orte.fms", FileFault::Folder, kBeforeFault},
                      WindowCase{"kfz1.fms", FileFault::Removed, With(kBeforeFault, {kPoliceName})},
                      WindowCase{"kfz1.fms", FileFault::Folder, With(kBeforeFault, {kPoliceName})},
                      WindowCase{"rufname.fms", FileFault::Removed, With(kBeforeFault, {kPoliceName})},
                      WindowCase{"rufname.fms", FileFault::Unreadable, With(kBeforeFault, {kPoliceName})},
                      WindowCase{"rufname.fms", FileFault::Emptied,
                                 With(kBeforeFault, {kPoliceName, " ORT5 01/11/04"})}),
    [](const ::testing::TestParamInfo<WindowCase>& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.')) + FaultName(info.param.fault);
    });

// The code file vanishes between the open and the save: the save ends at the
// merge; an existing target stays as it was.
TEST_F(WindowFault, CodeFileVanishesBeforeTheSave)
{
    Open(code);
    ASSERT_EQ(Status(), "4 Datensätze konvertiert.");
    fs::rename(code, root / "weg.bos");
    const fs::path target = root / "ziel.bos";
    WriteFile(target, "ALT\r\n");
    Save(target.string());
    EXPECT_EQ(answers->questions, Lines{"„ziel.bos“ ist bereits vorhanden. Ersetzen?"});
    ExpectOnlyErrorBox("Datei nicht gefunden: " + code);
    EXPECT_EQ(Status(), "Nichts gespeichert: ziel.bos wurde nicht geschrieben.");
    EXPECT_EQ(ReadFile(target), "ALT\r\n");
    EXPECT_FALSE(Window().findChild<QPlainTextEdit*>("mergedList")->isVisible());
    fs::rename(root / "weg.bos", code);
    ExpectFilesIntact();
    ExpectWindowWorks();
}

// A write-protected data directory: the right list's temporary file cannot
// be created; nothing else is touched.
TEST_F(WindowFault, ReadOnlyDataDir)
{
    if (RunningAsRoot())
        GTEST_SKIP() << "root ignores write protection";
    Open(code);
    fs::permissions(data, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const fs::path target = root / "ziel.bos";
    Save(target.string());
    fs::permissions(data, fs::perms::owner_write, fs::perm_options::add);
    ExpectOnlyErrorBox("Datei " + data.string() + "/fmsconv.tmp kann nicht erstellt werden.");
    EXPECT_EQ(Status(), "Nichts gespeichert: ziel.bos wurde nicht geschrieben.");
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(data / "fmsconv2.tmp"));
    ExpectFilesIntact();
    ExpectWindowWorks();
}

// The target's folder vanishes while the save dialog is open.
TEST_F(WindowFault, TargetFolderVanishes)
{
    Open(code);
    fs::create_directory(root / "ziel");
    const fs::path target = root / "ziel" / "b.bos";
    Save(target.string(), [&] { fs::remove(root / "ziel"); });
    ExpectOnlyErrorBox("Ungültiger Dateiname: " + target.string());
    EXPECT_EQ(Status(), "Nichts gespeichert: b.bos wurde nicht geschrieben.");
    EXPECT_FALSE(fs::exists(root / "ziel"));
    EXPECT_FALSE(Window().findChild<QPlainTextEdit*>("mergedList")->isVisible());
    ExpectFilesIntact();
    ExpectWindowWorks();
}

// A full disk under each of the save's files (a link to /dev/full): the save
// ends with the disk-full message, and an existing target stays as it was.
TEST_F(WindowFault, FullDisk)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    Open(code);
    const fs::path target = root / "ziel.bos";
    for (const char* full : {"fmsconv.tmp", "fmsconv2.tmp"}) {
        SCOPED_TRACE(full);
        WriteFile(target, "ALT\r\n");
        fs::remove(data / full);
        fs::create_symlink("/dev/full", data / full);
        answers->questions.clear();
        Save(target.string());
        EXPECT_EQ(answers->questions, Lines{"„ziel.bos“ ist bereits vorhanden. Ersetzen?"});
        ExpectOnlyErrorBox("Zu wenig Speicherplatz.");
        EXPECT_EQ(ReadFile(target), "ALT\r\n");
        EXPECT_EQ(Listing(root.path()), (Lines{"a.bos", "data", "ziel.bos"}));
        fs::remove(data / full);
    }
    // The target itself on the full disk.
    fs::remove(target);
    fs::create_symlink("/dev/full", target);
    Save(target.string());
    ExpectOnlyErrorBox("Zu wenig Speicherplatz.");
    EXPECT_TRUE(fs::is_symlink(target));
    ExpectFilesIntact();
    ExpectWindowWorks();
}

// Too many open files while the open converts: the limit is lowered at the
// second police code and given back when the error box shows.
TEST_F(WindowFault, TooManyOpenFiles)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
    GTEST_SKIP() << "the sanitizers' own checks need free file descriptors";
#endif
    // Qt paints gradients on a pool of threads that it starts on first use,
    // and a thread cannot start without descriptors of its own: started here,
    // so that only the program's own file work meets the lowered limit.
    QImage canvas(512, 512, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, 512, 512);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, Qt::gray);
    QPainter(&canvas).fillRect(canvas.rect(), gradient);
    struct rlimit old {};
    ::getrlimit(RLIMIT_NOFILE, &old);
    answers->onBox = [&] { ::setrlimit(RLIMIT_NOFILE, &old); };
    OpenGated([&] {
        // Below the lowest descriptor number not in use and below the ends of
        // pol.fms: the waiting lookup's descriptor (shown once its open has
        // completed, reserved before) comes free when it has read, and the
        // lookups after it would get that one back.
        std::set<int> used;
        int limit = INT_MAX;
        for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
            const int fd = std::stoi(entry.path().filename().string());
            used.insert(fd);
            std::error_code ec;
            if (fs::read_symlink(entry.path(), ec) == data / "pol.fms")
                limit = std::min(limit, fd);
        }
        for (int fd = 0; fd < limit; ++fd) {
            if (!used.count(fd)) {
                limit = fd;
                break;
            }
        }
        struct rlimit low = old;
        low.rlim_cur = static_cast<rlim_t>(limit);
        ::setrlimit(RLIMIT_NOFILE, &low);
    });
    ::setrlimit(RLIMIT_NOFILE, &old);
    answers->onBox = nullptr;
    // A lookup of a reference list found no descriptor: the question names
    // the police code and the list.
    ASSERT_EQ(answers->questions.size(), 1u);
    EXPECT_EQ(answers->questions[0].rfind(kPoliceCode + ": Zu viele geöffnete Dateien: " + data.string(), 0), 0u)
        << answers->questions[0];
    EXPECT_TRUE(answers->boxes.empty());
    answers->questions.clear();
    EXPECT_EQ(Memo("callNameList"), Q(kBeforeFault));
    ExpectFilesIntact();
    ExpectWindowWorks();
}

} // namespace
} // namespace vorlux::test
