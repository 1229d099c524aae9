// TForm2, the short guide: shows help.txt of the data directory, loaded once
// when the window is created.
#pragma once

#include <QDialog>

#include <string>

class QPlainTextEdit;
class QPushButton;

namespace vorlux::gui {

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(const std::string& dataDir, QWidget* parent = nullptr);

    QString Text() const;

private:
    void FormCreate(const std::string& dataDir);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;
};

// The text of a help file's bytes (code page 1252; CR LF, CR and LF line ends).
QString HelpText(const std::string& bytes);

} // namespace vorlux::gui
