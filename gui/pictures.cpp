#include "gui/pictures.h"

#include <QGuiApplication>

namespace vorlux::gui {

namespace {

// A picture rendered at build time (gui/CMakeLists.txt): name.png, and
// name@2x.png for screens with a device pixel ratio above 1.
QPixmap Load(const QString& name)
{
    if (qApp && qApp->devicePixelRatio() > 1.0) {
        QPixmap sharp(QStringLiteral(":/vorlux/%1@2x.png").arg(name));
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2.0);
            return sharp;
        }
    }
    return QPixmap(QStringLiteral(":/vorlux/%1.png").arg(name));
}

} // namespace

QPixmap TitlePicture()
{
    return Load(QStringLiteral("title"));
}

QPixmap AboutPicture()
{
    return Load(QStringLiteral("about"));
}

QIcon WindowIcon()
{
    // The sizes at 1x and 2x; QIcon picks the one that fits the screen.
    QIcon icon;
    for (const char* size : {"16", "32"}) {
        for (const char* scale : {"", "@2x"}) {
            QPixmap picture(QStringLiteral(":/vorlux/icon-%1%2.png").arg(QLatin1String(size), QLatin1String(scale)));
            if (*scale)
                picture.setDevicePixelRatio(2.0);
            icon.addPixmap(picture);
        }
    }
    return icon;
}

} // namespace vorlux::gui
