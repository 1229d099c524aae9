// The program's file dialogs: Qt's own (not the platform's) dialog with German
// labels, which gives a name typed without extension the extension of the file
// type chosen at that moment.
#pragma once

#include <QFileDialog>
#include <QString>

namespace vorlux::gui {

class FileDialog : public QFileDialog {
public:
    // A non-native dialog for opening or saving; `accept` is the caption of
    // its accept button.
    FileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& accept);

    void accept() override;
};

// "Vorlux Codedatei (*.bos)" -> "bos"; empty when the filter names no extension.
QString SuffixOfFilter(const QString& filter);

} // namespace vorlux::gui
