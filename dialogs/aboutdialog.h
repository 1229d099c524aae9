// TInfoBox, the about box: program picture, name, version and a freeware notice.
#pragma once

#include <QDialog>

namespace vorlux::gui {

class TInfoBox : public QDialog {
    Q_OBJECT
public:
    explicit TInfoBox(QWidget* parent = nullptr);
};

} // namespace vorlux::gui
