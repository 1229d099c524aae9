#include "dialogs/converterdialog.h"

#include "app/guard.h"
#include "app/memolist.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorlux::gui {

namespace {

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

TForm7::TForm7(Converter convert, QWidget* parent) : QDialog(parent), convert_(std::move(convert))
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Einzelkonvertierung FMS --> BOS"));

    auto* Label2 = new QLabel(QStringLiteral("Bitte geben Sie den FMS-Code  ein:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    auto* Label1 = new QLabel(QStringLiteral("(Organisation-(Bundesland)-Ort-Wachenblock-Fahrzeugblock)"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    Edit1 = MakeField(this, "Edit1", QStringLiteral("0"), 1);
    Edit2 = MakeField(this, "Edit2", QStringLiteral("9"), 1);
    Edit2->setReadOnly(true);
    Edit3 = MakeField(this, "Edit3", QStringLiteral("00"), 2);
    Edit4 = MakeField(this, "Edit4", QStringLiteral("00"), 2);
    Edit5 = MakeField(this, "Edit5", QStringLiteral("00"), 2);

    FMStoBOS = new QLabel(QStringLiteral(" Rufname "), this);
    FMStoBOS->setObjectName(QStringLiteral("FMStoBOS"));
    FMStoBOS->setFixedSize(345, 33);
    FMStoBOS->setAlignment(Qt::AlignCenter);
    FMStoBOS->setWordWrap(true);
    FMStoBOS->setTextFormat(Qt::PlainText);
    FMStoBOS->setAutoFillBackground(true);
    QPalette pal = FMStoBOS->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::red);
    FMStoBOS->setPalette(pal);
    QFont resultFont = FMStoBOS->font();
    resultFont.setPixelSize(13);
    FMStoBOS->setFont(resultFont);

    Button1 = new QPushButton(QStringLiteral("Konvertieren"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Schließen"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    auto* fields = new QHBoxLayout;
    fields->setSpacing(4);
    fields->addStretch();
    fields->addWidget(Edit1);
    fields->addWidget(Dash(this));
    fields->addWidget(Edit2);
    fields->addSpacing(10); // where the code has its blank
    fields->addWidget(Edit3);
    fields->addWidget(Dash(this));
    fields->addWidget(Edit4);
    fields->addWidget(Dash(this));
    fields->addWidget(Edit5);
    fields->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(Label2);
    layout->addWidget(Label1);
    layout->addLayout(fields);
    layout->addWidget(FMStoBOS, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit5);
    Button1->setFocus();
}

QString TForm7::CodeText() const
{
    return Edit1->text() + QStringLiteral("-") + Edit2->text() + QStringLiteral(" ") + Edit3->text() +
           QStringLiteral("-") + Edit4->text() + QStringLiteral("-") + Edit5->text();
}

void TForm7::Button1Click()
{
    const std::string name = convert_(Cp1252FromListText(CodeText()));
    FMStoBOS->setText(QStringLiteral(" ") + ListTextFromCp1252(name) + QStringLiteral(" "));
}

void TForm7::Button2Click()
{
    close();
}

} // namespace vorlux::gui
