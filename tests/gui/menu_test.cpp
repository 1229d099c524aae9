// The main menu: captions, hints and shortcut texts, the option handlers with
// their check marks, the keys, and the hints in the status bar.
#include "guitest.h"

#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace vorlux::test {
namespace {

using MenuTest = GuiTest;

QString Caption(const QAction* a)
{
    return a->text().section(QChar(u'\t'), 0, 0);
}

QString KeyText(const QAction* a)
{
    return a->text().section(QChar(u'\t'), 1);
}

TEST_F(MenuTest, ItemsHaveTheirCaptionsHintsShortcutsAndPlaces)
{
    const struct {
        const char* name;
        const char* parent; // "" for the menu bar
        const char* caption;
        const char* hint;
        const char* keyText;
        QKeySequence key;
    } items[] = {
        {"Datei1", "", "&Datei", "Dateimenü...", "", {}},
        {"Oeffnen1", "Datei1", "&Öffnen", "Öffnet eine vorhandene Codedatei.", "Strg+O", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"Speichernunter1", "Datei1", "Speichern &unter...", "Speichert die konvertierte Datei unter einem angegebenen Namen.",
         "Strg+S", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"Beenden1", "Datei1", "&Beenden", "Beendet das Programm.", "Strg+Q", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"Einstellungen1", "", "&Einstellungen", "Programmeinstellungen", "", {}},
        {"HiOrg1", "Einstellungen1", "&Hilfsorganisation anzeigen",
         "Bei der Konvertierung wird der Rufname der zuständigen Organisation mitgespeichert.", "", {}},
        {"Rufname1", "HiOrg1", "4m-&Rufnamen anzeigen", "Bezieht den Rufnamen der Organisation in die Konvertierung mit ein.",
         "F4", QKeySequence(Qt::Key_F4)},
        {"OrgName1", "HiOrg1", "&Organisation anzeigen", "", "", {}},
        {"OrgKurz1", "OrgName1", "Ab&kürzung",
         "Bezieht den Namen der Organisation in der Kurzform in die Konvertierung ein.", "F5", QKeySequence(Qt::Key_F5)},
        {"OrgLang1", "OrgName1", "&Langform",
         "Bezieht den Namen der Organisation in der Langform in die Konvertierung ein.", "F6", QKeySequence(Qt::Key_F6)},
        {"NoHiOrg1", "HiOrg1", "&keine HiOrg anzeigen", "Deaktiviert die Konvertierung des Ruf-/Organisationsnamens.",
         "Alt+F4", QKeySequence(Qt::ALT | Qt::Key_F4)},
        {"IndividuellePolizeirufnamen1", "Einstellungen1", "&Individuelle Polizeirufnamen",
         "Zeigt den individuellen Rufnamen der Polizei je nach Stadt/Kreis an.", "", {}},
        {"Ortsanzeigeunterdrcken1", "IndividuellePolizeirufnamen1", "Ortsanzeige bei Polizeirufnamen &unterdrücken",
         "Unterdrückt die Anzeige des Ortes augrund der eindeutigen Rufnamen der Polizei.", "", {}},
        {"OrtauchbeiPolanzeigen1", "IndividuellePolizeirufnamen1", "Ort auch bei Rufnamenzuordnung &anzeigen",
         "Zeigt Ort trotz eindeutigen Rufnamens an.", "", {}},
        {"NoPolNames", "IndividuellePolizeirufnamen1", "&Keine individuellen Polizeirufnamen",
         "Unterdrückt individuelle Rufnamen.", "", {}},
        {"Stadt1", "Einstellungen1", "&Ort anzeigen", "Bei der Konvertierung wird der Ort mitgespeichert.", "", {}},
        {"SonstFeuerwehr1", "Einstellungen1", "&Sonst.=Feuerwehr",
         "Den Code für sonstige Organisationen im Rettungsdienst der Feuerwehr zuordnen.", "", {}},
        {"OverwriteAlias1", "Einstellungen1", "Vorhandene Rufnamen überschreiben",
         "Überschreibt einen eventuell voreingestellten Fahrzeugnamen in der Codedatei.", "", {}},
        {"Zweistellig1", "Einstellungen1", "&Zweistellige Darstellung",
         "Ergänzt einstellige TeilCodes (z.B.\"1/83/1\") zu zweistelligen (\"01/83/01\").", "", {}},
        {"Tools1", "", "&Tools", "Hilfsprogramme...", "", {}},
        {"Converter1", "Tools1", "Einzel&converter", "Konvertiert per Hand eingegebene FMS-Codes.", "F10",
         QKeySequence(Qt::Key_F10)},
        {"Frequenzrechner1", "Tools1", "&Frequenzrechner",
         "Errechnet nach Eingabe des BOS-Kanals die zugehörigen Frequenzen.", "F11", QKeySequence(Qt::Key_F11)},
        {"Hilfe1", "", "&Hilfe", "Hinweise...", "", {}},
        {"HinweisezurBenutzungdiesesProgramms1", "Hilfe1", "&Info", "Hinweise zum Programm.", "", {}},
        {"Info1", "Hilfe1", "&Copyright", "Copyright-Hinweise...", "", {}},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        QAction* a = Action(item.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(Caption(a), QString::fromUtf8(item.caption));
        EXPECT_EQ(a->statusTip(), QString::fromUtf8(item.hint));
        EXPECT_EQ(KeyText(a), QString::fromUtf8(item.keyText));
        EXPECT_EQ(a->shortcut(), item.key);
        // The item stands in its parent's menu.
        const QList<QObject*> places = a->associatedObjects();
        bool placed = false;
        for (QObject* place : places) {
            if (std::string(item.parent).empty())
                placed = placed || qobject_cast<QMenuBar*>(place);
            else if (auto* menu = qobject_cast<QMenu*>(place))
                placed = placed || menu->menuAction() == Action(item.parent);
        }
        EXPECT_TRUE(placed);
    }
    // The menu bar holds the four menus in order.
    QStringList bar;
    for (QAction* a : Form1().menuBar()->actions())
        bar << a->objectName();
    EXPECT_EQ(bar, (QStringList{"Datei1", "Einstellungen1", "Tools1", "Hilfe1"}));
}

// The marks read in the order of this list.
const char* const kMarkNames[] = {"HiOrg1", "Rufname1", "OrgName1", "OrgKurz1", "OrgLang1", "NoHiOrg1",
                                  "IndividuellePolizeirufnamen1", "Ortsanzeigeunterdrcken1",
                                  "OrtauchbeiPolanzeigen1", "NoPolNames", "Stadt1", "SonstFeuerwehr1",
                                  "OverwriteAlias1", "Zweistellig1"};

struct OptionCase {
    const char* name;
    std::vector<const char*> clicks; // action names, or a key as "key:F4"
    std::string marks;               // one of '+' / '-' per entry of kMarkNames
    const char* hiOrgFileName;
    PoliceChoice police;
};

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
        if (text.rfind("key:", 0) == 0) {
            const QKeySequence key = QKeySequence::fromString(QString::fromStdString(text.substr(4)));
            ActivateMain();
            QTest::keySequence(&Form1(), key);
        } else {
            Action(click)->trigger();
        }
    }
    std::string marks;
    for (const char* name : kMarkNames) {
        QAction* a = Action(name);
        EXPECT_TRUE(a->isCheckable()) << name;
        marks += a->isChecked() ? '+' : '-';
    }
    EXPECT_EQ(marks, c.marks);
    EXPECT_EQ(Form1().HiOrgFileName(), c.hiOrgFileName);
    const ConversionOptions options = Form1().CurrentOptions();
    EXPECT_EQ(options.HiOrg1, Action("HiOrg1")->isChecked());
    EXPECT_EQ(options.HiOrgFileName, c.hiOrgFileName);
    EXPECT_EQ(options.police, c.police);
    EXPECT_EQ(options.ShowOrt, Action("Stadt1")->isChecked());
    EXPECT_EQ(Form1().ShowOrt(), Action("Stadt1")->isChecked());
    EXPECT_EQ(options.SonstFeuerwehr1, Action("SonstFeuerwehr1")->isChecked());
    EXPECT_EQ(options.OverwriteAlias1, Action("OverwriteAlias1")->isChecked());
    EXPECT_EQ(options.Zweistellig1, Action("Zweistellig1")->isChecked());
    EXPECT_TRUE(Form1().isVisible()); // Alt+F4 does not close the window
}

