/*
 * A dialog that joins five short fields into a code text and passes it, in code page 1252, to the
 * Converter given at construction. It shows the returned call name in a black label. The state
 * field is fixed to 9 and cannot be typed into. Enter is handled by keyPressEvent rather than by a
 * default button, and each showing centres the window.
 */
#include "dialogs/codeconverterdialog.h"

#include "gui/guard.h"
#include "gui/placement.h"
#include "gui/plaintextlist.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorlux::gui {

namespace {

// Sizes the field for maxLength wide "W" characters plus 16 pixels of frame. A two-character field
// is two W widths plus 16, so the row keeps its width whatever is typed.
QLineEdit* MakeField(QWidget* parent, const char* name, const QString& text, int maxLength)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    edit->setAlignment(Qt::AlignCenter);
    const int charWidth = edit->fontMetrics().horizontalAdvance(QStringLiteral("W"));
    edit->setFixedWidth(charWidth * maxLength + 16);
    return edit;
}

QLabel* Dash(QWidget* parent)
{
    return new QLabel(QStringLiteral("-"), parent);
}

} // namespace

CodeConverterDialog::CodeConverterDialog(Converter convert, QWidget* parent) : QDialog(parent), convert_(std::move(convert))
{
    setObjectName(QStringLiteral("codeConverterDialog"));
    setWindowTitle(QStringLiteral("Einzelkonvertierung FMS --> BOS"));

    auto* promptLabel = new QLabel(QStringLiteral("Bitte geben Sie den FMS-Code  ein:"), this);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    QFont bold = promptLabel->font();
    bold.setBold(true);
    promptLabel->setFont(bold);
    auto* formatLabel = new QLabel(QStringLiteral("(Organisation-(Bundesland)-Ort-Wachenblock-Fahrzeugblock)"), this);
    formatLabel->setObjectName(QStringLiteral("formatLabel"));

    organisationEdit_ = MakeField(this, "organisationEdit", QStringLiteral("0"), 1);
    // The state field is shown and joined into the code text but is read-only.
    stateEdit_ = MakeField(this, "stateEdit", QStringLiteral("9"), 1);
    stateEdit_->setReadOnly(true);
    placeEdit_ = MakeField(this, "placeEdit", QStringLiteral("00"), 2);
    stationEdit_ = MakeField(this, "stationEdit", QStringLiteral("00"), 2);
    vehicleEdit_ = MakeField(this, "vehicleEdit", QStringLiteral("00"), 2);

    callNameLabel_ = new QLabel(QStringLiteral(" Rufname "), this);
    callNameLabel_->setObjectName(QStringLiteral("callNameLabel"));
    callNameLabel_->setFixedSize(345, 33);
    callNameLabel_->setAlignment(Qt::AlignCenter);
    callNameLabel_->setWordWrap(true);
    // Plain text, so a call name is not read as markup.
    callNameLabel_->setTextFormat(Qt::PlainText);
    callNameLabel_->setAutoFillBackground(true);
    QPalette pal = callNameLabel_->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::red);
    callNameLabel_->setPalette(pal);
    QFont resultFont = callNameLabel_->font();
    resultFont.setPixelSize(13);
    callNameLabel_->setFont(resultFont);

    convertButton_ = new QPushButton(QStringLiteral("Konvertieren"), this);
    convertButton_->setObjectName(QStringLiteral("convertButton"));
    closeButton_ = new QPushButton(QStringLiteral("Schließen"), this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    // Neither button is pressed by Enter in a field: a dialog's buttons are
    // auto-default in Qt, and the first of them would close the window.
    for (QPushButton* button : {convertButton_, closeButton_}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // The conversion runs inside Guarded, as the conversion may throw; closing needs no guard.
    connect(convertButton_, &QPushButton::clicked, this, [this] { Guarded([this] { OnConvert(); }); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { OnClose(); });

    auto* fields = new QHBoxLayout;
    fields->setSpacing(4);
    fields->addStretch();
    fields->addWidget(organisationEdit_);
    fields->addWidget(Dash(this));
    fields->addWidget(stateEdit_);
    fields->addSpacing(10); // where the code has its blank
    fields->addWidget(placeEdit_);
    fields->addWidget(Dash(this));
    fields->addWidget(stationEdit_);
    fields->addWidget(Dash(this));
    fields->addWidget(vehicleEdit_);
    fields->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(convertButton_);
    buttons->addWidget(closeButton_);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(promptLabel);
    layout->addWidget(formatLabel);
    layout->addLayout(fields);
    layout->addWidget(callNameLabel_, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    // The fixed size constraint makes the window take the layout's size and keeps it from being
    // resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab goes from the buttons to the fields in code order. Focus starts on Konvertieren, so
    // Enter at once converts the default code.
    setTabOrder(convertButton_, closeButton_);
    setTabOrder(closeButton_, organisationEdit_);
    setTabOrder(organisationEdit_, stateEdit_);
    setTabOrder(stateEdit_, placeEdit_);
    setTabOrder(placeEdit_, stationEdit_);
    setTabOrder(stationEdit_, vehicleEdit_);
    convertButton_->setFocus();
}

QString CodeConverterDialog::CodeText() const
{
    // The default fields give "0-9 00-00-00"; the blank between state and place matches the
    // spacing in the field row.
    return organisationEdit_->text() + QStringLiteral("-") + stateEdit_->text() + QStringLiteral(" ") + placeEdit_->text() +
           QStringLiteral("-") + stationEdit_->text() + QStringLiteral("-") + vehicleEdit_->text();
}

void CodeConverterDialog::OnConvert()
{
    // The fields go to code page 1252 for the converter, and the name comes back the same way. The
    // blanks around it match the initial " Rufname ".
    const std::string name = convert_(Cp1252FromListText(CodeText()));
    callNameLabel_->setText(QStringLiteral(" ") + ListTextFromCp1252(name) + QStringLiteral(" "));
}

void CodeConverterDialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only a plain Enter, from either the main or the keypad key, is taken; with Shift, Ctrl or
    // other modifiers the key goes on to QDialog.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        auto* button = qobject_cast<QPushButton*>(focusWidget());
        (button ? button : convertButton_)->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CodeConverterDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnScreen(*this);
}

void CodeConverterDialog::OnClose()
{
    close();
}

} // namespace vorlux::gui
