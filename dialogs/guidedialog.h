// GuideDialog, the short guide: shows help.txt of the data directory, loaded
// when the window is created; a help.txt missing then is looked for again when
// the guide is opened, and told only then.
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

    // Opens the guide (modal). Without a help file (missing at the start and
    // still missing now) a message names the file and where it comes from,
    // and the guide stays closed.
    void Open();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadHelpFile();

    std::string helpPath_;
    bool helpMissing_ = false;

    QPlainTextEdit* text_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

// The text of a help file's bytes (code page 1252; CR LF, CR and LF line ends).
QString HelpText(const std::string& bytes);

} // namespace vorlux::gui
