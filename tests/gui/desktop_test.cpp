// The windows as a user on a desktop meets them: Enter in the tool windows,
// Tab in the lists, texts that fit at larger fonts, message boxes wide enough
// for their caption and centred, hints only for highlighted items, windows
// opening in the same place, and the save dialog's first folder.
#include "guitest.h"

#include "gui/guard.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>

namespace vorlux::test {
namespace {

using DesktopTest = GuiTest;

// The pointer moved to `pos` in `w`, as the desktop reports it: the cursor and
// the move event (the offscreen desktop moves only the cursor).
void MovePointer(QWidget* w, const QPoint& pos)
{
    QCursor::setPos(w->mapToGlobal(pos));
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QTest::qWait(20);
}

// How far the middle of a window's frame is from the middle of the screen's free area.
QPoint OffCentre(const QWidget* w)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = w->frameGeometry();
    return (frame.topLeft() + frame.bottomRight()) - (area.topLeft() + area.bottomRight()); // twice the offset
}

TEST_F(DesktopTest, EnterInTheConverterConvertsAndNeverClosesIt)
{
    const QString expected =
        QStringLiteral(" ") + gui::ListTextFromCp1252(Window().ConvertFmsCode("0-9 00-00-00")) + QStringLiteral(" ");
    struct Step {
        const char* field;
        Qt::Key key;
        QString result;
        bool visible;
    };
    std::vector<Step> steps;
    std::vector<QRect> places;
    bool anyDefault = false;
    driver_->Then([&](QWidget* w) {
        places.push_back(w->frameGeometry());
        for (auto* button : w->findChildren<QPushButton*>())
            anyDefault = anyDefault || button->isDefault() || button->autoDefault();
        auto* result = w->findChild<QLabel*>(QStringLiteral("callNameLabel"));
        for (const char* name : {"organisationEdit", "stateEdit", "placeEdit", "stationEdit", "vehicleEdit"}) {
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                result->setText(QStringLiteral("x"));
                auto* field = w->findChild<QLineEdit*>(QString::fromLatin1(name));
                field->setFocus();
                QTest::keyClick(field, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                steps.push_back({name, key, result->text(), w->isVisible()});
            }
        }
        // Enter on a focused button presses that button.
        result->setText(QStringLiteral("x"));
        auto* convert = w->findChild<QPushButton*>(QStringLiteral("convertButton"));
        convert->setFocus();
        QTest::keyClick(convert, Qt::Key_Return);
        steps.push_back({"convertButton", Qt::Key_Return, result->text(), w->isVisible()});
        auto* close = w->findChild<QPushButton*>(QStringLiteral("closeButton"));
        close->setFocus();
        QTest::keyClick(close, Qt::Key_Return);
    });
    KeyToMain(Qt::Key_F10);
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_FALSE(anyDefault);
    ASSERT_EQ(steps.size(), 11u);
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.field) + (s.key == Qt::Key_Enter ? " keypad Enter" : " Return"));
        EXPECT_TRUE(s.visible);
        EXPECT_EQ(s.result, expected);
    }
    EXPECT_FALSE(program_->codeConverterDialog().isVisible()); // "Schließen" by Enter
    EXPECT_EQ(driver_->seen.size(), 1u);

    // Opened again: the same place, centred on the screen.
    driver_->Then([&](QWidget* w) {
        places.push_back(w->frameGeometry());
        w->close();
    });
    ActivateMain();
    KeyToMain(Qt::Key_F10);
    ASSERT_TRUE(driver_->WaitDone());
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[1], places[0]);
    EXPECT_LE(OffCentre(&program_->codeConverterDialog()).manhattanLength(), 2);
}

TEST_F(DesktopTest, EnterInTheCalculatorChangesNothingAndItOpensInTheSamePlace)
{
    if constexpr (kWindowsFiles)
        GTEST_SKIP() << "under wine the offscreen platform places a window shown again 2 pixels lower; "
                        "the place is checked on Linux";
    std::vector<QRect> places;
    QStringList before, after;
    bool visible = false;
    driver_->Then([&](QWidget* w) {
        places.push_back(w->frameGeometry());
        auto* edit = w->findChild<QLineEdit*>(QStringLiteral("channelEdit"));
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("400"));
        const auto labels = [w] {
            return QStringList{w->findChild<QLabel*>(QStringLiteral("upperBandLabel"))->text(),
                               w->findChild<QLabel*>(QStringLiteral("lowerBandLabel"))->text(),
                               w->findChild<QLineEdit*>(QStringLiteral("channelEdit"))->text()};
        };
        before = labels();
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
        after = labels();
        visible = w->isVisible();
        w->close();
    });
    KeyToMain(Qt::Key_F11);
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_TRUE(visible);
    EXPECT_EQ(after, before);

    driver_->Then([&](QWidget* w) {
        places.push_back(w->frameGeometry());
        w->close();
    });
    KeyToMain(Qt::Key_F11);
    ASSERT_TRUE(driver_->WaitDone());
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[1], places[0]);
    EXPECT_LE(OffCentre(&program_->frequencyCalculatorDialog()).manhattanLength(), 2);
}

