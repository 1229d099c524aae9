// CodeConverterDialog, the single-code converter: five fields joined into a code text,
// converted with the main window's current options.
#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vorlux::gui {

class CodeConverterDialog : public QDialog {
    Q_OBJECT
public:
    // `convert` gives the call name of a code text (both code page 1252).
    using Converter = std::function<std::string(std::string_view)>;
    explicit CodeConverterDialog(Converter convert, QWidget* parent = nullptr);

    // The code text of the five fields as typed, as "organisation-state place-station-vehicle".
    QString CodeText() const;

protected:
    // Enter converts, as a click on "Konvertieren" does; on a focused button
    // it presses that button. The window has no default button.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnConvert();
    void OnClose();

    Converter convert_;
    QLineEdit* organisationEdit_ = nullptr;
    QLineEdit* stateEdit_ = nullptr;
    QLineEdit* placeEdit_ = nullptr;
    QLineEdit* stationEdit_ = nullptr;
    QLineEdit* vehicleEdit_ = nullptr;
    QLabel* callNameLabel_ = nullptr;
    QPushButton* convertButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace vorlux::gui
