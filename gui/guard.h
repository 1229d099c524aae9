// The guard that runs every handler's work, and the application object.
//
// Every error of the program is a vorlux::Error with a German message; a
// handler's work runs inside Guarded(), which shows such an error in the error
// box (messagebox.h) and lets the program go on. No exception crosses Qt's
// event loop.
#pragma once

#include "common/error.h"
// The boxes the guarded work shows and asks with.
#include "gui/messagebox.h"

#include <QApplication>

#include <exception>
#include <string_view>

namespace vorlux::gui {

// The error box for the exception being handled (call it inside a catch
// block): the German message of an Error (ErrorBoxTextOf); for anything else
// a German text of its own, never the library's English one.
void ShowCaughtError();

// What helps with a reference list, in every message about one: the lists
// window (Tools > Referenzlisten, F12).
QString ListsWindowAdvice();

// The error box's text of an error, worded as fmsconv words it: the message
// with the file it concerns ("Datei nicht gefunden: /home/anna/x.bos"), a
// folder as "… ist ein Ordner", the code of a failed conversion in front
// (`cp1252Code`, when not empty).
QString ErrorBoxTextOf(const Error& error, std::string_view cp1252Code = {});

// Whether an error concerns a reference list (one of the lists by its file
// name): the main window then offers the lists window with ListsWindowAdvice().
bool ConcernsReferenceList(const Error& error);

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
