// vorlux-file-converter: the window program. It takes no command line of its
// own; the data directory is the working directory's data/ folder.
#include "app/program.h"
#include "gui/guard.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    vorlux::gui::Application app(argc, argv);

    // Qt's own texts (file dialog, context menus) in German where installed.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    vorlux::gui::Program program;
    return program.Run();
}
