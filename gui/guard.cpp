/*
 * Turns exceptions into error boxes: ShowCaughtError rethrows the exception being handled and
 * picks the box by its type, and Application::notify sends any exception that escapes an event
 * handler through it, so the event loop goes on.
 */
#include "gui/guard.h"

#include "convert/convert.h"
#include "gui/pictures.h"
#include "refdata/refdata.h"

#include <new>

namespace vorlux::gui {

QString ListsWindowAdvice()
{
    return QStringLiteral("Bearbeiten Sie die Listen unter Tools > Referenzlisten (F12): dort sind die betroffenen "
                          "Zeilen markiert, und eine fehlende Liste legt ein Klick an.");
}

bool ConcernsReferenceList(const Error& error)
{
    return ReferenceListNamed(error.Path()).has_value();
}

QString ErrorBoxTextOf(const Error& error, std::string_view cp1252Code)
{
    return QString::fromStdString(cp1252Code.empty() ? ErrorText(error) : CodeErrorText(cp1252Code, error));
}

void ShowCaughtError()
{
    try {
        // Rethrowing the current exception lets the catch clauses below sort it by type; outside a
        // catch block this throw would call std::terminate.
        throw;
    } catch (const Error& e) {
        ShowErrorBoxText(ErrorBoxTextOf(e));
    } catch (const std::bad_alloc&) {
        ShowErrorBox("Zu wenig Arbeitsspeicher");
    } catch (...) {
        ShowErrorBox("Unbekannter Fehler");
    }
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // The application name, not the display name: Qt appends a display name
    // to every window title on some desktops, and the captions are fixed.
    setApplicationName(AppTitle());
    setWindowIcon(WindowIcon());
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCaughtError();
    }
    // Reached only after an exception: the event counts as not handled.
    return false;
}

} // namespace vorlux::gui
