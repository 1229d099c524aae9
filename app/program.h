// Start-up: the five windows created hidden in their order, the main window
// shown, the event loop run until the main window has been closed.
#pragma once

#include <memory>

namespace vorlux::gui {

class TForm1;
class TForm2;
class TForm4;
class TForm7;
class TInfoBox;

class Program {
public:
    // Creates TForm1, TInfoBox, TForm7, TForm2 and TForm4, in this order and
    // hidden. Needs the application object.
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the main window (its first activation runs the reference-file
    // check).
    void ShowMainWindow();
    // ShowMainWindow, then the event loop until the main window has been closed.
    int Run();

    TForm1& Form1() { return *form1_; }
    TInfoBox& InfoBox() { return *infoBox_; }
    TForm7& Form7() { return *form7_; }
    TForm2& Form2() { return *form2_; }
    TForm4& Form4() { return *form4_; }
    bool MainWindowClosed() const { return mainClosed_; }

private:
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TInfoBox> infoBox_;
    std::unique_ptr<TForm7> form7_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm4> form4_;
    bool mainClosed_ = false;
    bool running_ = false;
};

} // namespace vorlux::gui
