// GuideDialog, the short guide: shows help.txt of the data directory, loaded once
// when the window is created.
#pragma once

#include <QDialog>

#include <string>

class QPlainTextEdit;
class QPushButton;

namespace vorlux::gui {

class GuideDialog : public QDialog {
    Q_OBJECT
public:
    explicit GuideDialog(const std::string& dataDir, QWidget* parent = nullptr);

    QString Text() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadHelpFile(const std::string& dataDir);

    QPlainTextEdit* text_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

// The text of a help file's bytes (code page 1252; CR LF, CR and LF line ends).
QString HelpText(const std::string& bytes);

} // namespace vorlux::gui
