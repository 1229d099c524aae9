// The code files opened last, and the submenu "Zuletzt verwendet" that offers
// them, as Windows editors have it.
//
// The list holds full paths, newest first, at most kMaxFiles, each once (on
// Windows regardless of letter case). It lives in the program's settings
// (gui/settings.h): per user, or beside a portable program. It is read afresh
// whenever the menu opens, so several running programs share it. A chosen file
// that is gone is taken off the list, and a message says so.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;

namespace vorlux::gui {

class RecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxFiles = 8;

    // Adds the submenu to `fileMenu`, at its end (the caller adds the items
    // that follow).
    RecentFiles(QMenu* fileMenu, QObject* parent);

    // The list as stored now.
    QStringList Files() const;
    // Puts a file that was opened at the top of the list.
    void Add(const QString& path);
    void Remove(const QString& path);
    void Clear();

    // The submenu's item in the file menu (disabled while the list is empty).
    QAction* MenuAction() const;

signals:
    // A file of the list was chosen, and it exists.
    void openRequested(const QString& path);

private:
    void Store(const QStringList& files);
    // Rebuilds the submenu's items from the stored list.
    void Fill();
    void UpdateEnabled();
    void Choose(const QString& path);

    QMenu* menu_ = nullptr;
};

} // namespace vorlux::gui
