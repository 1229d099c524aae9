/*
 * A small window that shows the upper-band and lower-band frequencies of a typed BOS channel for
 * the band picked in its menu. The band is kept in band_ and in the check marks of the two menu
 * actions, which the band handlers set together. Every change of band or channel text goes to
 * ShowFrequencies, which calls ChannelToFrequency with the system's decimal separator. Handlers
 * that may throw run inside Guarded.
 */
#include "dialogs/frequencycalculatordialog.h"

#include "gui/guard.h"
#include "gui/menuitem.h"
#include "gui/placement.h"
#include "gui/plaintextlist.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace vorlux::gui {

namespace {

// Shown at start and put back before every calculation, so it stays when one fails.
const QString kPrompt = QStringLiteral("Bitte Kanal eingeben!");

} // namespace

FrequencyCalculatorDialog::FrequencyCalculatorDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frequencyCalculatorDialog"));
    setWindowTitle(QStringLiteral("BOS-Frequenzrechner V2.1"));

    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menuBar"));
    QMenu* band = bar->addMenu(QStringLiteral("&Bandwahl"));
    band->setObjectName(QStringLiteral("bandMenu"));
    band->menuAction()->setObjectName(QStringLiteral("bandAction"));
    band2mAction_ = AddMenuItem(band, this, QStringLiteral("band2mAction"), QStringLiteral("&2 Meter"), QString(),
                                QKeySequence(Qt::Key_F2), QStringLiteral("F2"));
    band4mAction_ = AddMenuItem(band, this, QStringLiteral("band4mAction"), QStringLiteral("&4 Meter"), QString(),
                                QKeySequence(Qt::Key_F4), QStringLiteral("F4"));
    band->addSeparator()->setObjectName(QStringLiteral("bandSeparator"));
    exitAction_ = AddMenuItem(band, this, QStringLiteral("exitAction"), QStringLiteral("&Beenden"), QString(),
                              QKeySequence(Qt::CTRL | Qt::Key_Q), QStringLiteral("Strg+Q"));
    // The two band actions are checkable with no group, so the band handlers set both marks
    // themselves.
    band2mAction_->setCheckable(true);
    band4mAction_->setCheckable(true);
    band4mAction_->setChecked(true);
    addActions({band2mAction_, band4mAction_, exitAction_});
    connect(band2mAction_, &QAction::triggered, this, [this] { Guarded([this] { OnBand2m(); }); });
    connect(band4mAction_, &QAction::triggered, this, [this] { Guarded([this] { OnBand4m(); }); });
    connect(exitAction_, &QAction::triggered, this, [this] { OnExit(); });

    bandBox_ = new QGroupBox(QStringLiteral("4-Meter-Band"), this);
    bandBox_->setObjectName(QStringLiteral("bandBox"));
    auto* channelCaption = new QLabel(QStringLiteral("BOS-Kanal:"), bandBox_);
    channelCaption->setObjectName(QStringLiteral("channelCaption"));
    channelEdit_ = new QLineEdit(bandBox_);
    channelEdit_->setObjectName(QStringLiteral("channelEdit"));
    // Three characters, in a field with room for four "0" widths plus 16 pixels.
    channelEdit_->setMaxLength(3);
    channelEdit_->setFixedWidth(channelEdit_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    channelCaption->setBuddy(channelEdit_);
    bandLabel_ = new QLabel(QStringLiteral("4m"), bandBox_);
    bandLabel_->setObjectName(QStringLiteral("bandLabel"));
    QFont big = bandLabel_->font();
    big.setBold(true);
    big.setPixelSize(24);
    bandLabel_->setFont(big);
    auto* frequencyCaption = new QLabel(QStringLiteral("Frequenz:"), bandBox_);
    frequencyCaption->setObjectName(QStringLiteral("frequencyCaption"));
    upperBandLabel_ = new QLabel(kPrompt, bandBox_);
    upperBandLabel_->setObjectName(QStringLiteral("upperBandLabel"));
    lowerBandLabel_ = new QLabel(bandBox_);
    lowerBandLabel_->setObjectName(QStringLiteral("lowerBandLabel"));
    for (QLabel* label : {upperBandLabel_, lowerBandLabel_}) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setTextFormat(Qt::PlainText);
        // Wide enough for the longest text, so the window keeps its size.
        label->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(QStringLiteral("Gültig: Kanal 01-92; 101-125.")) + 8);
    }

    auto* grid = new QGridLayout(bandBox_);
    grid->addWidget(channelCaption, 0, 0);
    auto* channelRow = new QHBoxLayout;
    channelRow->addWidget(channelEdit_);
    channelRow->addSpacing(12);
    channelRow->addWidget(bandLabel_);
    channelRow->addStretch();
    grid->addLayout(channelRow, 0, 1);
    grid->addWidget(frequencyCaption, 1, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(0);
    lines->addWidget(upperBandLabel_);
    lines->addWidget(lowerBandLabel_);
    grid->addLayout(lines, 1, 1);
    grid->setVerticalSpacing(10);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(bandBox_);
    // Fixed size: the window follows the layout, and the labels' minimum width keeps it from
    // changing with the text.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Every keystroke recalculates; no button is needed.
    connect(channelEdit_, &QLineEdit::textChanged, this, [this] { Guarded([this] { OnChannelChanged(); }); });
    channelEdit_->setFocus();
}

void FrequencyCalculatorDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnScreen(*this);
}

void FrequencyCalculatorDialog::OnBand2m()
{
    // Title and large label show the band; band_ is what the calculation reads.
    bandBox_->setTitle(QStringLiteral("2 Meter"));
    bandLabel_->setText(QStringLiteral("2m"));
    // Triggering a checked action unchecks it. Setting both marks restores the one chosen and
    // clears the other.
    band4mAction_->setChecked(false);
    band2mAction_->setChecked(true);
    band_ = 2;
    // false: a channel text that was wrong is left with the prompt, not told again on a band
    // change.
    ShowFrequencies(false);
}

void FrequencyCalculatorDialog::OnBand4m()
{
    bandBox_->setTitle(QStringLiteral("4 Meter"));
    bandLabel_->setText(QStringLiteral("4m"));
    band4mAction_->setChecked(true);
    band2mAction_->setChecked(false);
    band_ = 4;
    ShowFrequencies(false);
}

void FrequencyCalculatorDialog::OnExit()
{
    close();
}

void FrequencyCalculatorDialog::OnChannelChanged()
{
    // true: a number error in newly typed text goes on to Guarded.
    ShowFrequencies(true);
}

void FrequencyCalculatorDialog::ShowFrequencies(bool tellNumberError)
{
    // Reset first, so a failed calculation leaves the prompt and an empty lower line, not the old
    // frequencies.
    upperBandLabel_->setText(kPrompt);
    lowerBandLabel_->clear();
    // Taken from the system locale, so frequencies are written with a comma where the desktop uses
    // one.
    const std::string separator = QLocale::system().decimalPoint().toStdString();
    FrequencyTexts texts;
    // The labels are set only after a successful call, so they never show half a result.
    try {
        texts = ChannelToFrequency(band_, Cp1252FromListText(channelEdit_->text()), separator);
    } catch (const Error&) {
        // The text was told wrong when it was typed; the prompt stays.
        if (tellNumberError)
            throw;
        return;
    }
    upperBandLabel_->setText(QString::fromStdString(texts.upper));
    lowerBandLabel_->setText(QString::fromStdString(texts.lower));
}

} // namespace vorlux::gui
