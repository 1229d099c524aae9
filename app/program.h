// Start-up: the five windows created hidden in their order, the main window
// shown, the event loop run until the main window has been closed.
#pragma once

#include <memory>

namespace vorlux::gui {

class AboutDialog;
class CodeConverterDialog;
class FrequencyCalculatorDialog;
class GuideDialog;
class MainWindow;

class Program {
public:
    // Creates the main window, the about box, the code converter, the short
    // guide and the frequency calculator, in this order and hidden. Needs the
    // application object.
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the main window (its first activation runs the reference-file
    // check).
    void ShowMainWindow();
    // ShowMainWindow, then the event loop until the main window has been closed.
    int Run();

    MainWindow& mainWindow() { return *mainWindow_; }
    AboutDialog& aboutDialog() { return *aboutDialog_; }
    CodeConverterDialog& codeConverterDialog() { return *codeConverterDialog_; }
    GuideDialog& guideDialog() { return *guideDialog_; }
    FrequencyCalculatorDialog& frequencyCalculatorDialog() { return *frequencyCalculatorDialog_; }
    bool MainWindowClosed() const { return mainClosed_; }

private:
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<AboutDialog> aboutDialog_;
    std::unique_ptr<CodeConverterDialog> codeConverterDialog_;
    std::unique_ptr<GuideDialog> guideDialog_;
    std::unique_ptr<FrequencyCalculatorDialog> frequencyCalculatorDialog_;
    bool mainClosed_ = false;
    bool running_ = false;
};

} // namespace vorlux::gui
