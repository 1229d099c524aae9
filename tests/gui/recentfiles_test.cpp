// Datei > "Zuletzt verwendet": the code files opened last, kept between runs
// per user or beside a portable program; and what Qt's file dialogs store of
// their own, which a portable program leaves nowhere.
#include "guitest.h"

#include "gui/recentfiles.h"
#include "gui/settings.h"

#include <QFileDialog>
#include <QMenu>
#include <QSettings>

#include <filesystem>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace vorlux::test {
namespace {

namespace fs = std::filesystem;

class RecentFilesTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        folder_ = work_->Path() / "Einsätze";
        fs::create_directory(folder_);
    }

    // A code file in the test's folder; its path as the list keeps it.
    QString CodeFileNamed(const std::string& name)
    {
        WriteFile(folder_ / name, CodeFile({"[Rufnamen]", "6-9 05-09-83"}));
        return QDir::toNativeSeparators(QString::fromStdString((folder_ / name).string()));
    }

    // The submenu's file items as the menu shows them when it opens.
    QStringList MenuItems()
    {
        QMenu* menu = Action("recentFilesAction")->menu();
        emit menu->aboutToShow();
        QStringList items;
        for (QAction* a : menu->actions()) {
            if (!a->isSeparator())
                items << a->text();
        }
        return items;
    }

    QAction* MenuItem(const char* name) { return Action("recentFilesAction")->menu()->findChild<QAction*>(name); }

    QStringList Stored() { return gui::ProgramSettings()->value(QStringLiteral("ZuletztVerwendet")).toStringList(); }

    fs::path folder_;
};

TEST_F(RecentFilesTest, OpenedCodeFilesComeFirstOnceAndAtMostEight)
{
    EXPECT_FALSE(Action("recentFilesAction")->isEnabled());
    EXPECT_EQ(Action("recentFilesAction")->text(), QStringLiteral("&Zuletzt verwendet"));
    QStringList opened;
    for (int i = 1; i <= 9; ++i) {
        opened.prepend(CodeFileNamed("liste" + std::to_string(i) + ".bos"));
        Window().OpenCodeFile(opened.front());
    }
    // Opened again, a file moves to the top instead of standing twice.
    Window().OpenCodeFile(opened[3]);
    opened.move(3, 0);
    opened.removeLast();
    EXPECT_EQ(Stored(), opened);
    EXPECT_TRUE(Action("recentFilesAction")->isEnabled());

    const QStringList items = MenuItems();
    ASSERT_EQ(items.size(), 9); // eight files and "Liste leeren"
    // The number as access key, then the path (a long one shortened in its
    // middle: the file name stays whole); the hint gives it in full.
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(items[i].startsWith(QStringLiteral("&%1 ").arg(i + 1))) << items[i].toStdString();
        EXPECT_TRUE(items[i].endsWith(QFileInfo(opened[i]).fileName())) << items[i].toStdString();
    }
    EXPECT_EQ(items[8], QStringLiteral("Liste &leeren"));
    EXPECT_EQ(MenuItem("recentFile1")->statusTip(), opened[0]);

    // A file without call-name section is no code file: not listed.
    WriteFile(folder_ / "notizen.bos", "[Allgemein]\r\n");
    driver_->ThenOk();
    Window().OpenCodeFile(QString::fromStdString((folder_ / "notizen.bos").string()));
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(Stored(), opened);

    // The next run finds the list; "Liste leeren" empties it.
    program_.reset();
    Start();
    EXPECT_EQ(MenuItems().size(), 9);
    MenuItem("clearRecentFilesAction")->trigger();
    EXPECT_EQ(Stored(), QStringList());
    EXPECT_FALSE(Action("recentFilesAction")->isEnabled());
}

TEST_F(RecentFilesTest, ChosenFileOpensAndAMissingOneIsTakenOffWithAWord)
{
    const QString first = CodeFileNamed("erste.bos");
    const QString second = CodeFileNamed("zweite.bos");
    Window().OpenCodeFile(first);
    Window().OpenCodeFile(second);
    MenuItems();
    MenuItem("recentFile2")->trigger();
    EXPECT_EQ(QString::fromStdString(Window().SourceFileName()), first);
    EXPECT_EQ(Stored(), (QStringList{first, second}));

    fs::remove(folder_ / "zweite.bos");
    MenuItems();
    driver_->ThenOk();
    MenuItem("recentFile2")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    ASSERT_EQ(driver_->seen.size(), 1u);
    EXPECT_EQ(driver_->seen[0].text,
              QStringLiteral("Die Datei „zweite.bos“ gibt es nicht mehr (Ordner %1). Sie wurde aus der Liste „Zuletzt "
                             "verwendet“ genommen.")
                  .arg(QDir::toNativeSeparators(QString::fromStdString(folder_.string()))));
    EXPECT_EQ(Stored(), QStringList{first});
    // The lists still show the file opened last.
    EXPECT_EQ(QString::fromStdString(Window().SourceFileName()), first);
}

