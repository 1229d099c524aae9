#include "dialogs/frequencydialog.h"

#include "app/guard.h"
#include "app/memolist.h"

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

const QString kPrompt = QStringLiteral("Bitte Kanal eingeben!");

QAction* AddItem(QMenu* menu, QObject* owner, const char* name, const QString& caption, const QKeySequence& key,
                 const QString& keyText)
{
    // The text after the tab is the shortcut the menu shows ("Strg+Q").
    auto* action = new QAction(caption + QChar(u'\t') + keyText, owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    menu->addAction(action);
    return action;
}

} // namespace

TForm4::TForm4(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("BOS-Frequenzrechner V2.1"));

    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* band = bar->addMenu(QStringLiteral("&Bandwahl"));
    band->setObjectName(QStringLiteral("Bandwahl1Menu"));
    band->menuAction()->setObjectName(QStringLiteral("Bandwahl1"));
    N2Meter1 = AddItem(band, this, "N2Meter1", QStringLiteral("&2 Meter"), QKeySequence(Qt::Key_F2), QStringLiteral("F2"));
    N4Meter1 = AddItem(band, this, "N4Meter1", QStringLiteral("&4 Meter"), QKeySequence(Qt::Key_F4), QStringLiteral("F4"));
    band->addSeparator()->setObjectName(QStringLiteral("N1"));
    Beenden1 = AddItem(band, this, "Beenden1", QStringLiteral("&Beenden"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                       QStringLiteral("Strg+Q"));
    N2Meter1->setCheckable(true);
    N4Meter1->setCheckable(true);
    N4Meter1->setChecked(true);
    addActions({N2Meter1, N4Meter1, Beenden1});
    connect(N2Meter1, &QAction::triggered, this, [this] { Guarded([this] { N2Meter1Click(); }); });
    connect(N4Meter1, &QAction::triggered, this, [this] { Guarded([this] { N4Meter1Click(); }); });
    connect(Beenden1, &QAction::triggered, this, [this] { Beenden1Click(); });

    GroupBox1 = new QGroupBox(QStringLiteral("4-Meter-Band"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* StaticText1 = new QLabel(QStringLiteral("BOS-Kanal:"), GroupBox1);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(3);
    Edit1->setFixedWidth(Edit1->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    StaticText1->setBuddy(Edit1);
    Blabel = new QLabel(QStringLiteral("4m"), GroupBox1);
    Blabel->setObjectName(QStringLiteral("Blabel"));
    QFont big = Blabel->font();
    big.setBold(true);
    big.setPixelSize(24);
    Blabel->setFont(big);
    auto* StaticText2 = new QLabel(QStringLiteral("Frequenz:"), GroupBox1);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    OBF4 = new QLabel(kPrompt, GroupBox1);
    OBF4->setObjectName(QStringLiteral("OBF4"));
    UBF4 = new QLabel(GroupBox1);
    UBF4->setObjectName(QStringLiteral("UBF4"));
    for (QLabel* label : {OBF4, UBF4}) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setTextFormat(Qt::PlainText);
        // Wide enough for the longest text, so the window keeps its size.
        label->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(QStringLiteral("Gültig: Kanal 01-92; 101-125.")) + 8);
    }

    auto* grid = new QGridLayout(GroupBox1);
    grid->addWidget(StaticText1, 0, 0);
    auto* channelRow = new QHBoxLayout;
    channelRow->addWidget(Edit1);
    channelRow->addSpacing(12);
    channelRow->addWidget(Blabel);
    channelRow->addStretch();
    grid->addLayout(channelRow, 0, 1);
    grid->addWidget(StaticText2, 1, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(0);
    lines->addWidget(OBF4);
    lines->addWidget(UBF4);
    grid->addLayout(lines, 1, 1);
    grid->setVerticalSpacing(10);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(GroupBox1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Edit1, &QLineEdit::textChanged, this, [this] { Guarded([this] { Edit1Change(); }); });
    Edit1->setFocus();
}

void TForm4::N2Meter1Click()
{
    GroupBox1->setTitle(QStringLiteral("2 Meter"));
    Blabel->setText(QStringLiteral("2m"));
    N4Meter1->setChecked(false);
    N2Meter1->setChecked(true);
    FrequencyBand = 2;
}

void TForm4::N4Meter1Click()
{
    GroupBox1->setTitle(QStringLiteral("4 Meter"));
    Blabel->setText(QStringLiteral("4m"));
    N4Meter1->setChecked(true);
    N2Meter1->setChecked(false);
    FrequencyBand = 4;
}

void TForm4::Beenden1Click()
{
    close();
}

void TForm4::Edit1Change()
{
    OBF4->setText(kPrompt);
    UBF4->clear();
    const std::string separator = QLocale::system().decimalPoint().toStdString();
    const FrequencyTexts texts = ChannelToFrequency(FrequencyBand, Cp1252FromListText(Edit1->text()), separator);
    OBF4->setText(QString::fromStdString(texts.upper));
    UBF4->setText(QString::fromStdString(texts.lower));
}

} // namespace vorlux::gui
