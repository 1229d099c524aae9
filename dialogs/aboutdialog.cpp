/*
 * Builds the about box with fixed pixel places in a fixed-size window and a pinned 11-pixel font.
 * ShowDataFolder may be called before showing, and again. It creates the folder label on first
 * use, fits its height to the wrapped path, and grows the window and moves the OK button by the
 * same amount. Each showing centres the box on the screen.
 */
#include "dialogs/aboutdialog.h"

#include "gui/pictures.h"
#include "gui/placement.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace vorlux::gui {

namespace {

// Every notice label is placed absolutely and aligned top-left, with word wrap only where asked.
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

// The hints leave only a title and a close button and ask for a window that cannot be resized.
AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("Copyright"));
    // A 281 x 253 client area inside a 5-pixel border.
    setFixedSize(291, 263);
    // The places below are fixed: the texts keep the 11-pixel font they were
    // laid out for, whatever font size the desktop chooses.
    QFont pinned = font();
    pinned.setPixelSize(11);
    setFont(pinned);

    // panel: a lowered outer and a raised inner bevel.
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(5, 5, 281, 217);
    auto* inner = new QFrame(panel);
    inner->setFrameStyle(QFrame::Panel | QFrame::Raised);
    inner->setGeometry(1, 1, 279, 215);

    auto* programIcon = new QLabel(inner);
    programIcon->setObjectName(QStringLiteral("programIcon"));
    programIcon->setGeometry(8, 8, 65, 65);
    programIcon->setScaledContents(true);
    programIcon->setPixmap(AboutPicture());

    QLabel* productName =
        AddLabel(inner, "productName", QStringLiteral("Vorlux File Converter NRW"), QRect(88, 16, 184, 16), false);
    QFont bold = productName->font();
    bold.setBold(true);
    productName->setFont(bold);
    AddLabel(inner, "version", QStringLiteral("Version 2.0"), QRect(88, 40, 184, 16), false);

    // The notice states the licence the program is given under (LICENSE).
    AddLabel(inner, "copyright", QStringLiteral("Freie Software für Funkinteressierte in NRW."),
             QRect(8, 96, 263, 16), false);
    AddLabel(inner, "comments",
             QStringLiteral("MIT-Lizenz: Nutzen, Verändern und Weitergeben, auch gegen Entgelt, ist erlaubt, "
                            "wenn der Lizenzhinweis erhalten bleibt."),
             QRect(8, 120, 263, 44), true);
    AddLabel(inner, "disclaimer",
             QStringLiteral("Die Nutzung erfolgt auf eigene Gefahr; für Schäden wird keine Haftung übernommen."),
             QRect(8, 168, 263, 40), true);

    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    // ShowDataFolder finds the button by this object name to move it.
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    okButton->setGeometry(108, 229, 75, 25);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    okButton->setFocus();
}

void AboutDialog::ShowDataFolder(const QString& dataDir)
{
    // A path breaks only at blanks; a zero-width space after each separator
    // lets a long one break there too.
    QString shown = dataDir;
    shown.replace(QLatin1Char('\\'), QStringLiteral("\\\u200B")).replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    if (!dataFolder_) {
        // Made once, at height 0 where the OK button stands; the button is moved below it as the
        // label grows.
        dataFolder_ = AddLabel(this, "dataFolder", QString(), QRect(10, 227, 271, 0), true);
        dataFolder_->setTextInteractionFlags(Qt::NoTextInteraction);
    }
    dataFolder_->setText(QStringLiteral("Datenordner: ") + shown);
    // The tooltip shows the path as given, without the inserted break characters.
    dataFolder_->setToolTip(dataDir);
    // grow is the change needed, so repeated calls adjust rather than add up. A first path needing
    // 30 pixels gives grow 36, the window 263 to 299 and the button 229 to 265. A later path
    // needing 15 then gives grow -15.
    const int grow = dataFolder_->heightForWidth(dataFolder_->width()) + 6 - dataFolder_->height();
    dataFolder_->resize(dataFolder_->width(), dataFolder_->height() + grow);
    setFixedSize(width(), height() + grow);
    auto* okButton = findChild<QPushButton*>(QStringLiteral("okButton"));
    okButton->move(okButton->x(), okButton->y() + grow);
}

void AboutDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base handling at each showing, so a box grown by ShowDataFolder is centred at
    // its new size.
    CentreOnScreen(*this);
}

} // namespace vorlux::gui
