#include "gui/guard.h"

#include "gui/pictures.h"

#include <new>

namespace vorlux::gui {

void ShowCaughtError()
{
    try {
        throw;
    } catch (const Error& e) {
        ShowErrorBox(e.what());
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
    return false;
}

} // namespace vorlux::gui