//                                   HiOrg  Ruf OrgN Kurz Lang NoHi | IPol Unt Anz NoPol | Stadt Sonst Over Zwei
INSTANTIATE_TEST_SUITE_P(
    Marks, OptionHandlerTest,
    ::testing::Values(
        OptionCase{"Start", {}, "++----++--++++", "rufname.fms", PoliceChoice::SuppressPlace},
        OptionCase{"OrgKurz", {"OrgKurz1"}, "+-++--++--++++", "hiorgk.fms", PoliceChoice::SuppressPlace},
        OptionCase{"OrgLang", {"OrgLang1"}, "+-+-+-++--++++", "hiorgl.fms", PoliceChoice::SuppressPlace},
        OptionCase{"OrgKurzThenLang", {"OrgKurz1", "OrgLang1"}, "+-+-+-++--++++", "hiorgl.fms",
                   PoliceChoice::SuppressPlace},
        OptionCase{"OrgKurzThenNoHiOrg", {"OrgKurz1", "NoHiOrg1"}, "-----+++--++++", "hiorgk.fms",
                   PoliceChoice::SuppressPlace},
        OptionCase{"NoHiOrgThenRufname", {"OrgLang1", "NoHiOrg1", "Rufname1"}, "++----++--++++", "rufname.fms",
                   PoliceChoice::SuppressPlace},
        OptionCase{"RufnameTwice", {"Rufname1", "Rufname1"}, "++----++--++++", "rufname.fms",
                   PoliceChoice::SuppressPlace},
        OptionCase{"NoHiOrgTwice", {"NoHiOrg1", "NoHiOrg1"}, "-----+++--++++", "rufname.fms",
                   PoliceChoice::SuppressPlace},
        OptionCase{"KeyF5", {"key:F5"}, "+-++--++--++++", "hiorgk.fms", PoliceChoice::SuppressPlace},
        OptionCase{"KeyF6", {"key:F6"}, "+-+-+-++--++++", "hiorgl.fms", PoliceChoice::SuppressPlace},
        OptionCase{"KeyF6ThenF4", {"key:F6", "key:F4"}, "++----++--++++", "rufname.fms", PoliceChoice::SuppressPlace},
        OptionCase{"KeyAltF4", {"key:F5", "key:Alt+F4"}, "-----+++--++++", "hiorgk.fms", PoliceChoice::SuppressPlace},
        OptionCase{"OrtAuchBeiPol", {"OrtauchbeiPolanzeigen1"}, "++----+-+-++++", "rufname.fms",
                   PoliceChoice::WithPlace},
        OptionCase{"NoPolNames", {"NoPolNames"}, "++-------+++++", "rufname.fms", PoliceChoice::NoPolNames},
        OptionCase{"NoPolNamesThenUnterdruecken", {"NoPolNames", "Ortsanzeigeunterdrcken1"}, "++----++--++++",
                   "rufname.fms", PoliceChoice::SuppressPlace},
        OptionCase{"NoPolNamesThenAnzeigen", {"NoPolNames", "OrtauchbeiPolanzeigen1"}, "++----+-+-++++",
                   "rufname.fms", PoliceChoice::WithPlace},
        OptionCase{"UnterdrueckenTwice", {"Ortsanzeigeunterdrcken1", "Ortsanzeigeunterdrcken1"}, "++----++--++++",
                   "rufname.fms", PoliceChoice::SuppressPlace},
        OptionCase{"Stadt", {"Stadt1"}, "++----++---+++", "rufname.fms", PoliceChoice::SuppressPlace},
        OptionCase{"StadtTwice", {"Stadt1", "Stadt1"}, "++----++--++++", "rufname.fms", PoliceChoice::SuppressPlace},
        OptionCase{"Toggles", {"SonstFeuerwehr1", "OverwriteAlias1", "Zweistellig1"}, "++----++--+---", "rufname.fms",
                   PoliceChoice::SuppressPlace},
        OptionCase{"TogglesTwice",
                   {"SonstFeuerwehr1", "OverwriteAlias1", "Zweistellig1", "Zweistellig1", "OverwriteAlias1",
                    "SonstFeuerwehr1"},
                   "++----++--++++", "rufname.fms", PoliceChoice::SuppressPlace}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

TEST_F(MenuTest, ClickingAnItemInTheOpenMenuRunsItsHandlerOnly)
{
    // A real click in the open submenu: the radio item does not tick itself
    // beyond what the handler does, and the toggle turns over exactly once.
    QMenu* settings = Form1().findChild<QMenu*>(QStringLiteral("Einstellungen1Menu"));
    ASSERT_NE(settings, nullptr);
    settings->popup(Form1().mapToGlobal(QPoint(60, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    QAction* stadt = Action("Stadt1");
    QTest::mouseClick(settings, Qt::LeftButton, Qt::NoModifier, settings->actionGeometry(stadt).center());
    QTest::qWait(20);
    EXPECT_FALSE(stadt->isChecked());
    EXPECT_FALSE(Form1().ShowOrt());
}

TEST_F(MenuTest, CtrlSBeforeAnOpenDoesNothing)
{
    KeyToMain(Qt::Key_S, Qt::ControlModifier);
    QTest::qWait(50);
    EXPECT_TRUE(driver_->seen.empty());
    EXPECT_EQ(StatusText(), QStringLiteral("Bereit..."));
}

TEST_F(MenuTest, CtrlQEndsTheProgramWithoutAsking)
{
    KeyToMain(Qt::Key_Q, Qt::ControlModifier);
    QTest::qWait(20);
    EXPECT_TRUE(program_->MainWindowClosed());
    EXPECT_FALSE(Form1().isVisible());
    EXPECT_TRUE(driver_->seen.empty());
}

TEST_F(MenuTest, StatusBarShowsTheHintOfTheItemOrListUnderThePointer)
{
    EXPECT_EQ(PanelText(), QStringLiteral("Version 2.0"));
    // The pointer over a place without hint leaves the start text.
    QTest::mouseMove(Child<QLabel>(Form1(), "Status"));
    QTest::qWait(20);
    EXPECT_EQ(PanelText(), QStringLiteral("Version 2.0"));

    // Highlighting menu items, then closing the menu.
    QMenu* datei = Form1().findChild<QMenu*>(QStringLiteral("Datei1Menu"));
    ASSERT_NE(datei, nullptr);
    datei->popup(Form1().mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(datei));
    datei->setActiveAction(Action("Oeffnen1"));
    EXPECT_EQ(PanelText(), QStringLiteral("Öffnet eine vorhandene Codedatei."));
    QTest::keyClick(datei, Qt::Key_Down); // passes over the disabled item
    EXPECT_EQ(PanelText(), QStringLiteral("Beendet das Programm."));
    datei->close();
    QTest::qWait(20);
    EXPECT_EQ(PanelText(), QString());

    // An item without hint empties the panel as well.
    QMenu* settings = Form1().findChild<QMenu*>(QStringLiteral("HiOrg1Menu"));
    ASSERT_NE(settings, nullptr);
    settings->popup(Form1().mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    settings->setActiveAction(Action("Rufname1"));
    EXPECT_EQ(PanelText(), QStringLiteral("Bezieht den Rufnamen der Organisation in die Konvertierung mit ein."));
    settings->setActiveAction(Action("OrgName1"));
    EXPECT_EQ(PanelText(), QString());
    settings->close();
    QTest::qWait(20);

    // The two lists, once shown.
    auto* memo1 = Child<QPlainTextEdit>(Form1(), "Memo1");
    auto* memo2 = Child<QPlainTextEdit>(Form1(), "Memo2");
    memo1->show();
    memo2->show();
    QTest::mouseMove(memo1->viewport(), QPoint(20, 20));
    QTest::qWait(20);
    EXPECT_EQ(PanelText(), QStringLiteral("Unkonvertierte FMS-Daten."));
    QTest::mouseMove(memo2->viewport(), QPoint(20, 20));
    QTest::qWait(20);
    EXPECT_EQ(PanelText(), QStringLiteral("Rufnamen (konvertiert)."));
    EXPECT_EQ(memo1->toolTip(), QStringLiteral("Unkonvertierte FMS-Daten."));
    EXPECT_EQ(memo2->toolTip(), QStringLiteral("Rufnamen (konvertiert)."));
    QTest::mouseMove(Child<QLabel>(Form1(), "Status"));
    QTest::qWait(20);
    EXPECT_EQ(PanelText(), QString());
}

} // namespace
} // namespace vorlux::test
