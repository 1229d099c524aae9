#include "gui/hints.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace vorlux::gui {

HintTracker::HintTracker(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

void HintTracker::WatchMenuBar(QMenuBar* bar)
{
    bars_.append(bar);
    // Qt reports a title as hovered also when the pointer only rests on it;
    // it is highlighted only while the menu bar has the keys.
    connect(bar, &QMenuBar::hovered, this, [this, bar](QAction* action) {
        if (bar->hasFocus())
            SetHint(action->statusTip());
    });
    for (QAction* action : bar->actions()) {
        if (QMenu* menu = action->menu())
            WatchMenu(menu, true);
    }
}

void HintTracker::WatchMenu(QMenu* menu, bool topLevel)
{
    connect(menu, &QMenu::hovered, this, [this](QAction* action) { SetHint(action->statusTip()); });
    if (topLevel) {
        // Its title is highlighted while the menu is open, until an item is.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            menuOpen_ = true;
            SetHint(menu->menuAction()->statusTip());
        });
        connect(menu, &QMenu::aboutToHide, this, [this] {
            menuOpen_ = false;
            SetHint(QString());
        });
    }
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu())
            WatchMenu(sub, false);
    }
}

QString HintTracker::MenuHintAt(const QMenu& menu, const QPoint& pos)
{
    if (const QAction* active = menu.activeAction())
        return active->statusTip();
    const QAction* under = menu.actionAt(pos);
    return under && !under->isSeparator() ? under->statusTip() : QString();
}

void HintTracker::SetHint(const QString& hint)
{
    if (hint == current_)
        return;
    current_ = hint;
    emit hintChanged(current_);
}

bool HintTracker::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The keys move into the menu bar (its title is highlighted) or leave
        // it; while a menu is open, the menu gives the hint.
        if (auto* bar = qobject_cast<QMenuBar*>(watched); bar && bars_.contains(bar)) {
            if (event->type() == QEvent::FocusIn && bar->activeAction())
                SetHint(bar->activeAction()->statusTip());
            else if (event->type() == QEvent::FocusOut && !QApplication::activePopupWidget() &&
                     static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                SetHint(QString());
        }
        return false;
    default:
        return false;
    }
    if (event->type() == QEvent::MouseMove) {
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            // Read the menu once it has handled the move: what it highlights
            // then, or a disabled item or separator under the pointer. An open
            // menu also gets the moves outside it (on its title, say): they
            // leave the hint as it is.
            const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (!menu->rect().contains(pos))
                return false;
            QMetaObject::invokeMethod(
                this,
                [this, menu = QPointer<QMenu>(menu), pos] {
                    if (menu && menu->isVisible())
                        SetHint(MenuHintAt(*menu, pos));
                },
                Qt::QueuedConnection);
            return false;
        }
    }
    if (menuOpen_ || QApplication::activePopupWidget())
        return false; // a menu is open (or opening): its highlighted item gives the hint
    const QWidget* under = nullptr;
    if (event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        under = QApplication::widgetAt(move->globalPosition().toPoint());
        if (!under)
            under = qobject_cast<QWidget*>(watched);
    } else if (event->type() == QEvent::Enter) {
        under = qobject_cast<QWidget*>(watched);
    } else {
        // Leaving a widget: the hint of what contains it, if anything.
        const auto* left = qobject_cast<QWidget*>(watched);
        under = left ? left->parentWidget() : nullptr;
    }
    if (under)
        SetHint(HintOf(under));
    return false;
}

QString HintOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant hint = w->property(kHintProperty);
        if (hint.isValid() && !hint.toString().isEmpty())
            return hint.toString();
        if (w->isWindow())
            break;
    }
    return QString();
}

} // namespace vorlux::gui
