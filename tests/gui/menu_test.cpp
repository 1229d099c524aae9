// The main menu: captions, hints and shortcut texts, the option handlers with
// their check marks, the keys, and the hints in the status bar.
#include "guitest.h"

#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace vorlux::test {
namespace {

using MenuTest = GuiTest;

// The text before the first tab, where the caption stands; without a tab section returns the whole
// text.
QString Caption(const QAction* a)
{
    return a->text().section(QChar(u'\t'), 0, 0);
}

// Everything after the first tab; section returns an empty string when there is no tab, which is
// what the items without a shortcut text expect.
QString KeyText(const QAction* a)
{
    return a->text().section(QChar(u'\t'), 1);
}

// Each item is checked for caption, status hint, shortcut text and bound key against the table,
// then for standing in the menu its parent item opens.
TEST_F(MenuTest, ItemsHaveTheirCaptionsHintsShortcutsAndPlaces)
{
    const struct {
        const char* name;
        const char* parent; // "" for the menu bar
        const char* caption;
        const char* hint;
        const char* keyText;
        // An empty QKeySequence for items without a key; the shortcut text after the tab is
        // compared apart from it, since the shown "Strg+O" and the bound key are held separately.
        QKeySequence key;
    } items[] = {
        {"fileAction", "", "&Datei", "Dateimenü...", "", {}},
        {"openAction", "fileAction", "&Öffnen", "Öffnet eine vorhandene Codedatei.", "Strg+O", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"saveAsAction", "fileAction", "Speichern &unter...", "Speichert die konvertierte Datei unter einem angegebenen Namen.",
         "Strg+S", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"exportBoswatchAction", "fileAction", "&Exportieren für BOSWatch...",
         "Speichert die Rufnamen als Beschreibungstabelle für BOSWatch (fms.csv).", "", {}},
        {"reconvertAction", "fileAction", "&Neu umsetzen",
         "Setzt die Codes mit den aktuellen Referenzlisten und Einstellungen neu um; von Hand geänderte Rufnamen bleiben.",
         "Strg+R", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"exitAction", "fileAction", "&Beenden", "Beendet das Programm.", "Strg+Q", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"settingsAction", "", "&Einstellungen", "Programmeinstellungen", "", {}},
        {"showOrganisationAction", "settingsAction", "&Hilfsorganisation anzeigen",
         "Bei der Konvertierung wird der Rufname der zuständigen Organisation mitgespeichert.", "", {}},
        {"callNameAction", "showOrganisationAction", "4m-&Rufnamen anzeigen", "Bezieht den Rufnamen der Organisation in die Konvertierung mit ein.",
         "F4", QKeySequence(Qt::Key_F4)},
        {"organisationNameAction", "showOrganisationAction", "&Organisation anzeigen", "", "", {}},
        {"organisationShortAction", "organisationNameAction", "Ab&kürzung",
         "Bezieht den Namen der Organisation in der Kurzform in die Konvertierung ein.", "F5", QKeySequence(Qt::Key_F5)},
        {"organisationLongAction", "organisationNameAction", "&Langform",
         "Bezieht den Namen der Organisation in der Langform in die Konvertierung ein.", "F6", QKeySequence(Qt::Key_F6)},
        {"noOrganisationAction", "showOrganisationAction", "&keine HiOrg anzeigen", "Deaktiviert die Konvertierung des Ruf-/Organisationsnamens.",
         "Alt+F4", QKeySequence(Qt::ALT | Qt::Key_F4)},
        {"policeNamesAction", "settingsAction", "&Individuelle Polizeirufnamen",
         "Zeigt den individuellen Rufnamen der Polizei je nach Stadt/Kreis an.", "", {}},
        {"suppressPlaceForPoliceAction", "policeNamesAction", "Ortsanzeige bei Polizeirufnamen &unterdrücken",
         "Unterdrückt die Anzeige des Ortes aufgrund der eindeutigen Rufnamen der Polizei.", "", {}},
        {"placeWithPoliceAction", "policeNamesAction", "Ort auch bei Rufnamenzuordnung &anzeigen",
         "Zeigt Ort trotz eindeutigen Rufnamens an.", "", {}},
        {"noPoliceNamesAction", "policeNamesAction", "&Keine individuellen Polizeirufnamen",
         "Unterdrückt individuelle Rufnamen.", "", {}},
        {"showPlaceAction", "settingsAction", "&Ort anzeigen", "Bei der Konvertierung wird der Ort mitgespeichert.", "", {}},
        {"othersAsFireBrigadeAction", "settingsAction", "&Sonst.=Feuerwehr",
         "Den Code für sonstige Organisationen im Rettungsdienst der Feuerwehr zuordnen.", "", {}},
        {"overwriteExistingNamesAction", "settingsAction", "Vorhandene Rufnamen überschreiben",
         "Überschreibt einen eventuell voreingestellten Fahrzeugnamen in der Codedatei.", "", {}},
        {"twoDigitNumbersAction", "settingsAction", "&Zweistellige Darstellung",
         "Ergänzt einstellige TeilCodes (z.B.\"1/83/1\") zu zweistelligen (\"01/83/01\").", "", {}},
        {"toolsAction", "", "&Tools", "Hilfsprogramme...", "", {}},
        {"codeConverterAction", "toolsAction", "Einzel&converter", "Konvertiert per Hand eingegebene FMS-Codes.", "F10",
         QKeySequence(Qt::Key_F10)},
        {"frequencyCalculatorAction", "toolsAction", "&Frequenzrechner",
         "Errechnet nach Eingabe des BOS-Kanals die zugehörigen Frequenzen.", "F11", QKeySequence(Qt::Key_F11)},
        {"referenceListsAction", "toolsAction", "&Referenzlisten...", "Zeigt, prüft und bearbeitet die Referenzlisten.",
         "F12", QKeySequence(Qt::Key_F12)},
        {"helpAction", "", "&Hilfe", "Hinweise...", "", {}},
        {"guideAction", "helpAction", "&Info", "Hinweise zum Programm.", "", {}},
        {"aboutAction", "helpAction", "&Copyright", "Copyright-Hinweise...", "", {}},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        QAction* a = Action(item.name);
        // ASSERT ends this test on a missing action, since every following line dereferences a.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(Caption(a), QString::fromUtf8(item.caption));
        EXPECT_EQ(a->statusTip(), QString::fromUtf8(item.hint));
        EXPECT_EQ(KeyText(a), QString::fromUtf8(item.keyText));
        EXPECT_EQ(a->shortcut(), item.key);
        // The item stands in its parent's menu.
        const QList<QObject*> places = a->associatedObjects();
        bool placed = false;
        for (QObject* place : places) {
            // An empty parent means the item must stand in a menu bar; otherwise it must stand in
            // a QMenu whose menuAction is the parent item, so callNameAction, for one, must sit in
            // the submenu opened by showOrganisationAction.
            if (std::string(item.parent).empty())
                placed = placed || qobject_cast<QMenuBar*>(place);
            else if (auto* menu = qobject_cast<QMenu*>(place))
                placed = placed || menu->menuAction() == Action(item.parent);
        }
        EXPECT_TRUE(placed);
    }
    // The menu bar holds the four menus in order.
    QStringList bar;
    // Exactly these four names in this order, so the bar holds no further items.
    for (QAction* a : Window().menuBar()->actions())
        bar << a->objectName();
    EXPECT_EQ(bar, (QStringList{"fileAction", "settingsAction", "toolsAction", "helpAction"}));
}

// The marks read in the order of this list.
const char* const kMarkNames[] = {"showOrganisationAction", "callNameAction", "organisationNameAction", "organisationShortAction", "organisationLongAction", "noOrganisationAction",
                                  "policeNamesAction", "suppressPlaceForPoliceAction",
                                  "placeWithPoliceAction", "noPoliceNamesAction", "showPlaceAction", "othersAsFireBrigadeAction",
                                  "overwriteExistingNamesAction", "twoDigitNumbersAction"};

// One scenario: what to click or press, and the check marks and options expected afterwards.
struct OptionCase {
    const char* name;
    std::vector<const char*> clicks; // action names, or a key as "key:F4"
    std::string marks;               // one of '+' / '-' per entry of kMarkNames
    // Expected file name of the organisation table, as InfoOf reports it for the chosen table.
    const char* organisationTable;
    PoliceChoice police;
};

// gtest prints a parameter through PrintTo when one is found, so failure messages show the case
// name instead of a dump of the struct's bytes.
void PrintTo(const OptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class OptionHandlerTest : public GuiTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionHandlerTest, SetsTheCheckMarksAndTheOptions)
{
    const OptionCase& c = GetParam();
    for (const char* click : c.clicks) {
        const std::string text = click;
        // rfind from position 0 is a prefix test: true only when the text starts with "key:".
        if (text.rfind("key:", 0) == 0) {
            // substr(4) drops "key:", so "key:Alt+F4" hands "Alt+F4" to QKeySequence's portable
            // text format.
            const QKeySequence key = QKeySequence::fromString(QString::fromStdString(text.substr(4)));
            ActivateMain();
            // Keys go through the window's shortcut handling, unlike trigger below, so F4 to F6
            // and Alt+F4 reach the same handlers as the menu items.
            QTest::keySequence(&Window(), key);
        } else {
            // trigger runs the action as a click would, flipping a checkable item before its
            // handler is called.
            Action(click)->trigger();
        }
    }
    std::string marks;
    for (const char* name : kMarkNames) {
        QAction* a = Action(name);
        EXPECT_TRUE(a->isCheckable()) << name;
        // For "Start" this gives "++----++--++++": organisation and call name on, the name forms
        // and "keine HiOrg" off, police names and place suppression on, the other two police
        // choices off, and the last four toggles on.
        marks += a->isChecked() ? '+' : '-';
    }
    EXPECT_EQ(marks, c.marks);
    const ConversionOptions options = Window().CurrentOptions();
    EXPECT_EQ(options.showOrganisation, Action("showOrganisationAction")->isChecked());
    // The table is compared by name, not by mark: in "OrgKurzThenNoHiOrg" the marks turn the
    // organisation off, yet the table stays hiorgk.fms, chosen by the click before.
    EXPECT_EQ(std::string(InfoOf(options.organisationTable).fileName), c.organisationTable);
    EXPECT_EQ(options.police, c.police);
    EXPECT_EQ(options.showPlace, Action("showPlaceAction")->isChecked());
    EXPECT_EQ(options.othersAsFireBrigade, Action("othersAsFireBrigadeAction")->isChecked());
    EXPECT_EQ(options.overwriteExistingNames, Action("overwriteExistingNamesAction")->isChecked());
    EXPECT_EQ(options.twoDigitNumbers, Action("twoDigitNumbersAction")->isChecked());
    EXPECT_TRUE(Window().isVisible()); // Alt+F4 does not close the window
}

//                                   HiOrg  Ruf OrgN Kurz Lang NoHi | IPol Unt Anz NoPol | Stadt Sonst Over Zwei
INSTANTIATE_TEST_SUITE_P(
    Marks, OptionHandlerTest,
    ::testing::Values(
        OptionCase{"Start", {}, "++----++--++++", "rufname.fms", PoliceChoice::SuppressPlace},
        OptionCase{"OrgKurz", {"organisationShortAction"}, "+-++--++--++++", "hiorgk.fms", PoliceChoice::SuppressPlace},
        OptionCase{"OrgLang", {"organisationLongAction"}, "+-+-+-++--++++", "hiorgl.fms", PoliceChoice::SuppressPlace},
        OptionCase{"OrgKurzThenLang", {"organisationShortAction", "organisationLongAction"}, "+-+-+-++--++++", "hiorgl.fms",
                   PoliceChoice::SuppressPlace},
        OptionCase{"OrgKurzThenNoHiOrg", {"organisationShortAction", "noOrganisationAction"}, "-----+++--++++", "hiorgk.fms",
                   PoliceChoice::SuppressPlace},
        OptionCase{"NoHiOrgThenRufname", {"organisationLongAction", "noOrganisationAction", "callNameAction"}, "++----++--++++", "rufname.fms",
                   PoliceChoice::SuppressPlace},
        OptionCase{"RufnameTwice", {"callNameAction", "callNameAction"}, "++----++--++++", "rufname.fms",
                   PoliceChoice::SuppressPlace},
        OptionCase{"NoHiOrgTwice", {"noOrganisationAction", "noOrganisationAction"}, "-----+++--++++", "rufname.fms",
                   PoliceChoice::SuppressPlace},
        OptionCase{"KeyF5", {"key:F5"}, "+-++--++--++++", "hiorgk.fms", PoliceChoice::SuppressPlace},
        OptionCase{"KeyF6", {"key:F6"}, "+-+-+-++--++++", "hiorgl.fms", PoliceChoice::SuppressPlace},
        OptionCase{"KeyF6ThenF4", {"key:F6", "key:F4"}, "++----++--++++", "rufname.fms", PoliceChoice::SuppressPlace},
        OptionCase{"KeyAltF4", {"key:F5", "key:Alt+F4"}, "-----+++--++++", "hiorgk.fms", PoliceChoice::SuppressPlace},
        OptionCase{"OrtAuchBeiPol", {"placeWithPoliceAction"}, "++----+-+-++++", "rufname.fms",
                   PoliceChoice::WithPlace},
        OptionCase{"noPoliceNamesAction", {"noPoliceNamesAction"}, "++-------+++++", "rufname.fms", PoliceChoice::NoPolNames},
        OptionCase{"NoPolNamesThenUnterdruecken", {"noPoliceNamesAction", "suppressPlaceForPoliceAction"}, "++----++--++++",
                   "rufname.fms", PoliceChoice::SuppressPlace},
        OptionCase{"NoPolNamesThenAnzeigen", {"noPoliceNamesAction", "placeWithPoliceAction"}, "++----+-+-++++",
                   "rufname.fms", PoliceChoice::WithPlace},
        OptionCase{"UnterdrueckenTwice", {"suppressPlaceForPoliceAction", "suppressPlaceForPoliceAction"}, "++----++--++++",
                   "rufname.fms", PoliceChoice::SuppressPlace},
        OptionCase{"Stadt", {"showPlaceAction"}, "++----++---+++", "rufname.fms", PoliceChoice::SuppressPlace},
        OptionCase{"StadtTwice", {"showPlaceAction", "showPlaceAction"}, "++----++--++++", "rufname.fms", PoliceChoice::SuppressPlace},
        OptionCase{"Toggles", {"othersAsFireBrigadeAction", "overwriteExistingNamesAction", "twoDigitNumbersAction"}, "++----++--+---", "rufname.fms",
                   PoliceChoice::SuppressPlace},
        OptionCase{"TogglesTwice",
                   {"othersAsFireBrigadeAction", "overwriteExistingNamesAction", "twoDigitNumbersAction", "twoDigitNumbersAction", "overwriteExistingNamesAction",
                    "othersAsFireBrigadeAction"},
                   "++----++--++++", "rufname.fms", PoliceChoice::SuppressPlace}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

TEST_F(MenuTest, ClickingAnItemInTheOpenMenuRunsItsHandlerOnly)
{
    // A real click in the open submenu: the radio item does not tick itself
    // beyond what the handler does, and the toggle turns over exactly once.
    QMenu* settings = Window().findChild<QMenu*>(QStringLiteral("settingsMenu"));
    ASSERT_NE(settings, nullptr);
    // The menu is popped up at a point over the window; the wait below lets it be exposed so
    // actionGeometry gives the item's real place.
    settings->popup(Window().mapToGlobal(QPoint(60, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    QAction* stadt = Action("showPlaceAction");
    // One left click at the centre of "Ort anzeigen".
    QTest::mouseClick(settings, Qt::LeftButton, Qt::NoModifier, settings->actionGeometry(stadt).center());
    // qWait lets the events of the click be handled before the mark is read.
    QTest::qWait(20);
    // The item starts checked (the "Start" marks show it as '+'), so one click leaves it off; a
    // toggle beyond the handler's own would turn it back on.
    EXPECT_FALSE(stadt->isChecked());
    EXPECT_FALSE(Window().CurrentOptions().showPlace);
}

TEST_F(MenuTest, CtrlSBeforeAnOpenDoesNothing)
{
    // Ctrl+S with no code file opened yet: no window comes up for the driver, and the status text
    // keeps its start value.
    KeyToMain(Qt::Key_S, Qt::ControlModifier);
    QTest::qWait(50);
    EXPECT_TRUE(driver_->seen.empty());
    EXPECT_EQ(StatusText(), QStringLiteral("Bereit..."));
}

TEST_F(MenuTest, CtrlQEndsTheProgramWithoutAsking)
{
    // Ctrl+Q closes the main window at once; the empty driver_->seen shows no question box came
    // first.
    KeyToMain(Qt::Key_Q, Qt::ControlModifier);
    QTest::qWait(20);
    EXPECT_TRUE(program_->MainWindowClosed());
    EXPECT_FALSE(Window().isVisible());
    EXPECT_TRUE(driver_->seen.empty());
}

TEST_F(MenuTest, StatusBarShowsTheHintOfTheItemOrListUnderThePointer)
{
    // The panel's text at start.
    EXPECT_EQ(PanelText(), QStringLiteral("Version 2.0"));
    // The pointer over a place without hint leaves the start text.
    QTest::mouseMove(Child<QLabel>(Window(), "status"));
    QTest::qWait(20);
    EXPECT_EQ(PanelText(), QStringLiteral("Version 2.0"));

    // Highlighting menu items, then closing the menu.
    QMenu* datei = Window().findChild<QMenu*>(QStringLiteral("fileMenu"));
    ASSERT_NE(datei, nullptr);
    // The file menu is opened for real, so highlighting its items sends their hints.
    datei->popup(Window().mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(datei));
    // Highlighting an item puts its status tip on the panel.
    datei->setActiveAction(Action("openAction"));
    EXPECT_EQ(PanelText(), QStringLiteral("Öffnet eine vorhandene Codedatei."));
    // One Down goes from "Öffnen" straight to "Beenden", so no item between them takes the
    // highlight.
    QTest::keyClick(datei, Qt::Key_Down); // passes over the disabled item
    EXPECT_EQ(PanelText(), QStringLiteral("Beendet das Programm."));
    datei->close();
    QTest::qWait(20);
    // Closing the menu empties the panel instead of bringing back "Version 2.0".
    EXPECT_EQ(PanelText(), QString());

    // An item without hint empties the panel as well.
    QMenu* settings = Window().findChild<QMenu*>(QStringLiteral("showOrganisationMenu"));
    ASSERT_NE(settings, nullptr);
    settings->popup(Window().mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    settings->setActiveAction(Action("callNameAction"));
    EXPECT_EQ(PanelText(), QStringLiteral("Bezieht den Rufnamen der Organisation in die Konvertierung mit ein."));
    settings->setActiveAction(Action("organisationNameAction"));
    // organisationNameAction has no hint, so its highlight replaces the previous hint with an
    // empty text.
    EXPECT_EQ(PanelText(), QString());
    settings->close();
    QTest::qWait(20);

    // The two lists, once shown.
    auto* memo1 = Child<QPlainTextEdit>(Window(), "codeList");
    auto* memo2 = Child<QPlainTextEdit>(Window(), "callNameList");
    // Both lists are shown, so the pointer can stand over them.
    memo1->show();
    memo2->show();
    // The pointer moves over the viewport, the child of the edit that receives the mouse events.
    QTest::mouseMove(memo1->viewport(), QPoint(20, 20));
    QTest::qWait(20);
    EXPECT_EQ(PanelText(), QStringLiteral("Unkonvertierte FMS-Daten."));
    QTest::mouseMove(memo2->viewport(), QPoint(20, 20));
    QTest::qWait(20);
    EXPECT_EQ(PanelText(), QStringLiteral("Rufnamen (konvertiert)."));
    // The tooltips carry the same texts as the hints.
    EXPECT_EQ(memo1->toolTip(), QStringLiteral("Unkonvertierte FMS-Daten."));
    EXPECT_EQ(memo2->toolTip(), QStringLiteral("Rufnamen (konvertiert)."));
    QTest::mouseMove(Child<QLabel>(Window(), "status"));
    QTest::qWait(20);
    // Over the status label again the panel is now empty, unlike the start, where the same move
    // left "Version 2.0".
    EXPECT_EQ(PanelText(), QString());
}

} // namespace
} // namespace vorlux::test
