/*
 * Shows the program's short guide, read from help.txt in the data folder, in a fixed-size,
 * read-only text window. The file is tried at construction, and a missing file leaves a note in
 * the window. Open tries again, then either tells the user where the file belongs or shows the
 * guide modally.
 */
#include "dialogs/guidedialog.h"

#include "gui/guard.h"
#include "gui/placement.h"
#include "common/cp1252.h"
#include "common/error.h"
#include "common/textfile.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>


namespace vorlux::gui {

// Maps each byte through Cp1252ToUnicode and turns CR and CR LF into one newline. Both a, CR, LF,
// b and a, CR, b give a, newline, b.
QString HelpText(const std::string& bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r') {
            text.append(QChar(u'\n'));
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            text.append(QChar(static_cast<char16_t>(Cp1252ToUnicode(b))));
        }
    }
    return text;
}

GuideDialog::GuideDialog(const std::string& dataDir, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("guideDialog"));
    setWindowTitle(QStringLiteral("Kurzanleitung"));

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("guideText"));
    text_->setFixedSize(521, 353);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    connect(okButton_, &QPushButton::clicked, this, [this] { close(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(text_);
    layout->addWidget(okButton_, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The folder text is joined directly to the file name, so it has to end with a separator.
    helpPath_ = dataDir + "help.txt";
    Guarded([this] { LoadHelpFile(); });
}

void GuideDialog::LoadHelpFile()
{
    helpMissing_ = !IsExistingFile(PathFromText(helpPath_));
    if (helpMissing_) {
        // Told when the guide is opened, not at every start.
        text_->setPlainText(QStringLiteral("Hilfedatei nicht gefunden."));
        return;
    }
    // Stays when reading fails; the error box tells why.
    text_->setPlainText(QStringLiteral("Hilfedatei konnte nicht gelesen werden."));
    text_->setPlainText(HelpText(ReadWholeFile(helpPath_)));
}

void GuideDialog::Open()
{
    // A file copied in after the dialog was built is found here without a restart.
    if (helpMissing_)
        Guarded([this] { LoadHelpFile(); });
    if (helpMissing_) {
        ShowMessage(QStringLiteral("Hilfedatei %1 nicht gefunden!\n\nDie Kurzanleitung liest das Programm aus "
                                   "help.txt im Datenordner: die Datei aus den mitgelieferten Beispieldaten dorthin "
                                   "kopieren.")
                        .arg(QString::fromStdString(helpPath_)));
        return;
    }
    // Modal: Open returns when the guide is closed.
    exec();
}

void GuideDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnScreen(*this);
}

// The text as shown, including the note put in place of a missing or unreadable file.
QString GuideDialog::Text() const
{
    return text_->toPlainText();
}

} // namespace vorlux::gui
