// A menu item as the program's menus make it.
#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;
class QObject;

namespace vorlux::gui {

// Adds an item named `name` to `menu`. The menu shows the text after a tab as
// the shortcut, so `keyText` gives the German names of the modifier keys
// ("Strg+O"), not Qt's own. `hint` becomes the item's status tip; `key`, when
// given, works while the item's window is active.
QAction* AddMenuItem(QMenu* menu, QObject* owner, const QString& name, const QString& caption, const QString& hint,
                     const QKeySequence& key = {}, const QString& keyText = {});

} // namespace vorlux::gui
