// TForm4, the frequency calculator: a BOS channel of the 2 m or 4 m band to
// its upper-band and lower-band frequencies.
#pragma once

#include "frequency/frequency.h"

#include <QDialog>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace vorlux::gui {

class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    vorlux::FrequencyBand Band() const { return FrequencyBand; }

private:
    void N2Meter1Click();
    void N4Meter1Click();
    void Beenden1Click();
    void Edit1Change();

    vorlux::FrequencyBand FrequencyBand = 0;
    QAction* N2Meter1 = nullptr;
    QAction* N4Meter1 = nullptr;
    QAction* Beenden1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Blabel = nullptr;
    QLabel* OBF4 = nullptr;
    QLabel* UBF4 = nullptr;
};

} // namespace vorlux::gui
