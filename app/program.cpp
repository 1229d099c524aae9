#include "app/program.h"

#include "app/mainwindow.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/codeconverterdialog.h"
#include "dialogs/frequencycalculatordialog.h"
#include "dialogs/guidedialog.h"

#include <QApplication>
#include <QCoreApplication>

namespace vorlux::gui {

Program::Program()
{
    mainWindow_ = std::make_unique<MainWindow>();
    // The tool windows are owned by the main window: the desktop keeps them
    // above it and gives them no taskbar button of their own, so a click on
    // the main window's button cannot hide an open tool window behind it.
    MainWindow* window = mainWindow_.get();
    aboutDialog_ = std::make_unique<AboutDialog>(window);
    aboutDialog_->ShowDataFolder(QString::fromStdString(mainWindow_->DataDir()));
    codeConverterDialog_ = std::make_unique<CodeConverterDialog>(
        [window](std::string_view code) { return window->ConvertFmsCode(code); }, window);
    // The short guide loads help.txt from the data directory that the main
    // window has formed.
    guideDialog_ = std::make_unique<GuideDialog>(mainWindow_->DataDir(), window);
    frequencyCalculatorDialog_ = std::make_unique<FrequencyCalculatorDialog>(window);
    mainWindow_->SetToolWindows(aboutDialog_.get(), codeConverterDialog_.get(), guideDialog_.get(),
                                frequencyCalculatorDialog_.get());
    QObject::connect(mainWindow_.get(), &MainWindow::closed, mainWindow_.get(), [this] {
        mainClosed_ = true;
        if (running_)
            QCoreApplication::exit(0);
    });
}

Program::~Program() = default;

void Program::ShowMainWindow()
{
    mainWindow_->show();
    mainWindow_->activateWindow();
}

int Program::Run()
{
    ShowMainWindow();
    if (mainClosed_)
        return 0;
    running_ = true;
    const int result = QApplication::exec();
    running_ = false;
    return result;
}

} // namespace vorlux::gui
