#include "gui/guard.h"

#include "gui/pictures.h"
#include "gui/placement.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <algorithm>
#include <new>
#include <string>

namespace vorlux::gui {

namespace {

// A message box at least as wide as its caption needs in the title bar, and
// centred on the screen once its size is settled.
class MessageBox : public QMessageBox {
public:
    MessageBox(Icon icon, const QString& text) : QMessageBox(icon, AppTitle(), text, QMessageBox::Ok)
    {
        // Qt sizes a box by its text and leaves only a little room for the
        // caption, which the desktop then cuts. The title bar's own font is
        // the desktop's: the application font in bold stands for it, and the
        // bar's window icon and buttons take about a bar's height each.
        QFont titleFont = font();
        titleFont.setBold(true);
        const QFontMetrics metrics(titleFont);
        const int barHeight = std::max(WindowFrameMargins(*this).top(), metrics.height() + 8);
        const int captionWidth = metrics.horizontalAdvance(AppTitle()) + 5 * barHeight;
        if (auto* grid = qobject_cast<QGridLayout*>(layout()))
            grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(),
                          0, 1, grid->columnCount());
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event); // settles the size
        CentreOnScreen(*this);
    }
};

void RunBox(QMessageBox::Icon icon, const QString& text)
{
    // No parent: the box is centred on the screen, as the program's boxes are.
    MessageBox box(icon, text);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

} // namespace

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
    } catch (...) {
        ShowCaughtError();
    }
    return false;
}

} // namespace vorlux::gui
