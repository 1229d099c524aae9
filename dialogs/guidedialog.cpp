#include "dialogs/guidedialog.h"

#include "app/guard.h"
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

TForm2::TForm2(const std::string& dataDir, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Kurzanleitung"));

    Memo1 = new QPlainTextEdit(QStringLiteral("Memo1"), this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFixedSize(521, 353);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, [this] { close(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(Memo1);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Guarded([this, &dataDir] { FormCreate(dataDir); });
}

void TForm2::FormCreate(const std::string& dataDir)
{
    const std::string path = dataDir + "help.txt";
    if (IsExistingFile(PathFromText(path))) {
        Memo1->setPlainText(HelpText(ReadWholeFile(path)));
        return;
    }
    ShowMessage(QStringLiteral("Hilfedatei nicht gefunden!"));
    close();
}

QString TForm2::Text() const
{
    return Memo1->toPlainText();
}

} // namespace vorlux::gui
