// FrequencyCalculatorDialog, the frequency calculator: a BOS channel of the 2 m or 4 m band to
// its upper-band and lower-band frequencies.
#pragma once

#include "frequency/frequency.h"

#include <QDialog>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace vorlux::gui {

class FrequencyCalculatorDialog : public QDialog {
    Q_OBJECT
public:
    explicit FrequencyCalculatorDialog(QWidget* parent = nullptr);

    vorlux::FrequencyBand Band() const { return band_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnBand2m();
    void OnBand4m();
    void OnExit();
    void OnChannelChanged();
    // The frequencies of the channel text in the band chosen: at every change
    // of the text, and when a band is chosen. A text that is no number leaves
    // the prompt, and with `tellNumberError` the number error goes on to the
    // error box.
    void ShowFrequencies(bool tellNumberError);

    vorlux::FrequencyBand band_ = 0;
    QAction* band2mAction_ = nullptr;
    QAction* band4mAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QGroupBox* bandBox_ = nullptr;
    QLineEdit* channelEdit_ = nullptr;
    QLabel* bandLabel_ = nullptr;
    QLabel* upperBandLabel_ = nullptr;
    QLabel* lowerBandLabel_ = nullptr;
};

} // namespace vorlux::gui
