#include "app/startup.h"

#include "app/commandline.h"
#include "gui/guard.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "app/translations.h"
#include "common/error.h"
#include "common/platform_system.h"
#include "gui/filedialog.h"
#include "gui/settings.h"
#include "userdata/userdata.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>

#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace vorlux::gui {

namespace {

// Opens the code file given on the command line once the main window's first
// activation has run the reference-file check, exactly as "Öffnen" would with
// that path; nothing is opened when the check has ended the program.
//
// Hooks for the installation tests and start-up measurements, not meant for
// users: VORLUX_TEST_SAVE=<file> saves the converted lists through the
// window's save to <file>; VORLUX_TEST_SAVE_AS=<name> saves them through the
// save command and its dialog, in which <name> is typed (so the file lands
// where the dialog starts); VORLUX_TEST_QUIT=1 closes the window. They act
// right after the start-up open.
class OpenAfterCheck : public QObject {
public:
    OpenAfterCheck(Program& program, QString file) : program_(program), file_(std::move(file)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::WindowActivate || done_)
            return false;
        done_ = true;
        // The window's own handling first: the reference-file check.
        QCoreApplication::sendEvent(watched, event);
        if (program_.MainWindowClosed())
            return true;
        MainWindow& form = program_.mainWindow();
        if (!file_.isEmpty())
            Guarded([&] { form.OpenCodeFile(file_); });
        const QString saveTo = qEnvironmentVariable("VORLUX_TEST_SAVE");
        if (!saveTo.isEmpty())
            Guarded([&] { form.SaveCodeFile(saveTo); });
        const QString saveAs = qEnvironmentVariable("VORLUX_TEST_SAVE_AS");
        if (!saveAs.isEmpty())
            SaveThroughDialog(form, saveAs);
        if (!saveTo.isEmpty() || !saveAs.isEmpty() || qEnvironmentVariableIsSet("VORLUX_TEST_QUIT"))
            form.close();
        return true;
    }

private:
    // The save command, with `name` typed into its dialog and accepted.
    static void SaveThroughDialog(MainWindow& form, const QString& name)
    {
        QTimer typist;
        QObject::connect(&typist, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            typist.stop();
            // As the user types a name: it replaces whatever is selected.
            if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                edit->setText(name);
            else
                dialog->selectFile(name);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        typist.start(50);
        if (QAction* save = form.findChild<QAction*>(QStringLiteral("saveAsAction")))
            save->trigger();
    }

    Program& program_;
    QString file_;
    bool done_ = false;
};

// --help, --version and a usage error, which need no window: printed on the
// console; on Windows, where a window program has no console, shown in a
// message box. Returns the exit status.
int AnswerCommandLine(const WindowCommandLine& args, int argc, char** argv)
{
    std::string text;
    int status = 0;
    switch (args.action) {
    case WindowCommandLine::Action::Help:
        text = WindowHelpText();
        break;
    case WindowCommandLine::Action::Version:
        text = WindowVersionText();
        break;
    case WindowCommandLine::Action::Usage:
    case WindowCommandLine::Action::Run:
        text = "vorlux-file-converter: " + args.error + "\n" + WindowUsageText();
        status = 2;
        break;
    }
#ifdef _WIN32
    Application app(argc, argv);
    ShowMessage(std::string_view(text));
#else
    (void)argc;
    (void)argv;
    (status == 0 ? std::cout : std::cerr) << text;
#endif
    return status;
}

} // namespace

int RunWindowProgram(int argc, char** argv)
{
    const WindowCommandLine args = ParseWindowCommandLine(ProgramArguments(argc, argv));
    if (args.action != WindowCommandLine::Action::Run)
        return AnswerCommandLine(args, argc, argv);

    Application app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("de.vorlux_nrw.FileConverter"));
    InstallGermanQtTranslations();

    // A relative file name means the folder the user started from, so it is
    // made absolute before the working folder may change.
    const QString file = args.file.empty() ? QString() : QFileInfo(PathFromBytes(args.file)).absoluteFilePath();

    std::error_code ec;
    const fs::path exeDir = ExecutableDir(argc > 0 ? argv[0] : nullptr);
    const WorkFolder work = ChooseWorkFolder(fs::current_path(ec), exeDir);
    // A portable program (the zip) keeps what it remembers beside itself and
    // leaves nothing in the user's settings or the registry.
    if (IsPortableProgram(exeDir))
        KeepSettingsBeside(PathFromBytes(PathText(exeDir)));
    try {
        PrepareWorkFolder(work);
        if (work.perUser || work.programFolder)
            fs::current_path(work.folder);
    } catch (const Error& e) {
        ShowMessage(std::string_view(e.what()));
        ShowMessage(QStringLiteral("Programm wird beendet!"));
        return 1;
    } catch (const fs::filesystem_error&) {
        ShowMessage(CannotCreateMessage(work.folder / "data"));
        ShowMessage(QStringLiteral("Programm wird beendet!"));
        return 1;
    }

    Program program;
    OpenAfterCheck opener(program, file);
    program.mainWindow().installEventFilter(&opener);
    return program.Run();
}

} // namespace vorlux::gui
