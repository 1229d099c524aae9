// The program's message boxes and questions, and the answers tests give them
// ahead.
//
// Every box has the application title as its caption and stands centred on
// the screen, above the window that owns it. A test presets the answers of
// the boxes it expects (PresetAnswers): those boxes are then answered
// without being shown, and their texts are kept for the test to read.
#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <string_view>

class QWidget;

namespace vorlux::gui {

// "Vorlux File Converter NRW": the application title, caption of every message box.
QString AppTitle();

// The answers of the program's boxes.
enum class Answer {
    Ok,      // "OK" of a message box or the error box
    Save,    // "Speichern unter…"
    Discard, // "Verwerfen"
    Cancel,  // "Abbrechen", Escape, or the box closed
    Yes,     // "Ja"
    No,      // "Nein", Escape, or the box closed
    Proceed, // the question's own button for going on, such as "Trotzdem speichern"
    Repair,  // "Reparieren"
    Later,   // "Später", Escape, or the box closed
};

// A modal message box: application title as caption, the text, no icon, one
// "OK" button, centred on the screen. Returns when it is closed.
void ShowMessage(const QString& text);
void ShowMessage(std::string_view utf8Text);

// The error box: application title, stop icon, the message with the full-stop
// rule applied, one "OK" button.
void ShowErrorBox(std::string_view utf8Message);
// The same box with a text as it is, full stops and all (see ErrorBoxTextOf
// in guard.h).
void ShowErrorBoxText(const QString& text);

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
// and `cancel` ("Abbrechen", or what going back means there, such as "Zurück
// zum Ersetzen"); Enter and Escape answer `cancel`, so that only a deliberate
// choice goes on. Returns Proceed or Cancel.
Answer AskProceedOrCancel(const QString& text, const QString& proceed,
                          const QString& cancel = QStringLiteral("Abbrechen"));

// The window that owns the message boxes and questions, so that the desktop
// keeps them above it and gives them no taskbar button of their own: the main
// window, once it is on the screen. A box shown while a modal window (a tool
// window, a file dialog) is open belongs to that window, which the main window
// owns in turn. Before the main window is shown a box has no owner.
void SetMainWindow(QWidget* window);

// For tests: the next boxes get these answers, in order, without being shown;
// the texts they showed are kept. Ok answers a message box or the error box,
// the other answers a question; a box whose kind of answer is not the next
// one, or that comes when none is left, is shown as usual.
void PresetAnswers(std::initializer_list<Answer> answers);
// The texts of the boxes answered from presets since the last call (the
// error box's with its full stop), in order.
QStringList TakeAnsweredQuestions();

} // namespace vorlux::gui
