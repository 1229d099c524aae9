// The tool windows opened from the main menu: converter, calculator, short
// guide and about box, each modal and keeping its state between showings.
#include "guitest.h"

#include "common/error.h"
#include "frequency/frequency.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace vorlux::test {
namespace {

using ToolWindowTest = GuiTest;

// Finds a child of w by object name; a missing child is recorded as a non-fatal test failure that
// names it, and the null pointer is still returned to the caller.
template <class T>
T* Find(QWidget* w, const char* name)
{
    T* child = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Replaces a line edit's text the way a user would: select all and Delete clear it, then each
// character is sent as a key click, so the edit's own key handling (max length, read-only) and its
// text-change handlers apply.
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
    Action("noOrganisationAction")->trigger();
    // Both actions are triggered before the converter opens, so its results show whether it takes
    // the main window's current options.
    Action("showPlaceAction")->trigger();
    // Expected result line for a code: the main window's own conversion of it, decoded from code
    // page 1252 and padded with one space on each side, as in the starting text " Rufname ".
    const auto expected = [this](const char* code) {
        return QStringLiteral(" ") + gui::ListTextFromCp1252(Window().ConvertFmsCode(code)) + QStringLiteral(" ");
    };

    QString first, second;
    // The queued step is given the converter once it is shown; results go into captured locals so
    // the checks after WaitDone can compare them.
    driver_->Then([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("codeConverterDialog"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Einzelkonvertierung FMS --> BOS"));
        auto* result = Find<QLabel>(w, "callNameLabel");
        EXPECT_EQ(result->text(), QStringLiteral(" Rufname "));
        EXPECT_EQ(result->size(), QSize(345, 33));
        EXPECT_TRUE(result->wordWrap());
        EXPECT_EQ(result->alignment(), Qt::AlignCenter);
        EXPECT_EQ(result->palette().color(QPalette::Window), QColor(Qt::black));
        EXPECT_EQ(result->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_EQ(result->font().pixelSize(), 13);

        // The start text and length limit of each field; these starts join to the code text 0-9
        // 00-00-00.
        const struct {
            const char* name;
            const char* text;
            int maxLength;
        } fields[] = {{"organisationEdit", "0", 1}, {"stateEdit", "9", 1}, {"placeEdit", "00", 2}, {"stationEdit", "00", 2}, {"vehicleEdit", "00", 2}};
        for (const auto& f : fields) {
            auto* edit = Find<QLineEdit>(w, f.name);
            EXPECT_EQ(edit->text(), QString::fromLatin1(f.text)) << f.name;
            EXPECT_EQ(edit->maxLength(), f.maxLength) << f.name;
        }
        // The state field is read-only, so typing "7" leaves its "9".
        auto* edit2 = Find<QLineEdit>(w, "stateEdit");
        EXPECT_TRUE(edit2->isReadOnly());
        edit2->setFocus();
        QTest::keyClicks(edit2, QStringLiteral("7"));
        EXPECT_EQ(edit2->text(), QStringLiteral("9"));

        // Tab order: the two buttons, then the five fields.
        auto* button1 = Find<QPushButton>(w, "convertButton");
        button1->setFocus();
        QStringList order{QApplication::focusWidget()->objectName()};
        // Six Tab presses from the convert button visit the other six widgets, so order ends with
        // seven names.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(order, (QStringList{"convertButton", "closeButton", "organisationEdit", "stateEdit", "placeEdit", "stationEdit", "vehicleEdit"}));

        // "Konvertieren" at once converts 0-9 00-00-00.
        QTest::mouseClick(button1, Qt::LeftButton);
        first = result->text();
        // A place-code field holding one character gives the shorter code
        // text 0-9 5-00-00, which the conversion reads by position: here it
        // fails, the error box shows and the result line stays.
        Retype(Find<QLineEdit>(w, "placeEdit"), QStringLiteral("5"));
        QTest::mouseClick(button1, Qt::LeftButton);
        second = result->text();
        QTest::mouseClick(Find<QPushButton>(w, "closeButton"), Qt::LeftButton); // "Schließen"
    });
    // Queued after the converter step to answer the error box that the second conversion raises
    // while the converter is open.
    driver_->ThenOk();
    KeyToMain(Qt::Key_F10);
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(first, expected("0-9 00-00-00"));
    EXPECT_EQ(second, first);
    EXPECT_FALSE(program_->codeConverterDialog().isVisible());
    // The expected box text comes from running the same short code through ConvertFmsCode and
    // formatting its Error with ErrorBoxText; if nothing is thrown, it stays empty and the check
    // below fails.
    std::string shortCodeError;
    try {
        Window().ConvertFmsCode("0-9 5-00-00");
    } catch (const Error& e) {
        shortCodeError = ErrorBoxText(e.what());
    }
    // Two modals so far: the converter, then the error box at index 1.
    ASSERT_EQ(driver_->seen.size(), 2u);
    EXPECT_EQ(driver_->seen[1].icon, QMessageBox::Critical);
    EXPECT_EQ(driver_->seen[1].text.toStdString(), shortCodeError);

    // Reopened: the same fields and result line.
    QString kept, third, edit3;
    driver_->Then([&](QWidget* w) {
        kept = Find<QLabel>(w, "callNameLabel")->text();
        // Read before retyping, so edit3 shows that the "5" from the first showing was kept.
        edit3 = Find<QLineEdit>(w, "placeEdit")->text();
        Retype(Find<QLineEdit>(w, "placeEdit"), QStringLiteral("17"));
        QTest::mouseClick(Find<QPushButton>(w, "convertButton"), Qt::LeftButton);
        third = Find<QLabel>(w, "callNameLabel")->text();
        w->close(); // the close box
    });
    Action("codeConverterAction")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(kept, first);
    EXPECT_EQ(edit3, QStringLiteral("5"));
    EXPECT_EQ(third, expected("0-9 17-00-00"));
    // Three modals in all: the reopened converter raised no error box for place code 17.
    EXPECT_EQ(driver_->seen.size(), 3u);
}

TEST_F(ToolWindowTest, CalculatorRecalculatesOnTextAndBandChangesAndKeepsItsState)
{
    // The labels format frequencies with the system locale's decimal point, so the expected texts
    // are built with the same one.
    const std::string dp = QLocale::system().decimalPoint().toStdString();
    const auto texts = [&](FrequencyBand band, const char* channel) {
        const FrequencyTexts t = ChannelToFrequency(band, channel, dp);
        return QStringList{QString::fromStdString(t.upper), QString::fromStdString(t.lower)};
    };
    const auto labels = [](QWidget* w) {
        return QStringList{Find<QLabel>(w, "upperBandLabel")->text(), Find<QLabel>(w, "lowerBandLabel")->text()};
    };
    // Packs the band display into one list: the group box title, the band label, and whether the 2
    // m and 4 m actions are checked as "2+"/"2-" and "4+"/"4-".
    const auto state = [](QWidget* w) {
        return QStringList{Find<QGroupBox>(w, "bandBox")->title(), Find<QLabel>(w, "bandLabel")->text(),
                           Find<QAction>(w, "band2mAction")->isChecked() ? "2+" : "2-",
                           Find<QAction>(w, "band4mAction")->isChecked() ? "4+" : "4-"};
    };

    QStringList start, at400, after2m, at40;
    QStringList startState, state2m;
    driver_->Then([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("BOS-Frequenzrechner V2.1"));
        // At the start Band() is 0 and the title reads "4-Meter-Band", while choosing 4 m with F4
        // later gives Band() 4 and the title "4 Meter"; the 4 m action is checked in both.
        EXPECT_EQ(program_->frequencyCalculatorDialog().Band(), 0);
        auto* blabel = Find<QLabel>(w, "bandLabel");
        EXPECT_TRUE(blabel->font().bold());
        EXPECT_EQ(blabel->font().pixelSize(), 24);
        EXPECT_EQ(Find<QLineEdit>(w, "channelEdit")->maxLength(), 3);
        EXPECT_EQ(Find<QAction>(w, "exitAction")->text(), QStringLiteral("&Beenden\tStrg+Q"));
        start = labels(w);
        startState = state(w);
        auto* edit = Find<QLineEdit>(w, "channelEdit");
        edit->setFocus();
        // Each typed digit recalculates; at400 holds the labels for the whole text "400".
        QTest::keyClicks(edit, QStringLiteral("400"));
        at400 = labels(w);
        QTest::keyClick(w, Qt::Key_F2);
        after2m = labels(w);
        state2m = state(w);
        // Backspace leaves "40", recalculated under the 2 m band just chosen, which gives the
        // literal frequencies checked below.
        QTest::keyClick(edit, Qt::Key_Backspace);
        at40 = labels(w);
        QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier);
    });
    // F11 on the main window opens the calculator; the step above ends it with Ctrl+Q.
    KeyToMain(Qt::Key_F11);
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(start, (QStringList{"Bitte Kanal eingeben!", ""}));
    EXPECT_EQ(startState, (QStringList{"4-Meter-Band", "4m", "2-", "4+"}));
    EXPECT_EQ(at400, texts(0, "400"));
    // Choosing a band recalculates: channel 400 has no 2 m frequencies, and
    // the 4 m ones are no longer shown under "2m".
    EXPECT_EQ(after2m, texts(2, "400"));
    EXPECT_NE(after2m, at400);
    EXPECT_EQ(state2m, (QStringList{"2 Meter", "2m", "2+", "4-"}));
    EXPECT_EQ(at40, (QStringList{QString::fromStdString("Oberband:  172" + dp + "940 MHz"),
                                 QString::fromStdString("Unterband: 168" + dp + "340 MHz")}));
    // Ctrl+Q closed the calculator only.
    EXPECT_FALSE(program_->frequencyCalculatorDialog().isVisible());
    EXPECT_TRUE(Window().isVisible());
    EXPECT_FALSE(program_->MainWindowClosed());

    QStringList keptLabels, keptState, state4m, labels4m, afterLetter, letter2m;
    QString keptText, letterText;
    driver_->Then([&](QWidget* w) {
        keptLabels = labels(w);
        keptState = state(w);
        keptText = Find<QLineEdit>(w, "channelEdit")->text();
        QTest::keyClick(w, Qt::Key_F4);
        state4m = state(w);
        labels4m = labels(w);
        auto* edit = Find<QLineEdit>(w, "channelEdit");
        edit->setFocus();
        // Moves the cursor to the end without selecting, so "a" is appended and the text becomes
        // "40a".
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral("a"));
        afterLetter = labels(w);
        letterText = edit->text();
        // A band chosen with a text that is no number: the prompt, and the
        // error box only once, for the typing.
        QTest::keyClick(w, Qt::Key_F2);
        letter2m = labels(w);
        w->close();
    });
    // Queued after the calculator step to answer the error box raised by typing the letter.
    driver_->ThenOk();
    Action("frequencyCalculatorAction")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(keptLabels, at40);
    EXPECT_EQ(keptState, state2m);
    EXPECT_EQ(keptText, QStringLiteral("40"));
    // Band() stays 4 although F2 was pressed last, with the text "40a" in the field.
    EXPECT_EQ(program_->frequencyCalculatorDialog().Band(), 4);
    EXPECT_EQ(state4m, (QStringList{"4 Meter", "4m", "2-", "4+"}));
    EXPECT_EQ(labels4m, texts(4, "40"));
    EXPECT_EQ(afterLetter, (QStringList{"Bitte Kanal eingeben!", ""}));
    EXPECT_EQ(letterText, QStringLiteral("40a"));
    EXPECT_EQ(letter2m, (QStringList{"Bitte Kanal eingeben!", ""}));
    // The calculator twice, then one error box at index 2: F2 with the bad text raised none.
    ASSERT_EQ(driver_->seen.size(), 3u);
    EXPECT_EQ(driver_->seen[2].text, QStringLiteral("'40a' ist kein gültiger Integerwert."));
    EXPECT_EQ(driver_->seen[2].icon, QMessageBox::Critical);
}

