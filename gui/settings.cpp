#include "gui/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace vorlux::gui {

namespace {

// The folder of a portable program; empty for an installed one.
QString& PortableFolder()
{
    static QString folder;
    return folder;
}

// Where Qt's file dialogs keep their state: a group of the settings that Qt
// shares among all its programs for the user.
const QString kQtOrganisation = QStringLiteral("QtProject");
const QString kQtDialogGroup = QStringLiteral("FileDialog");

#ifdef _WIN32
const wchar_t* const kQtKey = L"Software\\QtProject";
const wchar_t* const kQtDefaultsKey = L"Software\\QtProject\\OrganizationDefaults";

bool UserKeyExists(const wchar_t* path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

void DeleteUserKey(const wchar_t* path)
{
    RegDeleteTreeW(HKEY_CURRENT_USER, path);
    RegDeleteKeyW(HKEY_CURRENT_USER, path);
}
#endif

} // namespace

void KeepSettingsBeside(const QString& folder)
{
    PortableFolder() = folder;
}

std::unique_ptr<QSettings> ProgramSettings()
{
    const QString& portable = PortableFolder();
    if (!portable.isEmpty())
        return std::make_unique<QSettings>(QDir(portable).filePath(QStringLiteral("vorlux-file-converter.ini")),
                                           QSettings::IniFormat);
#ifdef _WIN32
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Vorlux File Converter NRW"),
                                       QSettings::NativeFormat);
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<QSettings>(QDir(folder).filePath(QStringLiteral("vorlux-file-converter.conf")),
                                       QSettings::IniFormat);
#endif
}

// What Qt's settings held before a file dialog came: whether they existed at
// all, and the dialogs' group.
struct QtSettingsRestorer::Snapshot {
    bool existed = false;         // the settings themselves (registry key or file)
    bool defaultsExisted = false; // Windows: the key of the organisation's settings
    bool hadGroup = false;
    QHash<QString, QVariant> group;
};

QtSettingsRestorer::QtSettingsRestorer()
{
    if (PortableFolder().isEmpty())
        return;
    snapshot_ = std::make_unique<Snapshot>();
    QSettings qt(QSettings::NativeFormat, QSettings::UserScope, kQtOrganisation);
#ifdef _WIN32
    snapshot_->existed = UserKeyExists(kQtKey);
    snapshot_->defaultsExisted = UserKeyExists(kQtDefaultsKey);
#else
    snapshot_->existed = QFileInfo::exists(qt.fileName());
    snapshot_->defaultsExisted = snapshot_->existed;
#endif
    snapshot_->hadGroup = qt.childGroups().contains(kQtDialogGroup);
    qt.beginGroup(kQtDialogGroup);
    for (const QString& key : qt.allKeys())
        snapshot_->group.insert(key, qt.value(key));
}

QtSettingsRestorer::~QtSettingsRestorer()
{
    if (!snapshot_)
        return;
    QString file;
    {
        QSettings qt(QSettings::NativeFormat, QSettings::UserScope, kQtOrganisation);
        file = qt.fileName();
        qt.remove(kQtDialogGroup);
        if (snapshot_->hadGroup) {
            qt.beginGroup(kQtDialogGroup);
            for (auto it = snapshot_->group.constBegin(); it != snapshot_->group.constEnd(); ++it)
                qt.setValue(it.key(), it.value());
            qt.endGroup();
        }
        qt.sync();
    }
    // Settings that came into being with the dialog go as a whole.
#ifdef _WIN32
    if (!snapshot_->existed)
        DeleteUserKey(kQtKey);
    else if (!snapshot_->defaultsExisted)
        DeleteUserKey(kQtDefaultsKey);
#else
    if (!snapshot_->existed)
        QFile::remove(file);
#endif
}

} // namespace vorlux::gui