TEST_F(DesktopTest, TabInTheListsMovesTheFocusAndAPastedTabIsSavedAsItStands)
{
    const auto source = work_->Path() / "tab.bos";
    WriteFile(source, CodeFile({"[Rufnamen]", "6-9 05-09-83", "[Selektiv]"}));
    Window().OpenCodeFile(QString::fromStdString(source.string()));
    auto* names = Child<QPlainTextEdit>(Window(), "callNameList");
    auto* codes = Child<QPlainTextEdit>(Window(), "codeList");
    ASSERT_TRUE(names->isVisible());
    const QString shown = names->toPlainText();

    for (QPlainTextEdit* list : {codes, names}) {
        SCOPED_TRACE(list->objectName().toStdString());
        list->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->hasFocus(); }));
        QTest::keyClick(list, Qt::Key_Tab);
        EXPECT_FALSE(list->hasFocus());
    }
    EXPECT_EQ(names->toPlainText(), shown);

    // A tab in pasted text is kept, in the list and in the saved file.
    QGuiApplication::clipboard()->setText(QStringLiteral("Florian\tKöln"));
    names->setFocus();
    QTextCursor lastLine = names->textCursor();
    lastLine.movePosition(QTextCursor::End);
    lastLine.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    names->setTextCursor(lastLine);
    names->paste();
    QStringList lines = shown.split(QChar(u'\n'));
    lines.last() = QStringLiteral("Florian\tKöln");
    EXPECT_EQ(names->toPlainText(), lines.join(QChar(u'\n')));
    const auto target = work_->Path() / "tab-neu.bos";
    Window().SaveCodeFile(QString::fromStdString(target.string()));
    EXPECT_NE(ReadFile(target).find("6-9 05-09-83 Florian\tK\xf6ln\r\n"), std::string::npos) << ReadFile(target);
    EXPECT_TRUE(driver_->seen.empty());
}

TEST_F(DesktopTest, MessageAndErrorBoxesShowTheWholeCaptionAndStandCentred)
{
    struct Seen {
        QRect frame;
        QPoint offCentre;
        int width = 0;
    };
    std::vector<Seen> seen;
    const auto note = [&](QWidget* w) {
        seen.push_back({w->frameGeometry(), OffCentre(w), w->width()});
        PressOk(w);
    };
    driver_->Then(note);
    driver_->Then(note);
    gui::ShowMessage(QStringLiteral("OK"));
    gui::ShowErrorBox("Datei nicht gefunden");
    ASSERT_TRUE(driver_->WaitDone());
    ASSERT_EQ(seen.size(), 2u);
    // The caption in a bold title font, beside the title bar's icon and buttons.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int needed = metrics.horizontalAdvance(gui::AppTitle()) + 3 * metrics.height();
    for (const Seen& s : seen) {
        EXPECT_GE(s.width, needed);
        EXPECT_LE(s.offCentre.manhattanLength(), 2) << s.frame.x() << "," << s.frame.y();
    }
}

