// Message boxes, the error box and the guard that runs every handler's work.
//
// Every error of the program is a vorlux::Error with a German message; a
// handler's work runs inside Guarded(), which shows such an error in the error
// box and lets the program go on. No exception crosses Qt's event loop.
#pragma once

#include "common/error.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include <exception>
#include <initializer_list>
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

// The answers of the program's questions.
enum class Answer {
    Save,    // "Speichern unter…"
    Discard, // "Verwerfen"
    Cancel,  // "Abbrechen", Escape, or the box closed
    Yes,     // "Ja"
    No,      // "Nein", Escape, or the box closed
    Proceed, // the question's own button for going on, such as "Trotzdem speichern"
    Repair,  // "Reparieren"
    Later,   // "Später", Escape, or the box closed
};

// A modal question in the message boxes' style (application title, the text,
// no icon, centred on the screen) whose buttons are "Speichern unter…" (or
// `saveCaption`), "Verwerfen" and "Abbrechen"; Enter saves. Returns Save,
// Discard or Cancel.
Answer AskSaveDiscardCancel(const QString& text, const QString& saveCaption = QStringLiteral("&Speichern unter…"));

// A question with "Reparieren" and "Später"; Enter repairs, Escape and
// closing the box answer "Später". Returns Repair or Later.
Answer AskRepairLater(const QString& text);

// A modal question with "Ja" and "Nein"; Enter and Escape answer "Nein", so
// that only a deliberate choice goes on. Returns Yes or No.
Answer AskYesNo(const QString& text);

// A modal question whose buttons are `proceed` (such as "&Trotzdem speichern")
// and "Abbrechen"; Enter and Escape answer "Abbrechen", so that only a
// deliberate choice goes on. Returns Proceed or Cancel.
Answer AskProceedOrCancel(const QString& text, const QString& proceed);

// The window that owns the message boxes and questions, so that the desktop
// keeps them above it and gives them no taskbar button of their own: the main
// window, once it is on the screen. A box shown while a modal window (a tool
// window, a file dialog) is open belongs to that window, which the main window
// owns in turn. Before the main window is shown a box has no owner.
void SetMainWindow(QWidget* window);

// For tests: the next questions get these answers, in order, without a box
// being shown; the texts they asked are kept. A question asked when no preset
// answer is left is shown as usual.
void PresetAnswers(std::initializer_list<Answer> answers);
// The texts of the questions answered from presets since the last call.
QStringList TakeAnsweredQuestions();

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
