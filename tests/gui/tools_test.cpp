// The tool windows opened from the main menu: converter, calculator, short
// guide and about box, each modal and keeping its state between showings.
#include "guitest.h"

#include "common/error.h"
#include "frequency/frequency.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vorlux::test {
namespace {

using ToolWindowTest = GuiTest;

template <class T>
T* Find(QWidget* w, const char* name)
{
    T* child = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

void Retype(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

TEST_F(ToolWindowTest, ConverterJoinsTheFieldsUsesTheMainOptionsAndKeepsItsState)
{
    // Options chosen in the main window before the converter opens.
    Action("NoHiOrg1")->trigger();
    Action("Stadt1")->trigger();
    const auto expected = [this](const char* code) {
        return QStringLiteral(" ") + gui::ListTextFromCp1252(Form1().ConvertFmsCode(code)) + QStringLiteral(" ");
    };

    QString first, second;
    driver_->Then([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("Form7"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Einzelkonvertierung FMS --> BOS"));
        auto* result = Find<QLabel>(w, "FMStoBOS");
        EXPECT_EQ(result->text(), QStringLiteral(" Rufname "));
        EXPECT_EQ(result->size(), QSize(345, 33));
        EXPECT_TRUE(result->wordWrap());
        EXPECT_EQ(result->alignment(), Qt::AlignCenter);
        EXPECT_EQ(result->palette().color(QPalette::Window), QColor(Qt::black));
        EXPECT_EQ(result->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_EQ(result->font().pixelSize(), 13);

        const struct {
            const char* name;
            const char* text;
            int maxLength;
        } fields[] = {{"Edit1", "0", 1}, {"Edit2", "9", 1}, {"Edit3", "00", 2}, {"Edit4", "00", 2}, {"Edit5", "00", 2}};
        for (const auto& f : fields) {
            auto* edit = Find<QLineEdit>(w, f.name);
            EXPECT_EQ(edit->text(), QString::fromLatin1(f.text)) << f.name;
            EXPECT_EQ(edit->maxLength(), f.maxLength) << f.name;
        }
        auto* edit2 = Find<QLineEdit>(w, "Edit2");
        EXPECT_TRUE(edit2->isReadOnly());
        edit2->setFocus();
        QTest::keyClicks(edit2, QStringLiteral("7"));
        EXPECT_EQ(edit2->text(), QStringLiteral("9"));

        // Tab order: the two buttons, then the five fields.
        auto* button1 = Find<QPushButton>(w, "Button1");
        button1->setFocus();
        QStringList order{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(order, (QStringList{"Button1", "Button2", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5"}));

        // "Konvertieren" at once converts 0-9 00-00-00.
        QTest::mouseClick(button1, Qt::LeftButton);
        first = result->text();
        // A place-code field holding one character gives the shorter code
        // text 0-9 5-00-00, which the conversion reads by position: here it
        // fails, the error box shows and the result line stays.
        Retype(Find<QLineEdit>(w, "Edit3"), QStringLiteral("5"));
        QTest::mouseClick(button1, Qt::LeftButton);
        second = result->text();
        QTest::mouseClick(Find<QPushButton>(w, "Button2"), Qt::LeftButton); // "Schließen"
    });
    driver_->ThenOk();
    KeyToMain(Qt::Key_F10);
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(first, expected("0-9 00-00-00"));
    EXPECT_EQ(second, first);
    EXPECT_FALSE(program_->Form7().isVisible());
    std::string shortCodeError;
    try {
        Form1().ConvertFmsCode("0-9 5-00-00");
    } catch (const Error& e) {
        shortCodeError = ErrorBoxText(e.what());
    }
    ASSERT_EQ(driver_->seen.size(), 2u);
    EXPECT_EQ(driver_->seen[1].icon, QMessageBox::Critical);
    EXPECT_EQ(driver_->seen[1].text.toStdString(), shortCodeError);

    // Reopened: the same fields and result line.
    QString kept, third, edit3;
    driver_->Then([&](QWidget* w) {
        kept = Find<QLabel>(w, "FMStoBOS")->text();
        edit3 = Find<QLineEdit>(w, "Edit3")->text();
        Retype(Find<QLineEdit>(w, "Edit3"), QStringLiteral("17"));
        QTest::mouseClick(Find<QPushButton>(w, "Button1"), Qt::LeftButton);
        third = Find<QLabel>(w, "FMStoBOS")->text();
        w->close(); // the close box
    });
    Action("Converter1")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(kept, first);
    EXPECT_EQ(edit3, QStringLiteral("5"));
    EXPECT_EQ(third, expected("0-9 17-00-00"));
    EXPECT_EQ(driver_->seen.size(), 3u);
}

TEST_F(ToolWindowTest, CalculatorRecalculatesOnTextChangesOnlyAndKeepsItsState)
{
    const std::string dp = QLocale::system().decimalPoint().toStdString();
    const auto texts = [&](FrequencyBand band, const char* channel) {
        const FrequencyTexts t = ChannelToFrequency(band, channel, dp);
        return QStringList{QString::fromStdString(t.upper), QString::fromStdString(t.lower)};
    };
    const auto labels = [](QWidget* w) {
        return QStringList{Find<QLabel>(w, "OBF4")->text(), Find<QLabel>(w, "UBF4")->text()};
    };
    const auto state = [](QWidget* w) {
        return QStringList{Find<QGroupBox>(w, "GroupBox1")->title(), Find<QLabel>(w, "Blabel")->text(),
                           Find<QAction>(w, "N2Meter1")->isChecked() ? "2+" : "2-",
                           Find<QAction>(w, "N4Meter1")->isChecked() ? "4+" : "4-"};
    };

    QStringList start, at400, after2m, at40;
    QStringList startState, state2m;
    driver_->Then([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("BOS-Frequenzrechner V2.1"));
        EXPECT_EQ(program_->Form4().Band(), 0);
        auto* blabel = Find<QLabel>(w, "Blabel");
        EXPECT_TRUE(blabel->font().bold());
        EXPECT_EQ(blabel->font().pixelSize(), 24);
        EXPECT_EQ(Find<QLineEdit>(w, "Edit1")->maxLength(), 3);
        EXPECT_EQ(Find<QAction>(w, "Beenden1")->text(), QStringLiteral("&Beenden\tStrg+Q"));
        start = labels(w);
        startState = state(w);
        auto* edit = Find<QLineEdit>(w, "Edit1");
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("400"));
        at400 = labels(w);
        QTest::keyClick(w, Qt::Key_F2);
        after2m = labels(w);
        state2m = state(w);
        QTest::keyClick(edit, Qt::Key_Backspace);
        at40 = labels(w);
        QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier);
    });
    KeyToMain(Qt::Key_F11);
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(start, (QStringList{"Bitte Kanal eingeben!", ""}));
    EXPECT_EQ(startState, (QStringList{"4-Meter-Band", "4m", "2-", "4+"}));
    EXPECT_EQ(at400, texts(0, "400"));
    EXPECT_EQ(after2m, at400); // choosing a band does not recalculate
    EXPECT_EQ(state2m, (QStringList{"2 Meter", "2m", "2+", "4-"}));
    EXPECT_EQ(at40, (QStringList{QString::fromStdString("Oberband:  172" + dp + "940 MHz"),
                                 QString::fromStdString("Unterband: 168" + dp + "340 MHz")}));
    // Ctrl+Q closed the calculator only.
    EXPECT_FALSE(program_->Form4().isVisible());
    EXPECT_TRUE(Form1().isVisible());
    EXPECT_FALSE(program_->MainWindowClosed());

    QStringList keptLabels, keptState, state4m, afterLetter;
    QString keptText, letterText;
    driver_->Then([&](QWidget* w) {
        keptLabels = labels(w);
        keptState = state(w);
        keptText = Find<QLineEdit>(w, "Edit1")->text();
        QTest::keyClick(w, Qt::Key_F4);
        state4m = state(w);
        auto* edit = Find<QLineEdit>(w, "Edit1");
        edit->setFocus();
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral("a"));
        afterLetter = labels(w);
        letterText = edit->text();
        w->close();
    });
    driver_->ThenOk();
    Action("Frequenzrechner1")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(keptLabels, at40);
    EXPECT_EQ(keptState, state2m);
    EXPECT_EQ(keptText, QStringLiteral("40"));
    EXPECT_EQ(program_->Form4().Band(), 4);
    EXPECT_EQ(state4m, (QStringList{"4 Meter", "4m", "2-", "4+"}));
    EXPECT_EQ(afterLetter, (QStringList{"Bitte Kanal eingeben!", ""}));
    EXPECT_EQ(letterText, QStringLiteral("40a"));
    ASSERT_EQ(driver_->seen.size(), 3u);
    EXPECT_EQ(driver_->seen[2].text, QStringLiteral("'40a' ist kein gültiger Integerwert."));
    EXPECT_EQ(driver_->seen[2].icon, QMessageBox::Critical);
}

TEST_F(ToolWindowTest, ShortGuideAndAboutBoxOpenFromTheHelpMenu)
{
    QString guide;
    driver_->Then([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Kurzanleitung"));
        guide = Find<QPlainTextEdit>(w, "Memo1")->toPlainText();
        QTest::mouseClick(Find<QPushButton>(w, "Button1"), Qt::LeftButton);
    });
    Action("HinweisezurBenutzungdiesesProgramms1")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(guide, gui::HelpText(ReadFile(work_->Data() / "help.txt")));
    EXPECT_FALSE(program_->Form2().isVisible());

    int result = -1;
    driver_->Then([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Copyright"));
        EXPECT_EQ(w->minimumSize(), w->maximumSize()); // fixed size
        EXPECT_EQ(Find<QLabel>(w, "ProductName")->text(), QStringLiteral("Vorlux File Converter NRW"));
        EXPECT_TRUE(Find<QLabel>(w, "ProductName")->font().bold());
        EXPECT_EQ(Find<QLabel>(w, "Version")->text(), QStringLiteral("Version 2.0"));
        auto* picture = Find<QLabel>(w, "ProgramIcon");
        EXPECT_EQ(picture->size(), QSize(65, 65));
        EXPECT_EQ(picture->pixmap().size(), QSize(105, 100));
        EXPECT_TRUE(Find<QPushButton>(w, "OKButton")->isDefault());
        QTest::keyClick(w, Qt::Key_Return); // the default button
    });
    QObject::connect(&program_->InfoBox(), &QDialog::finished, [&](int r) { result = r; });
    Action("Info1")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_FALSE(program_->InfoBox().isVisible());
    EXPECT_EQ(driver_->seen.size(), 2u);
}

} // namespace
} // namespace vorlux::test
