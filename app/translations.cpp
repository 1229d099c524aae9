#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vorlux::gui {

void InstallGermanQtTranslations()
{
    // The Windows program carries them itself (app/windows/windows.cmake);
    // elsewhere they are where the system's Qt keeps its translations.
#ifdef VORLUX_QT_TRANSLATIONS_BUILT_IN
    const QString folder = QStringLiteral(":/qt/translations");
#else
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
    auto* qtTexts = new QTranslator(QCoreApplication::instance());
    if (qtTexts->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(qtTexts);
    else
        delete qtTexts;
}

} // namespace vorlux::gui
