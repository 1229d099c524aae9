#include "gui/guard.h"

#include "gui/pictures.h"

#include <QMessageBox>

#include <string>

namespace vorlux::gui {

namespace {

void RunBox(QMessageBox::Icon icon, const QString& text)
{
    // No parent: the box is centred on the screen, as the program's boxes are.
    QMessageBox box(icon, AppTitle(), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

} // namespace

QString AppTitle()
{
    return QStringLiteral("Vorlux File Converter NRW");
}

void ShowMessage(const QString& text)
{
    RunBox(QMessageBox::NoIcon, text);
}

void ShowMessage(std::string_view utf8Text)
{
    ShowMessage(QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())));
}

void ShowErrorBox(std::string_view utf8Message)
{
    const std::string text = ErrorBoxText(utf8Message);
    RunBox(QMessageBox::Critical, QString::fromStdString(text));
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
    } catch (const std::exception& e) {
        ShowErrorBox(e.what());
    } catch (...) {
        ShowErrorBox("Unbekannter Fehler");
    }
    return false;
}

} // namespace vorlux::gui