// Every tool window and message box is owned by the main window, or by the
// modal window above it, and the desktop is told so: it keeps them above the
// main window and gives them no taskbar button of their own. They stand
// centred on the screen as before. A box before the main window is shown has
// no owner (it needs its own taskbar button).
TEST_F(DesktopTest, ToolWindowsAndMessageBoxesAreOwnedByTheMainWindow)
{
    std::vector<QPoint> offCentre;
    const auto noteAndClose = [&](QWidget* w) {
        offCentre.push_back(OffCentre(w));
        w->close();
    };
    for (const char* action : {"codeConverterAction", "frequencyCalculatorAction", "guideAction", "aboutAction"}) {
        driver_->Then(noteAndClose);
        Action(action)->trigger();
        ASSERT_TRUE(driver_->WaitDone());
    }
    // A message box of the main window, and an error box of the calculator.
    driver_->Then([&](QWidget* w) {
        offCentre.push_back(OffCentre(w));
        PressOk(w);
    });
    gui::ShowMessage(QStringLiteral("OK"));
    driver_->Then([](QWidget* w) {
        auto* edit = w->findChild<QLineEdit*>(QStringLiteral("channelEdit"));
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("x")); // the error box, met below
        w->close();
    });
    driver_->Then(PressOk);
    KeyToMain(Qt::Key_F11);
    ASSERT_TRUE(driver_->WaitDone());

    const QStringList expected = {"codeConverterDialog", "frequencyCalculatorDialog", "guideDialog", "aboutDialog",
                                  "", "frequencyCalculatorDialog", ""};
    const QStringList owners = {"mainWindow", "mainWindow", "mainWindow", "mainWindow",
                                "mainWindow", "mainWindow", "frequencyCalculatorDialog"};
    ASSERT_EQ(driver_->seen.size(), 7u);
    for (size_t i = 0; i < driver_->seen.size(); ++i) {
        const SeenModal& s = driver_->seen[i];
        SCOPED_TRACE(s.title.toStdString() + " " + s.text.toStdString());
        EXPECT_EQ(s.objectName, expected[static_cast<int>(i)]);
        EXPECT_EQ(s.owner, owners[static_cast<int>(i)]);
        EXPECT_TRUE(s.ownerKnownToDesktop);
    }
    for (const QPoint& p : offCentre)
        EXPECT_LE(p.manhattanLength(), 2);
}

