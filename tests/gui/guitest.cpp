/*
 * ModalDriver checks every 10 ms for the active modal window. It records each new one in `seen`
 * once and passes it to the oldest queued handler on a zero-delay timer; with no handler queued it
 * closes the window and counts it as unexpected. The free helpers press OK, type committed text,
 * read list lines and choose a file through a QFileDialog's child widgets. GuiTest::SetUp builds
 * the WorkDir, settings folder, driver and program in that order, and TearDown reports unexpected
 * windows and releases them in reverse.
 */
#include "guitest.h"

#include "gui/settings.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTextBlock>
#include <QWindow>

namespace vorlux::test {

ModalDriver::ModalDriver()
{
    // A modal window runs its own event loop, so the test cannot step in while it is open; this
    // timer keeps firing inside that loop and finds the window there.
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &ModalDriver::Poll);
    timer_.start();
}

ModalDriver::~ModalDriver()
{
    // Windows still in the set carry the filter installed in Poll; it is taken off them here.
    for (QWidget* w : handled_)
        w->removeEventFilter(this);
}

void ModalDriver::ThenOk()
{
    Then(PressOk);
}

bool ModalDriver::WaitDone(int ms)
{
    return QTest::qWaitFor([this] { return Done(); }, ms);
}

bool ModalDriver::eventFilter(QObject* watched, QEvent* event)
{
    // A window that hides may be shown again later: it is then met anew.
    if (event->type() == QEvent::Hide) {
        auto* w = static_cast<QWidget*>(watched);
        // remove() is true only for a window met before, and only those have this filter
        // installed.
        if (handled_.remove(w))
            w->removeEventFilter(this);
    }
    return false;
}

void ModalDriver::Poll()
{
    QWidget* w = QApplication::activeModalWidget();
    // Each of these returns early and leaves the window for a later poll, except one already
    // handled, which is never met twice until it hides.
    if (!w || !w->isVisible() || handled_.contains(w))
        return;
    if (!w->isActiveWindow()) {
        // The desktop makes a modal window active; wait until it is.
        w->activateWindow();
        return;
    }
    handled_.insert(w);
    w->installEventFilter(this);
    // Deleted windows leave the set.
    connect(w, &QObject::destroyed, this, [this, w] { handled_.remove(w); });

    SeenModal s;
    s.className = QString::fromLatin1(w->metaObject()->className());
    s.objectName = w->objectName();
    s.title = w->windowTitle();
    s.mainWindowVisible = mainWindow && mainWindow->isVisible();
    if (QWidget* owner = w->parentWidget()) {
        s.owner = owner->window()->objectName();
        // The owner compared is the parent's top-level window, not the parent widget itself, since
        // the transient parent is set between native windows.
        s.ownerKnownToDesktop = w->windowHandle() && w->windowHandle()->transientParent() == owner->window()->windowHandle();
    }
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
        s.text = box->text();
        s.icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            s.buttons << b->text();
    }
    seen.push_back(s);

    if (handlers_.empty()) {
        ++unexpected;
        QPointer<QWidget> target(w);
        // The window is closed on a later turn of the event loop, not inside Poll; the QPointer
        // turns a window deleted by then into a no-op.
        QTimer::singleShot(0, this, [target] {
            if (!target)
                return;
            // A message box is closed with OK, a question with its escape
            // answer ("Nein", "Abbrechen").
            auto* box = qobject_cast<QMessageBox*>(target.data());
            if (box && box->button(QMessageBox::Ok))
                box->button(QMessageBox::Ok)->click();
            else
                target->close();
        });
        return;
    }
    // Run from a timer of its own: a timer does not fire again while its own
    // slot runs, and the handler may open further modal windows to be met.
    Handler handler = std::move(handlers_.front());
    // Handlers are used first in, first out, one per modal window met, so a test queues them in
    // the order its windows will appear.
    handlers_.pop_front();
    QPointer<QWidget> target(w);
    QTimer::singleShot(0, this, [handler = std::move(handler), target] {
        if (target)
            handler(target);
    });
}

void PressOk(QWidget* w)
{
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box) {
        ADD_FAILURE() << "expected a message box, got " << w->metaObject()->className();
        w->close();
        return;
    }
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (!ok) {
        ADD_FAILURE() << "expected a message box, got a question: " << box->text().toStdString();
        box->close();
        return;
    }
    ok->click();
}

