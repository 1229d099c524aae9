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

    Guarded([this, &dataDir] { LoadHelpFile(dataDir); });
}

void GuideDialog::LoadHelpFile(const std::string& dataDir)
{
    const std::string path = dataDir + "help.txt";
    if (!IsExistingFile(PathFromText(path))) {
        text_->setPlainText(QStringLiteral("Hilfedatei nicht gefunden."));
        ShowMessage(QStringLiteral("Hilfedatei nicht gefunden!"));
        close();
        return;
    }
    // Stays when reading fails; the error box tells why.
    text_->setPlainText(QStringLiteral("Hilfedatei konnte nicht gelesen werden."));
    text_->setPlainText(HelpText(ReadWholeFile(path)));
}

void GuideDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnScreen(*this);
}

QString GuideDialog::Text() const
{
    return text_->toPlainText();
}

} // namespace vorlux::gui