TEST_F(DesktopTest, HintsOnlyForHighlightedItemsDisabledItemsAndSeparatorsIncluded)
{
    QMenuBar* bar = Window().menuBar();
    QAction* fileTitle = Action("fileAction");
    // The pointer resting on a title: drawn hovered, no hint.
    MovePointer(bar, bar->actionGeometry(fileTitle).center());
    EXPECT_EQ(bar->activeAction(), fileTitle); // Qt did see the pointer there
    EXPECT_EQ(PanelText(), QStringLiteral("Version 2.0"));
    MovePointer(bar, bar->actionGeometry(Action("toolsAction")).center());
    EXPECT_EQ(PanelText(), QStringLiteral("Version 2.0"));
    MovePointer(Window().centralWidget(), QPoint(400, 300));

    // The title of an open menu is highlighted; then the items under the pointer.
    QMenu* file = Window().findChild<QMenu*>(QStringLiteral("fileMenu"));
    ASSERT_NE(file, nullptr);
    file->popup(bar->mapToGlobal(bar->actionGeometry(fileTitle).bottomLeft()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    EXPECT_EQ(PanelText(), QStringLiteral("Dateimenü..."));
    QAction* separator = file->findChild<QAction*>(QStringLiteral("fileSeparator"));
    ASSERT_NE(separator, nullptr);
    const struct {
        QAction* item;
        QString hint;
    } steps[] = {
        {Action("openAction"), QStringLiteral("Öffnet eine vorhandene Codedatei.")},
        {Action("saveAsAction"), QStringLiteral("Speichert die konvertierte Datei unter einem angegebenen Namen.")},
        {separator, QString()},
        {Action("exitAction"), QStringLiteral("Beendet das Programm.")},
        {Action("saveAsAction"), QStringLiteral("Speichert die konvertierte Datei unter einem angegebenen Namen.")},
        {separator, QString()},
    };
    ASSERT_FALSE(Action("saveAsAction")->isEnabled());
    for (const auto& step : steps) {
        SCOPED_TRACE(step.item->objectName().toStdString());
        MovePointer(file, file->actionGeometry(step.item).center());
        EXPECT_EQ(PanelText(), step.hint);
    }
    // A move outside the open menu (back on its title) changes nothing.
    MovePointer(file, file->mapFromGlobal(bar->mapToGlobal(bar->actionGeometry(fileTitle).center())));
    EXPECT_EQ(PanelText(), QString());
    file->close();
    QTest::qWait(20);
    EXPECT_EQ(PanelText(), QString());
}

TEST_F(DesktopTest, FirstSaveDialogStartsInTheFolderOfAFileOpenedByItsTypedPath)
{
    const auto folder = work_->Path() / "codes";
    std::filesystem::create_directory(folder);
    const auto source = folder / "typed.bos";
    WriteFile(source, CodeFile({"[Rufnamen]", "6-9 05-09-83"}));
    driver_->Then([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        if (auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView")))
            list->clearSelection();
        edit->setFocus();
        edit->setText(QString::fromStdString(source.string())); // the whole path typed
        AcceptDialog(dialog);
    });
    KeyToMain(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(driver_->WaitDone());
    ASSERT_EQ(Window().SourceFileName(), source.string());

    QString saveFolder;
    driver_->Then([&](QWidget* w) {
        saveFolder = qobject_cast<QFileDialog*>(w)->directory().absolutePath();
        w->close();
    });
    ActivateMain();
    KeyToMain(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(saveFolder, QtPath(folder));
}

// A start with a file (a double-click in the file manager, "Öffnen mit")
// opens it as the open dialog would: the save dialog starts in its folder, and
// the open dialog there with the file selected, not in the working folder.
TEST_F(DesktopTest, DialogsAfterAStartWithAFileStartInItsFolder)
{
    const auto folder = work_->Path() / "Einsätze";
    std::filesystem::create_directory(folder);
    const auto source = folder / "köln.bos";
    WriteFile(source, CodeFile({"[Rufnamen]", "6-9 05-09-83"}));
    Window().OpenCodeFile(QString::fromStdString(source.string()));
    ASSERT_EQ(Window().SourceFileName(), source.string());

    QString saveFolder;
    QString openFolder;
    QStringList openSelected;
    driver_->Then([&](QWidget* w) {
        saveFolder = qobject_cast<QFileDialog*>(w)->directory().absolutePath();
        w->close();
    });
    KeyToMain(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(driver_->WaitDone());
    driver_->Then([&](QWidget* w) {
        openFolder = qobject_cast<QFileDialog*>(w)->directory().absolutePath();
        openSelected = qobject_cast<QFileDialog*>(w)->selectedFiles();
        w->close();
    });
    ActivateMain();
    KeyToMain(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(driver_->WaitDone());
    EXPECT_EQ(saveFolder, QtPath(folder));
    EXPECT_EQ(openFolder, QtPath(folder));
    EXPECT_EQ(openSelected, QStringList{QtPath(source)});
}

// Every text label of the fixed-size windows fits its text, at the normal font
// and at an application font 1.5 times larger (as a desktop with larger fonts
// gives it).
class LabelFitTest : public GuiTest, public ::testing::WithParamInterface<double> {
protected:
    bool StartInSetUp() const override { return false; }
    void SetUp() override
    {
        normalFont_ = QApplication::font();
        QFont font = normalFont_;
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * GetParam());
        else
            font.setPixelSize(static_cast<int>(font.pixelSize() * GetParam()));
        QApplication::setFont(font);
        GuiTest::SetUp();
        Start();
    }
    void TearDown() override
    {
        GuiTest::TearDown();
        QApplication::setFont(normalFont_);
    }

    QFont normalFont_;
};

TEST_P(LabelFitTest, EveryLabelOfTheFixedWindowsShowsItsWholeText)
{
    if constexpr (kWindowsFiles)
        GTEST_SKIP() << "the offscreen platform under wine has none of Windows' own fonts; "
                        "the label widths are measured on Linux";
    QWidget* windows[] = {&Window(), &program_->aboutDialog(), &program_->codeConverterDialog(),
                          &program_->frequencyCalculatorDialog(), &program_->guideDialog()};
    int checked = 0;
    for (QWidget* window : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        if (window != &Window())
            window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";
        for (QLabel* label : window->findChildren<QLabel*>()) {
            // (the main window also holds the tool windows it owns)
            if (label->window() != window || label->isHidden() || label->text().isEmpty())
                continue; // pictures
            SCOPED_TRACE(label->objectName().toStdString() + ": " + label->text().toStdString());
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(label->width()), label->height());
            } else {
                EXPECT_LE(label->sizeHint().width(), label->width());
                EXPECT_LE(label->sizeHint().height(), label->height());
            }
            ++checked;
        }
        if (window != &Window())
            window->hide();
    }
    EXPECT_GT(checked, 10); // the windows' labels were met
}

INSTANTIATE_TEST_SUITE_P(Fonts, LabelFitTest, ::testing::Values(1.0, 1.5),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param == 1.0 ? std::string("NormalFont") : std::string("LargerFont");
                         });

} // namespace
} // namespace vorlux::test
