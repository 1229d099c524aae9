// The application's current hint text and its change notification.
//
// The hint is the status tip of the menu item highlighted (by pointer or keys),
// empty again when the menu closes; while no menu is open, the hint of the
// widget under the pointer or of the nearest widget containing it that has one
// (a widget's hint is its "hint" property). hintChanged() is emitted whenever
// the text changes to a different text.
//
// A menu-bar title is highlighted while its menu is open or while the keys move
// in the menu bar; the pointer resting on a title only draws it hovered, which
// gives no hint. In an open menu the pointer on a disabled item gives that
// item's hint (Qt does not highlight it), on a separator the empty text.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QMenu;
class QMenuBar;
class QPoint;
class QWidget;

namespace vorlux::gui {

// The property that gives a widget its hint.
inline constexpr const char* kHintProperty = "hint";

class HintTracker : public QObject {
    Q_OBJECT
public:
    explicit HintTracker(QObject* parent = nullptr);

    // Follows the highlighted items of a menu bar and of all its menus.
    void WatchMenuBar(QMenuBar* bar);

    const QString& Current() const { return current_; }

signals:
    void hintChanged(const QString& hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchMenu(QMenu* menu, bool topLevel);
    // The hint for the pointer at `pos` in an open menu.
    static QString MenuHintAt(const QMenu& menu, const QPoint& pos);
    void SetHint(const QString& hint);

    QString current_;
    QList<QMenuBar*> bars_;
    // A menu of a watched menu bar is open.
    bool menuOpen_ = false;
};

// The hint of a widget or of the nearest containing widget that has one.
QString HintOf(const QWidget* widget);

} // namespace vorlux::gui
