#include "dialogs/aboutbox.h"

#include "app/pictures.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace vorlux::gui {

namespace {

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& place, bool wrap)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setWordWrap(wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

TInfoBox::TInfoBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("InfoBox"));
    setWindowTitle(QStringLiteral("Copyright"));
    // A 281 x 253 client area inside a 5-pixel border.
    setFixedSize(291, 263);

    // Panel1: a lowered outer and a raised inner bevel.
    auto* Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(5, 5, 281, 217);
    auto* inner = new QFrame(Panel1);
    inner->setFrameStyle(QFrame::Panel | QFrame::Raised);
    inner->setGeometry(1, 1, 279, 215);

    auto* ProgramIcon = new QLabel(inner);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 65, 65);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(AboutPicture());

    QLabel* ProductName =
        AddLabel(inner, "ProductName", QStringLiteral("Vorlux File Converter NRW"), QRect(88, 16, 184, 16), false);
    QFont bold = ProductName->font();
    bold.setBold(true);
    ProductName->setFont(bold);
    AddLabel(inner, "Version", QStringLiteral("Version 2.0"), QRect(88, 40, 184, 16), false);

    AddLabel(inner, "Copyright", QStringLiteral("Freeware für Funkinteressierte in NRW."), QRect(8, 96, 263, 16),
             false);
    AddLabel(inner, "Comments",
             QStringLiteral("Das Programm darf kostenlos genutzt und unverändert weitergegeben werden. "
                            "Ein Verkauf ist nicht gestattet."),
             QRect(8, 120, 263, 44), true);
    AddLabel(inner, "Disclaimer",
             QStringLiteral("Die Nutzung erfolgt auf eigene Gefahr; für Schäden wird keine Haftung übernommen."),
             QRect(8, 168, 263, 40), true);

    auto* OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setGeometry(108, 229, 75, 25);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    OKButton->setFocus();
}

} // namespace vorlux::gui
