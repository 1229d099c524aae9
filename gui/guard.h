// Message boxes, the error box and the guard that runs every handler's work.
//
// Every error of the program is a vorlux::Error with a German message; a
// handler's work runs inside Guarded(), which shows such an error in the error
// box and lets the program go on. No exception crosses Qt's event loop.
#pragma once

#include "common/error.h"

#include <QApplication>
#include <QString>

#include <exception>
#include <string_view>

namespace vorlux::gui {

// "Vorlux File Converter NRW": the application title, caption of every message box.
QString AppTitle();

// A modal message box: application title as caption, the text, no icon, one
// "OK" button, centred on the screen. Returns when it is closed.
void ShowMessage(const QString& text);
void ShowMessage(std::string_view utf8Text);

// The error box: application title, stop icon, the message with the full-stop
// rule applied, one "OK" button.
void ShowErrorBox(std::string_view utf8Message);

// The error box for the exception being handled (call it inside a catch
// block): the German message of an Error; for anything else a German text of
// its own, never the library's English one.
void ShowCaughtError();

// Runs `work`; an error it raises ends it and is shown in the error box.
// Whatever the work had changed until then stays as it is.
template <class F>
void Guarded(F&& work)
{
    try {
        work();
    } catch (...) {
        ShowCaughtError();
    }
}

// The application object: an exception that an event handler lets through is
// shown in the error box instead of leaving the event loop.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace vorlux::gui
