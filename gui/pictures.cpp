#include "gui/pictures.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

static void InitPictureResources()
{
    // The resources live in a static library: register them before first use.
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)done;
}

namespace vorlux::gui {

namespace {

QPixmap Render(const QString& resource, QSize size)
{
    InitPictureResources();
    QSvgRenderer renderer(resource);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

QPixmap TitlePicture()
{
    return Render(QStringLiteral(":/vorlux/title.svg"), QSize(400, 300));
}

QPixmap AboutPicture()
{
    return Render(QStringLiteral(":/vorlux/about.svg"), QSize(105, 100));
}

QIcon WindowIcon()
{
    QIcon icon;
    icon.addPixmap(Render(QStringLiteral(":/vorlux/icon.svg"), QSize(32, 32)));
    icon.addPixmap(Render(QStringLiteral(":/vorlux/icon.svg"), QSize(16, 16)));
    return icon;
}

} // namespace vorlux::gui
