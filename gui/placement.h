// Placing windows: the tool windows and the message boxes stand centred on the
// screen, the same every time they are shown.
#pragma once

#include <QMargins>

class QWidget;

namespace vorlux::gui {

// The frame the desktop draws around a top-level window (title bar and
// borders): its own once it has been on the screen, else that of another
// visible window of the program; none offscreen.
QMargins WindowFrameMargins(const QWidget& window);

// Moves a top-level window so that it stands, with its frame, in the middle of
// the primary screen's free area. Called when the window is shown, once its
// size is settled. The frame of a window not yet on the screen is taken from
// another visible window of the program (the desktop draws them alike).
void CentreOnScreen(QWidget& window);

} // namespace vorlux::gui
