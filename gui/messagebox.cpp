#include "gui/messagebox.h"

#include "common/error.h"
#include "gui/placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vorlux::gui {

namespace {

// The main window once it is set (SetMainWindow).
QPointer<QWidget>& MainWindowPointer()
{
    static QPointer<QWidget> window;
    return window;
}

QWidget* MessageOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    QWidget* main = MainWindowPointer();
    return main && main->isVisible() ? main : nullptr;
}

// A message box at least as wide as its caption needs in the title bar, and
// centred on the screen once its size is settled.
class MessageBox : public QMessageBox {
public:
    MessageBox(Icon icon, const QString& text, StandardButtons buttons = QMessageBox::Ok)
        : QMessageBox(icon, AppTitle(), text, buttons, MessageOwner())
    {
        // Qt sizes a box by its text and leaves only a little room for the
        // caption, which the desktop then cuts. The title bar's own font is
        // the desktop's: the application font in bold stands for it, and the
        // bar's window icon and buttons take about a bar's height each.
        QFont titleFont = font();
        titleFont.setBold(true);
        const QFontMetrics metrics(titleFont);
        const int barHeight = std::max(WindowFrameMargins(*this).top(), metrics.height() + 8);
        const int captionWidth = metrics.horizontalAdvance(AppTitle()) + 5 * barHeight;
        if (auto* grid = qobject_cast<QGridLayout*>(layout()))
            grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(),
                          0, 1, grid->columnCount());
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event); // settles the size
        CentreOnScreen(*this);
    }
};

struct Presets {
    std::deque<Answer> answers;
    QStringList asked;
};

Presets& PresetState()
{
    static Presets presets;
    return presets;
}

// The preset answer for a box, if the next one left is of its kind: Ok for
// a message box, any other for a question.
std::optional<Answer> TakePreset(const QString& text, bool messageBox)
{
    Presets& p = PresetState();
    if (p.answers.empty() || (p.answers.front() == Answer::Ok) != messageBox)
        return std::nullopt;
    const Answer answer = p.answers.front();
    p.answers.pop_front();
    p.asked << text;
    return answer;
}

void RunBox(QMessageBox::Icon icon, const QString& text)
{
    if (TakePreset(text, true))
        return;
    MessageBox box(icon, text);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

struct Choice {
    QString caption;
    QMessageBox::ButtonRole role;
    Answer answer;
};

// A question box with the given buttons, left to right; `enter` is the
// answer of Enter, `escape` that of Escape and of closing the box.
Answer Ask(const QString& text, std::initializer_list<Choice> choices, Answer enter, Answer escape)
{
    if (const auto preset = TakePreset(text, false))
        return *preset;
    MessageBox box(QMessageBox::NoIcon, text, QMessageBox::NoButton);
    box.setTextFormat(Qt::PlainText);
    std::vector<std::pair<QAbstractButton*, Answer>> buttons;
    for (const Choice& c : choices) {
        QPushButton* button = box.addButton(c.caption, c.role);
        buttons.emplace_back(button, c.answer);
        if (c.answer == enter)
            box.setDefaultButton(button);
        if (c.answer == escape)
            box.setEscapeButton(button);
    }
    box.exec();
    for (const auto& [button, answer] : buttons)
        if (box.clickedButton() == button)
            return answer;
    return escape;
}

} // namespace

Answer AskSaveDiscardCancel(const QString& text, const QString& saveCaption)
{
    return Ask(text,
               {{saveCaption, QMessageBox::AcceptRole, Answer::Save},
                {QStringLiteral("&Verwerfen"), QMessageBox::DestructiveRole, Answer::Discard},
                {QStringLiteral("Abbrechen"), QMessageBox::RejectRole, Answer::Cancel}},
               Answer::Save, Answer::Cancel);
}

Answer AskYesNo(const QString& text)
{
    return Ask(text,
               {{QStringLiteral("&Ja"), QMessageBox::YesRole, Answer::Yes},
                {QStringLiteral("&Nein"), QMessageBox::NoRole, Answer::No}},
               Answer::No, Answer::No);
}

Answer AskProceedOrCancel(const QString& text, const QString& proceed, const QString& cancel)
{
    return Ask(text,
               {{proceed, QMessageBox::AcceptRole, Answer::Proceed},
                {cancel, QMessageBox::RejectRole, Answer::Cancel}},
               Answer::Cancel, Answer::Cancel);
}

void SetMainWindow(QWidget* window)
{
    MainWindowPointer() = window;
}

Answer AskRepairLater(const QString& text)
{
    return Ask(text,
               {{QStringLiteral("&Reparieren"), QMessageBox::AcceptRole, Answer::Repair},
                {QStringLiteral("&Später"), QMessageBox::RejectRole, Answer::Later}},
               Answer::Repair, Answer::Later);
}

void PresetAnswers(std::initializer_list<Answer> answers)
{
    PresetState().answers.assign(answers.begin(), answers.end());
}

QStringList TakeAnsweredQuestions()
{
    QStringList asked;
    asked.swap(PresetState().asked);
    return asked;
}

QString AppTitle()
{
    return QStringLiteral("Vorlux File Converter NRW");
}

void ShowMessage(const QString& text)
{
    RunBox(QMessageBox::NoIcon, text);
}

void ShowMessage(std::string_view utf8Text)
{
    ShowMessage(QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())));
}

void ShowErrorBox(std::string_view utf8Message)
{
    ShowErrorBoxText(QString::fromStdString(ErrorBoxText(utf8Message)));
}

void ShowErrorBoxText(const QString& text)
{
    RunBox(QMessageBox::Critical, text);
}

} // namespace vorlux::gui
