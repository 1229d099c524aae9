// Qt's own texts are German (also in the Windows program, which carries them
// itself): the columns of Qt's file dialog.
#include "app/translations.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QTreeView>

#include <gtest/gtest.h>

TEST(GermanQtTexts, FileDialogColumnHeadersAreGerman)
{
#ifndef VORLUX_QT_TRANSLATIONS_BUILT_IN
    // Without built-in translations the German catalogue comes from Qt's installed translation
    // folder; when qtbase_de.qm is absent there, the test is skipped rather than failed.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")))
        GTEST_SKIP() << "Qt's translations are not installed (qt6-translations-l10n)";
#endif
    vorlux::gui::InstallGermanQtTranslations();

    QFileDialog dialog;
    // A native dialog has no Qt widgets to inspect; the non-native one has the tree view named
    // "treeView", and Detail mode shows its columns.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel* model = view->header()->model();
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
        headers << model->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"Name", "Größe", "Typ", "Änderungsdatum"}));
}