TEST_F(ToolWindowTest, ShortGuideAndAboutBoxOpenFromTheHelpMenu)
{
    QString guide;
    driver_->Then([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Kurzanleitung"));
        guide = Find<QPlainTextEdit>(w, "guideText")->toPlainText();
        QTest::mouseClick(Find<QPushButton>(w, "okButton"), Qt::LeftButton);
    });
    Action("guideAction")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    // The guide shows help.txt as HelpText decodes it, not the raw bytes.
    EXPECT_EQ(guide, gui::HelpText(ReadFile(work_->Data() / "help.txt")));
    EXPECT_FALSE(program_->guideDialog().isVisible());

    // -1 until the about box's finished signal reports its result.
    int result = -1;
    driver_->Then([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Copyright"));
        EXPECT_EQ(w->minimumSize(), w->maximumSize()); // fixed size
        EXPECT_EQ(Find<QLabel>(w, "productName")->text(), QStringLiteral("Vorlux File Converter NRW"));
        EXPECT_TRUE(Find<QLabel>(w, "productName")->font().bold());
        EXPECT_EQ(Find<QLabel>(w, "version")->text(), QStringLiteral("Version 2.0"));
        // The notice states the MIT licence of LICENSE.
        EXPECT_EQ(Find<QLabel>(w, "copyright")->text(), QStringLiteral("Freie Software für Funkinteressierte in NRW."));
        EXPECT_EQ(Find<QLabel>(w, "comments")->text(),
                  QStringLiteral("MIT-Lizenz: Nutzen, Verändern und Weitergeben, auch gegen Entgelt, ist erlaubt, "
                                 "wenn der Lizenzhinweis erhalten bleibt."));
        auto* picture = Find<QLabel>(w, "programIcon");
        EXPECT_EQ(picture->size(), QSize(65, 65));
        EXPECT_EQ(picture->pixmap().size(), QSize(105, 100));
        EXPECT_TRUE(Find<QPushButton>(w, "okButton")->isDefault());
        // The data folder in use, whole, between the notices and the button.
        auto* folder = Find<QLabel>(w, "dataFolder");
        // The label text may hold zero-width spaces (U+200B); they are removed so the comparison
        // is with the plain path.
        EXPECT_EQ(folder->text().remove(QChar(0x200B)),
                  QStringLiteral("Datenordner: ") + QString::fromStdString(Window().DataDir()));
        // The label is at least as tall as its wrapped text needs at its width, so no part of the
        // path is cut off.
        EXPECT_GE(folder->height(), folder->heightForWidth(folder->width()));
        EXPECT_LE(folder->geometry().bottom(), Find<QPushButton>(w, "okButton")->y());
        EXPECT_LE(Find<QPushButton>(w, "okButton")->geometry().bottom(), w->height());
        // Return activates the default OK button, which the finished handler records as Accepted.
        QTest::keyClick(w, Qt::Key_Return); // the default button
    });
    // Connected before the trigger, since the modal about box finishes before trigger returns.
    QObject::connect(&program_->aboutDialog(), &QDialog::finished, [&](int r) { result = r; });
    Action("aboutAction")->trigger();
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_FALSE(program_->aboutDialog().isVisible());
    // Two modals: the guide and the about box.
    EXPECT_EQ(driver_->seen.size(), 2u);
}