void TypeText(QWidget* widget, const QString& text)
{
    // Only a commit string is sent, so the text arrives as typed without any key events.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

QStringList ListLines(QPlainTextEdit* edit)
{
    QStringList lines;
    // An empty document still has one block, so without this check an empty list would give one
    // empty line instead of none.
    if (edit->document()->isEmpty())
        return lines;
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

void AcceptDialog(QWidget* dialog)
{
    // QFileDialog::accept() is protected; it is the slot that Enter and the
    // accept button reach.
    ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection));
}

void ChooseFile(QWidget* w, const QString& path)
{
    auto* dialog = qobject_cast<QFileDialog*>(w);
    if (!dialog) {
        ADD_FAILURE() << "expected a file dialog, got " << w->metaObject()->className();
        if (auto* box = qobject_cast<QMessageBox*>(w))
            PressOk(box);
        else
            w->close();
        return;
    }
    // ASSERT_NE ends this helper early when the dialog has no such child.
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    const QFileInfo info(path);
    // For a relative path the dialog keeps its current directory and only the name is typed.
    if (info.isAbsolute())
        dialog->setDirectory(info.absolutePath());
    // As the user types: the typed name replaces the file selected before.
    if (auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView")))
        list->clearSelection();
    edit->setFocus();
    edit->setText(info.fileName());
    AcceptDialog(dialog);
}

WorkDir::WorkDir()
{
    // The old working directory is kept so the destructor can return to it. The change of
    // directory comes after copying the data files.
    previous_ = std::filesystem::current_path();
    std::filesystem::create_directory(Data());
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VORLUX_SOURCE_DIR) / "data"))
        std::filesystem::copy_file(entry.path(), Data() / entry.path().filename());
    std::filesystem::current_path(dir_.path());
}

WorkDir::~WorkDir()
{
    std::error_code ec;
    // The error_code form keeps a failed change of directory from throwing out of the destructor.
    std::filesystem::current_path(previous_, ec);
}

void GuiTest::SetUp()
{
    work_ = std::make_unique<WorkDir>();
    // What the program remembers between runs stays with the test.
    gui::KeepSettingsBeside(QtPath(settings_.path()));
    driver_ = std::make_unique<ModalDriver>();
    if (StartInSetUp())
        Start();
}

void GuiTest::Start()
{
    program_ = std::make_unique<gui::Program>();
    driver_->mainWindow = &program_->mainWindow();
    program_->ShowMainWindow();
    // Waits until the main window is active or the program has closed it, then runs 20 ms more of
    // events before the test goes on.
    ASSERT_TRUE(QTest::qWaitFor([this] { return program_->mainWindow().isActiveWindow() || program_->MainWindowClosed(); }));
    QTest::qWait(20);
}

void GuiTest::TearDown()
{
    EXPECT_EQ(driver_->unexpected, 0) << "modal windows that no test step expected";
    for (const auto& s : driver_->seen) {
        // The seen windows are listed only when some were unexpected, to show which ones they
        // were.
        if (driver_->unexpected)
            ADD_FAILURE() << "seen: " << s.className.toStdString() << " \"" << s.title.toStdString() << "\" "
                          << s.text.toStdString();
    }
    // The program goes first, while the driver and the work folder still exist; the settings
    // folder is released next and the working directory is restored last.
    program_.reset();
    driver_.reset();
    gui::KeepSettingsBeside(QString());
    work_.reset();
}

void GuiTest::ActivateMain()
{
    if (!Window().isActiveWindow()) {
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    }
}

void GuiTest::KeyToMain(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    ActivateMain();
    QTest::keyClick(&Window(), key, modifiers);
}

QAction* GuiTest::Action(const char* name)
{
    auto* action = Window().findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
}

QString GuiTest::StatusText()
{
    return Child<QLabel>(Window(), "status")->text();
}

QString GuiTest::PanelText()
{
    return Child<QLabel>(Window(), "hintPanel")->text();
}

std::string CodeFile(const std::vector<std::string>& lines)
{
    // Every line gets CR LF, the last included: {"a", "b"} gives "a\r\nb\r\n", and no lines give
    // an empty string.
    std::string bytes;
    for (const auto& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

} // namespace vorlux::test
