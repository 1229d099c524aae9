#include "gui/hints.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWidget>

namespace vorlux::gui {

HintTracker::HintTracker(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

void HintTracker::WatchMenuBar(QMenuBar* bar)
{
    connect(bar, &QMenuBar::hovered, this, [this](QAction* action) { SetHint(action->statusTip()); });
    for (QAction* action : bar->actions()) {
        if (QMenu* menu = action->menu())
            WatchMenu(menu, true);
    }
}

void HintTracker::WatchMenu(QMenu* menu, bool topLevel)
{
    connect(menu, &QMenu::hovered, this, [this](QAction* action) { SetHint(action->statusTip()); });
    if (topLevel)
        connect(menu, &QMenu::aboutToHide, this, [this] { SetHint(QString()); });
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu())
            WatchMenu(sub, false);
    }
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
    default:
        return false;
    }
    if (QApplication::activePopupWidget())
        return false; // a menu is open: its highlighted item gives the hint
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