// A data folder too long for one line breaks at its separators, and the box
// grows so that the whole path and the button stay inside it.
TEST(AboutDialogTest, LongDataFolderBreaksAtItsSeparators)
{
    // Built without showing it; before is the height ahead of any data folder.
    gui::AboutDialog box;
    const int before = box.height();
    const QString path = QStringLiteral("C:\\Users\\Anneliese-Müller-Lüdenscheidt\\AppData\\Local\\"
                                        "vorlux-file-converter\\data\\");
    box.ShowDataFolder(path);
    auto* folder = box.findChild<QLabel*>(QStringLiteral("dataFolder"));
    ASSERT_NE(folder, nullptr);
    const int oneLine = folder->fontMetrics().lineSpacing();
    // The long path needs at least two lines at the label's width.
    EXPECT_GE(folder->heightForWidth(folder->width()), 2 * oneLine);
    EXPECT_GE(folder->height(), folder->heightForWidth(folder->width()));
    EXPECT_LE(folder->geometry().right(), box.width());
    // The box grew by exactly the label's height.
    EXPECT_EQ(box.height() - before, folder->height());
    auto* ok = box.findChild<QPushButton*>(QStringLiteral("okButton"));
    EXPECT_LE(folder->geometry().bottom(), ok->y());
    EXPECT_LE(ok->geometry().bottom(), box.height());
    EXPECT_EQ(folder->toolTip(), path);

    // Named again (the same box), it does not grow twice.
    box.ShowDataFolder(path);
    // After the second call the growth still equals one label height.
    EXPECT_EQ(box.height() - before, folder->height());
}

