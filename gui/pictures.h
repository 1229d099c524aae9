// The program's pictures: drawn as SVG in resources/, rendered to PNG at
// build time and compiled in.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace vorlux::gui {

// The main window's title picture, 400 x 300.
QPixmap TitlePicture();
// The about box's program picture, 105 x 100.
QPixmap AboutPicture();
// The 32 x 32 window icon.
QIcon WindowIcon();

} // namespace vorlux::gui
