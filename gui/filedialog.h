// The program's file dialogs, which give a name typed without extension the
// extension of the file type chosen at that moment: on Windows the system's
// own dialog, as Windows users know it; elsewhere Qt's dialog with German
// labels (the desktops' dialogs differ too much from one another).
#pragma once

#include "gui/settings.h"

#include <QFileDialog>
#include <QString>

#include <string>

namespace vorlux::gui {

// The restorer comes first: it notes Qt's dialog settings before the
// QFileDialog reads them and puts them back after it has written them.
class FileDialog : private QtSettingsRestorer, public QFileDialog {
public:
    // A dialog for opening or saving; `accept` is the caption of its accept
    // button.
    FileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& accept);

    int exec() override;
    void accept() override;

protected:
    // A save dialog shows its proposed name selected, so that a typed name
    // replaces it rather than being added to it.
    void showEvent(QShowEvent* event) override;
};

// Whether the file dialogs are the system's own (Windows).
inline constexpr bool kNativeFileDialogs =
#ifdef _WIN32
    true;
#else
    false;
#endif

// A path as the program's file layer takes it (UTF-8 on Windows, the file
// system's bytes elsewhere), and back.
std::string PathBytes(const QString& path);
QString PathFromBytes(const std::string& path);

// "Vorlux Codedatei (*.bos)" -> "bos"; empty when the filter names no extension.
QString SuffixOfFilter(const QString& filter);

} // namespace vorlux::gui