// The guide shipped in data/ names every menu and item by its caption, with
// its key where it has one ("Öffnen (Strg+O)").
TEST_F(ToolWindowTest, TheGuideNamesEveryMenuItemWithItsKey)
{
    // Split into lines so each item can be looked up in a line of its own.
    const QStringList guide = program_->guideDialog().Text().split(QChar(u'\n'));
    const std::function<void(QMenu*)> check = [&](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            // Caption is the text before the tab without the & markers, key the text after it;
            // "&Beenden\tStrg+Q" gives "Beenden" and "Strg+Q", so wanted is "Beenden (Strg+Q)".
            const QString caption = action->text().section(QChar(u'\t'), 0, 0).remove(QChar(u'&'));
            const QString key = action->text().section(QChar(u'\t'), 1);
            const QString wanted = key.isEmpty() ? caption : caption + QStringLiteral(" (") + key + QStringLiteral(")");
            EXPECT_TRUE(std::any_of(guide.begin(), guide.end(), [&](const QString& line) { return line.contains(wanted); }))
                << wanted.toStdString();
            // check is a std::function so the lambda can call itself for submenus.
            if (action->menu())
                check(action->menu());
        }
    };
    for (QAction* title : Window().menuBar()->actions()) {
        const QString caption = title->text().remove(QChar(u'&'));
        // QStringList::contains needs a whole line equal to the menu heading, while items only
        // need to occur inside some line.
        EXPECT_TRUE(guide.contains(QStringLiteral("Menü „%1“").arg(caption))) << caption.toStdString();
        check(title->menu());
    }
}

} // namespace
} // namespace vorlux::test