// Without a folder to keep them beside, the files are kept per user (the
// registry on Windows, the user's configuration folder elsewhere).
TEST_F(RecentFilesTest, AnInstalledProgramKeepsTheListPerUser)
{
    gui::KeepSettingsBeside(QString());
#ifndef _WIN32
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((work_->Path() / "config").string()));
#endif
    // (Under wine the registry outlives the test: what an earlier run left goes.)
    gui::ProgramSettings()->remove(QStringLiteral("ZuletztVerwendet"));
    const QString file = CodeFileNamed("köln.bos");
    Window().OpenCodeFile(file);
    const std::unique_ptr<QSettings> settings = gui::ProgramSettings();
#ifdef _WIN32
    EXPECT_TRUE(settings->fileName().endsWith(QStringLiteral("HKEY_CURRENT_USER\\Software\\Vorlux File Converter NRW")))
        << settings->fileName().toStdString();
#else
    EXPECT_EQ(settings->fileName(), QtPath(work_->Path() / "config" / "vorlux-file-converter.conf"));
#endif
    EXPECT_EQ(settings->value(QStringLiteral("ZuletztVerwendet")).toStringList(), QStringList{file});
    EXPECT_FALSE(fs::exists(settings_.path() / "vorlux-file-converter.ini"));
    settings->remove(QStringLiteral("ZuletztVerwendet"));
#ifndef _WIN32
    if (configHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configHome);
#endif
}

TEST_F(RecentFilesTest, APortableProgramKeepsTheListBesideItself)
{
    const QString file = CodeFileNamed("köln.bos");
    Window().OpenCodeFile(file);
    const QSettings beside(QtPath(settings_.path() / "vorlux-file-converter.ini"), QSettings::IniFormat);
    EXPECT_EQ(beside.value(QStringLiteral("ZuletztVerwendet")).toStringList(), QStringList{file});
}

// Qt's file dialogs store their history and last folder per user, for every
// Qt program (HKEY_CURRENT_USER\Software\QtProject on Windows). A portable
// program leaves that as it found it: absent, or with another program's values.
class QtDialogSettingsTest : public RecentFilesTest {
protected:
    void SetUp() override
    {
        // (The window tests keep Qt's per-user settings in a folder of their
        // own on Linux, in the registry of their own prefix under wine.)
        ForgetQtSettings();
        RecentFilesTest::SetUp();
    }
    void TearDown() override
    {
        RecentFilesTest::TearDown();
        ForgetQtSettings();
    }

    static void ForgetQtSettings()
    {
#ifdef _WIN32
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\QtProject");
        RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\QtProject");
#else
        QFile::remove(QtSettingsFile());
#endif
    }

    // Whether Qt's per-user settings exist at all: the registry key on
    // Windows, the file elsewhere.
    static bool QtSettingsExist()
    {
#ifdef _WIN32
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\QtProject", 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
#else
        return QFileInfo::exists(QtSettingsFile());
#endif
    }

    static QString QtSettingsFile()
    {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    }

    // The open dialog, cancelled, and (after an open) the save dialog in
    // another folder, cancelled.
    void UseDialogs(bool save = true)
    {
        driver_->Then([](QWidget* w) { w->close(); });
        KeyToMain(Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(driver_->WaitDone());
        if (!save)
            return;
        Window().OpenCodeFile(CodeFileNamed("köln.bos"));
        driver_->Then([&](QWidget* w) {
            qobject_cast<QFileDialog*>(w)->setDirectory(QtPath(work_->Path()));
            w->close();
        });
        ActivateMain();
        KeyToMain(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(driver_->WaitDone());
    }
};

TEST_F(QtDialogSettingsTest, APortableProgramLeavesNoneBehind)
{
    ASSERT_FALSE(QtSettingsExist());
    UseDialogs();
    EXPECT_FALSE(QtSettingsExist());
}

TEST_F(QtDialogSettingsTest, APortableProgramLeavesAnotherProgramsAsTheyWere)
{
    {
        QSettings qt(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("QtProject"));
        qt.setValue(QStringLiteral("FileDialog/lastVisited"), QStringLiteral("file:///anderes/programm"));
        qt.setValue(QStringLiteral("Qt/customColors/0"), 4294967295u);
    }
    UseDialogs();
    QSettings qt(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("QtProject"));
    EXPECT_EQ(qt.allKeys(), (QStringList{QStringLiteral("FileDialog/lastVisited"), QStringLiteral("Qt/customColors/0")}));
    EXPECT_EQ(qt.value(QStringLiteral("FileDialog/lastVisited")).toString(), QStringLiteral("file:///anderes/programm"));
}

// The installed program may keep them (what the two tests above undo is
// there). (Only the open dialog: an open would put the file on the user's list
// of the files used last, which other tests read.)
TEST_F(QtDialogSettingsTest, AnInstalledProgramLetsQtKeepThem)
{
    gui::KeepSettingsBeside(QString());
    UseDialogs(false);
    EXPECT_TRUE(QtSettingsExist());
    const QSettings qt(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("QtProject"));
    EXPECT_TRUE(qt.childGroups().contains(QStringLiteral("FileDialog")));
}

} // namespace
} // namespace vorlux::test
