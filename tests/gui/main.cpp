// The window tests run offscreen, in one application object per process.
#include "gui/guard.h"
#include "support/testutil.h"

#include <QSettings>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    vorlux::gui::Application app(argc, argv);
#ifndef _WIN32
    // What Qt stores per user (its file dialogs' history) goes to a folder of
    // the test run, not to the user's configuration.
    const vorlux::test::TempDir qtSettings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(qtSettings.path().string()));
#endif
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
