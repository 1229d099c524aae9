// TForm7, the single-code converter: five fields joined into a code text,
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

class TForm7 : public QDialog {
    Q_OBJECT
public:
    // `convert` gives the call name of a code text (both code page 1252).
    using Converter = std::function<std::string(std::string_view)>;
    explicit TForm7(Converter convert, QWidget* parent = nullptr);

    // The code text of the five fields as typed: Edit1-Edit2 Edit3-Edit4-Edit5.
    QString CodeText() const;

private:
    void Button1Click();
    void Button2Click();

    Converter convert_;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLabel* FMStoBOS = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
};

} // namespace vorlux::gui
