/*
 * Creates an action owned by `owner`, with the caption plus a tab and keyText when given, and adds
 * it to the menu.
 */
#include "gui/menuitem.h"

#include <QAction>
#include <QMenu>

namespace vorlux::gui {

QAction* AddMenuItem(QMenu* menu, QObject* owner, const QString& name, const QString& caption, const QString& hint,
                     const QKeySequence& key, const QString& keyText)
{
    auto* action = new QAction(keyText.isEmpty() ? caption : caption + QChar(u'\t') + keyText, owner);
    action->setObjectName(name);
    action->setStatusTip(hint);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        // The key works only while the item's window is active.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    menu->addAction(action);
    return action;
}

} // namespace vorlux::gui
