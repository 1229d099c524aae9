/*
 * Keeps the recently opened code files in the program settings and offers them in a submenu of the
 * file menu. Every read goes through Files(), which fetches the stored list anew, and every change
 * goes through Store(), which writes it and updates whether the submenu can be opened. The
 * submenu's items are rebuilt by Fill() each time it is about to show, and choosing one either
 * emits openRequested or, for a vanished file, drops it and tells the user.
 */
#include "gui/recentfiles.h"

#include "gui/guard.h"
#include "gui/settings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QSettings>

namespace vorlux::gui {

namespace {

const QString kKey = QStringLiteral("ZuletztVerwendet");

// How wide a path may be in the menu before its middle gives way to "…".
constexpr int kMenuTextWidth = 420;

bool SamePath(const QString& a, const QString& b)
{
#ifdef _WIN32
    // Windows paths match regardless of letter case; elsewhere case counts.
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

} // namespace

RecentFiles::RecentFiles(QMenu* fileMenu, QObject* parent) : QObject(parent)
{
    // The submenu is a child of the file menu, which deletes it.
    menu_ = new QMenu(QStringLiteral("&Zuletzt verwendet"), fileMenu);
    menu_->setObjectName(QStringLiteral("recentFilesMenu"));
    QAction* item = menu_->menuAction();
    item->setObjectName(QStringLiteral("recentFilesAction"));
    item->setStatusTip(QStringLiteral("Öffnet eine der zuletzt verwendeten Codedateien."));
    fileMenu->addAction(item);
    // Read afresh whenever the file menu opens: another running program may
    // have changed the list.
    connect(fileMenu, &QMenu::aboutToShow, this, &RecentFiles::UpdateEnabled);
    connect(menu_, &QMenu::aboutToShow, this, &RecentFiles::Fill);
    UpdateEnabled();
}

QAction* RecentFiles::MenuAction() const
{
    return menu_->menuAction();
}

QStringList RecentFiles::Files() const
{
    QStringList files;
    // Empty entries are skipped and anything beyond kMaxFiles is ignored, whatever the settings
    // hold.
    for (const QString& file : ProgramSettings()->value(kKey).toStringList()) {
        if (!file.isEmpty() && files.size() < kMaxFiles)
            files << file;
    }
    return files;
}

void RecentFiles::Store(const QStringList& files)
{
    const std::unique_ptr<QSettings> settings = ProgramSettings();
    // An empty list removes the key instead of storing an empty value.
    if (files.isEmpty())
        settings->remove(kKey);
    else
        settings->setValue(kKey, files);
    // A settings file that cannot be written (a portable program on a
    // write-protected stick) leaves the list as it is for this run's menu:
    // nothing to tell the user about.
    settings->sync();
    UpdateEnabled();
}

void RecentFiles::Add(const QString& path)
{
    // Stored as an absolute path with native separators, so the same file opened by different
    // relative paths becomes one entry.
    const QString full = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    QStringList files = Files();
    files.removeIf([&](const QString& file) { return SamePath(file, full); });
    files.prepend(full);
    // With eight files stored, adding a ninth new one drops the oldest, the last entry.
    while (files.size() > kMaxFiles)
        files.removeLast();
    Store(files);
}

void RecentFiles::Remove(const QString& path)
{
    QStringList files = Files();
    files.removeIf([&](const QString& file) { return SamePath(file, path); });
    Store(files);
}

void RecentFiles::Clear()
{
    Store({});
}

void RecentFiles::UpdateEnabled()
{
    menu_->menuAction()->setEnabled(!Files().isEmpty());
}

void RecentFiles::Fill()
{
    // Items from the previous opening are removed before the current list is read.
    menu_->clear();
    const QStringList files = Files();
    const QFontMetrics metrics(menu_->font());
    for (int i = 0; i < files.size(); ++i) {
        const QString& file = files[i];
        // "&1 C:\…\Einsätze\köln.bos": the number is the access key; "&" in
        // a path is no access key.
        QString shown = metrics.elidedText(file, Qt::ElideMiddle, kMenuTextWidth);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* item = menu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        item->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
        item->setStatusTip(file);
        item->setData(file);
        // The path is captured by value so each item opens its own file; Guarded wraps the choice.
        connect(item, &QAction::triggered, this, [this, file] { Guarded([&] { Choose(file); }); });
    }
    // An empty list shows one disabled placeholder and no clearing item.
    if (files.isEmpty()) {
        menu_->addAction(QStringLiteral("(leer)"))->setEnabled(false);
        return;
    }
    menu_->addSeparator();
    QAction* clear = menu_->addAction(QStringLiteral("Liste &leeren"));
    clear->setObjectName(QStringLiteral("clearRecentFilesAction"));
    clear->setStatusTip(QStringLiteral("Leert die Liste der zuletzt verwendeten Codedateien."));
    connect(clear, &QAction::triggered, this, &RecentFiles::Clear);
}

void RecentFiles::Choose(const QString& path)
{
    if (QFileInfo(path).isFile()) {
        emit openRequested(path);
        return;
    }
    Remove(path);
    const QFileInfo gone(path);
    ShowMessage(QStringLiteral("Die Datei „%1“ gibt es nicht mehr (Ordner %2). Sie wurde aus der Liste „Zuletzt "
                               "verwendet“ genommen.")
                    .arg(gone.fileName(), QDir::toNativeSeparators(gone.absolutePath())));
}

} // namespace vorlux::gui
