// AboutDialog, the about box: program picture, name, version and a freeware notice.
#pragma once

#include <QDialog>

class QLabel;

namespace vorlux::gui {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    // Names the data folder in use ("Datenordner: <path>") below the notices,
    // so users see which lists the program reads; the box grows by the lines
    // the path needs.
    void ShowDataFolder(const QString& dataDir);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* dataFolder_ = nullptr;
};

} // namespace vorlux::gui
