// The application's current hint text and its change notification.
//
// The hint is the status tip of the menu item highlighted (by pointer or keys),
// empty again when the menu closes; while no menu is open, the hint of the
// widget under the pointer or of the nearest widget containing it that has one
// (a widget's hint is its "hint" property). hintChanged() is emitted whenever
// the text changes to a different text.
#pragma once

#include <QObject>
#include <QString>

class QMenu;
class QMenuBar;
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
    void SetHint(const QString& hint);

    QString current_;
};

// The hint of a widget or of the nearest containing widget that has one.
QString HintOf(const QWidget* widget);

} // namespace vorlux::gui
