// AboutDialog, the about box: program picture, name, version and a freeware notice.
#pragma once

#include <QDialog>

namespace vorlux::gui {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace vorlux::gui
