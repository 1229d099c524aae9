// The main window's menu: its items, their check marks and radio groups (the
// marks derived from the conversion options), and the handler each item runs.
#include "app/mainwindow.h"

#include "gui/guard.h"
#include "gui/menuitem.h"
#include "gui/recentfiles.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include <utility>

namespace vorlux::gui {

// Creates one item through AddMenuItem, named from the Latin-1 name; callers leave out key and
// keyText for items without a shortcut, and only items with a key are added to the window's own
// actions.
QAction* MainWindow::AddItem(QMenu* menu, const char* name, const QString& caption, const QString& hint,
                             const QKeySequence& key, const QString& keyText)
{
    QAction* action = AddMenuItem(menu, this, QString::fromLatin1(name), caption, hint, key, keyText);
    if (!key.isEmpty())
        addAction(action); // the window sees its keys also while no menu is open
    return action;
}

// Builds a submenu owned by this window, named name+"Menu", whose menu action is named
// name+"Action" and carries the hint as status tip. With no parent it goes on the menu bar;
// otherwise its action is added to the parent, so it opens as a nested menu.
QMenu* MainWindow::AddSubmenu(QMenu* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* sub = new QMenu(caption, this);
    sub->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
    QAction* action = sub->menuAction();
    action->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
    action->setStatusTip(hint);
    // Every submenu action starts checkable, since those under Einstellungen carry marks set by
    // UpdateMenuMarks; the four top-level menus undo this right after they are created.
    action->setCheckable(true);
    if (parent)
        parent->addAction(action);
    else
        menuBar()->addMenu(sub);
    return sub;
}

// Connects an item to a handler. Qt flips a checkable item's mark before triggered is emitted, so
// the marks are first derived again from options_, then the handler runs inside Guarded, and
// afterwards the marks are derived once more to show whatever the handler changed in the options.
void MainWindow::OnTriggered(QAction* action, void (MainWindow::*handler)())
{
    connect(action, &QAction::triggered, this, [this, handler] {
        UpdateMenuMarks(); // undo the mark Qt flipped on the click
        Guarded([this, handler] { (this->*handler)(); });
        UpdateMenuMarks();
    });
}

// Builds the menu bar in display order (Datei, Einstellungen, Tools, Hilfe), then sets the
// checkable flags and radio groups, shows the start marks and only last connects the handlers.
void MainWindow::BuildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mainMenu"));

    // Created without a parent menu, so it lands on the menu bar; the same holds for settings,
    // tools and help.
    QMenu* file = AddSubmenu(nullptr, "file", QStringLiteral("&Datei"), QStringLiteral("Dateimenü..."));
    // The top-level menu actions are kept in fields and made not checkable again, since a menu
    // title carries no mark.
    fileAction_ = file->menuAction();
    fileAction_->setCheckable(false);
    openAction_ = AddItem(file, "openAction", QStringLiteral("&Öffnen"), QStringLiteral("Öffnet eine vorhandene Codedatei."),
                          QKeySequence(Qt::CTRL | Qt::Key_O), QStringLiteral("Strg+O"));
    saveAsAction_ = AddItem(file, "saveAsAction", QStringLiteral("Speichern &unter..."),
                            QStringLiteral("Speichert die konvertierte Datei unter einem angegebenen Namen."),
                            QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Strg+S"));
    // Starts disabled; SaveThroughDialog returns false while it is off, so Strg+S then does
    // nothing, and NamesMadeWithOlderLists also reads this flag.
    saveAsAction_->setEnabled(false);
    // No key; OnExportBoswatch returns at once while this item is disabled.
    exportBoswatchAction_ =
        AddItem(file, "exportBoswatchAction", QStringLiteral("&Exportieren für BOSWatch..."),
                QStringLiteral("Speichert die Rufnamen als Beschreibungstabelle für BOSWatch (fms.csv)."));
    exportBoswatchAction_->setEnabled(false); // enabled together with the save command
    // Strg+R runs OnReconvert, which does nothing while this item is disabled.
    reconvertAction_ = AddItem(file, "reconvertAction", QStringLiteral("&Neu umsetzen"),
                               QStringLiteral("Setzt die Codes mit den aktuellen Referenzlisten und Einstellungen neu um; "
                                              "von Hand geänderte Rufnamen bleiben."),
                               QKeySequence(Qt::CTRL | Qt::Key_R), QStringLiteral("Strg+R"));
    reconvertAction_->setEnabled(false); // enabled together with the save command
    file->addSeparator()->setObjectName(QStringLiteral("recentFilesSeparator"));
    // Created after the first separator is added and before the second; choosing one of its
    // entries goes to OnOpenRecent, which asks about edited names before it opens the file.
    recentFiles_ = new RecentFiles(file, this);
    connect(recentFiles_, &RecentFiles::openRequested, this, &MainWindow::OnOpenRecent);
    file->addSeparator()->setObjectName(QStringLiteral("fileSeparator"));
    exitAction_ = AddItem(file, "exitAction", QStringLiteral("&Beenden"), QStringLiteral("Beendet das Programm."),
                          QKeySequence(Qt::CTRL | Qt::Key_Q), QStringLiteral("Strg+Q"));

    QMenu* settings = AddSubmenu(nullptr, "settings", QStringLiteral("&Einstellungen"),
                                 QStringLiteral("Programmeinstellungen"));
    settingsAction_ = settings->menuAction();
    settingsAction_->setCheckable(false);

    QMenu* organisation = AddSubmenu(settings, "showOrganisation", QStringLiteral("&Hilfsorganisation anzeigen"),
                                     QStringLiteral("Bei der Konvertierung wird der Rufname der zuständigen "
                                                    "Organisation mitgespeichert."));
    showOrganisationAction_ = organisation->menuAction();
    // Only the organisation choices have keys (F4, F5, F6 and Alt+F4); the police items and the
    // on/off settings are reached through the menu alone.
    callNameAction_ = AddItem(organisation, "callNameAction", QStringLiteral("4m-&Rufnamen anzeigen"),
                              QStringLiteral("Bezieht den Rufnamen der Organisation in die Konvertierung mit ein."),
                              QKeySequence(Qt::Key_F4), QStringLiteral("F4"));
    // A nested submenu whose own action is a radio item of the organisation group, next to
    // callNameAction_ and noOrganisationAction_; it is ticked while an organisation is shown from
    // a table other than the 4m call names.
    QMenu* organisationName =
        AddSubmenu(organisation, "organisationName", QStringLiteral("&Organisation anzeigen"), QString());
    organisationNameAction_ = organisationName->menuAction();
    organisationShortAction_ =
        AddItem(organisationName, "organisationShortAction", QStringLiteral("Ab&kürzung"),
                QStringLiteral("Bezieht den Namen der Organisation in der Kurzform in die Konvertierung ein."),
                QKeySequence(Qt::Key_F5), QStringLiteral("F5"));
    organisationLongAction_ =
        AddItem(organisationName, "organisationLongAction", QStringLiteral("&Langform"),
                QStringLiteral("Bezieht den Namen der Organisation in der Langform in die Konvertierung ein."),
                QKeySequence(Qt::Key_F6), QStringLiteral("F6"));
    organisation->addSeparator()->setObjectName(QStringLiteral("organisationSeparator"));
    noOrganisationAction_ = AddItem(organisation, "noOrganisationAction", QStringLiteral("&keine HiOrg anzeigen"),
                                    QStringLiteral("Deaktiviert die Konvertierung des Ruf-/Organisationsnamens."),
                                    QKeySequence(Qt::ALT | Qt::Key_F4), QStringLiteral("Alt+F4"));

    // Its submenu action carries the mark for whether individual police names are used at all; it
    // is neither in a radio group nor connected to a handler.
    QMenu* police = AddSubmenu(settings, "policeNames", QStringLiteral("&Individuelle Polizeirufnamen"),
                               QStringLiteral("Zeigt den individuellen Rufnamen der Polizei je nach Stadt/Kreis an."));
    policeNamesAction_ = police->menuAction();
    suppressPlaceForPoliceAction_ =
        AddItem(police, "suppressPlaceForPoliceAction", QStringLiteral("Ortsanzeige bei Polizeirufnamen &unterdrücken"),
                QStringLiteral("Unterdrückt die Anzeige des Ortes aufgrund der eindeutigen Rufnamen der Polizei."));
    placeWithPoliceAction_ = AddItem(police, "placeWithPoliceAction",
                                     QStringLiteral("Ort auch bei Rufnamenzuordnung &anzeigen"),
                                     QStringLiteral("Zeigt Ort trotz eindeutigen Rufnamens an."));
    police->addSeparator()->setObjectName(QStringLiteral("policeSeparator"));
    noPoliceNamesAction_ = AddItem(police, "noPoliceNamesAction", QStringLiteral("&Keine individuellen Polizeirufnamen"),
                                   QStringLiteral("Unterdrückt individuelle Rufnamen."));

    // This and the three items after it are plain on/off settings: made checkable below and ticked
    // from the matching boolean in options_.
    showPlaceAction_ = AddItem(settings, "showPlaceAction", QStringLiteral("&Ort anzeigen"),
                               QStringLiteral("Bei der Konvertierung wird der Ort mitgespeichert."));
    othersAsFireBrigadeAction_ =
        AddItem(settings, "othersAsFireBrigadeAction", QStringLiteral("&Sonst.=Feuerwehr"),
                QStringLiteral("Den Code für sonstige Organisationen im Rettungsdienst der Feuerwehr zuordnen."));
    overwriteExistingNamesAction_ =
        AddItem(settings, "overwriteExistingNamesAction", QStringLiteral("Vorhandene Rufnamen überschreiben"),
                QStringLiteral("Überschreibt einen eventuell voreingestellten Fahrzeugnamen in der Codedatei."));
    twoDigitNumbersAction_ = AddItem(settings, "twoDigitNumbersAction", QStringLiteral("&Zweistellige Darstellung"),
                                     QStringLiteral("Ergänzt einstellige TeilCodes (z.B.\"1/83/1\") zu zweistelligen "
                                                    "(\"01/83/01\")."));

    QMenu* tools = AddSubmenu(nullptr, "tools", QStringLiteral("&Tools"), QStringLiteral("Hilfsprogramme..."));
    toolsAction_ = tools->menuAction();
    toolsAction_->setCheckable(false);
    codeConverterAction_ = AddItem(tools, "codeConverterAction", QStringLiteral("Einzel&converter"),
                                   QStringLiteral("Konvertiert per Hand eingegebene FMS-Codes."),
                                   QKeySequence(Qt::Key_F10), QStringLiteral("F10"));
    frequencyCalculatorAction_ =
        AddItem(tools, "frequencyCalculatorAction", QStringLiteral("&Frequenzrechner"),
                QStringLiteral("Errechnet nach Eingabe des BOS-Kanals die zugehörigen Frequenzen."),
                QKeySequence(Qt::Key_F11), QStringLiteral("F11"));
    // F12 runs OnReferenceLists, the same lists window the damaged-lists hint in the status strip
    // points to.
    referenceListsAction_ = AddItem(tools, "referenceListsAction", QStringLiteral("&Referenzlisten..."),
                                    QStringLiteral("Zeigt, prüft und bearbeitet die Referenzlisten."),
                                    QKeySequence(Qt::Key_F12), QStringLiteral("F12"));

    QMenu* help = AddSubmenu(nullptr, "help", QStringLiteral("&Hilfe"), QStringLiteral("Hinweise..."));
    helpAction_ = help->menuAction();
    helpAction_->setCheckable(false);
    guideAction_ = AddItem(help, "guideAction", QStringLiteral("&Info"), QStringLiteral("Hinweise zum Programm."));
    aboutAction_ = AddItem(help, "aboutAction", QStringLiteral("&Copyright"), QStringLiteral("Copyright-Hinweise..."));

    // Check marks and radio groups; the radio items are drawn as such, one
    // exclusive group per radio group.
    for (QAction* a : {showOrganisationAction_, policeNamesAction_, showPlaceAction_, othersAsFireBrigadeAction_,
                       overwriteExistingNamesAction_, twoDigitNumbersAction_})
        a->setCheckable(true);
    // Three radio groups: the organisation kind (4m call name, organisation name, none), the
    // organisation name's form, and the police choice. Each group is parented to the window and
    // not kept in a field.
    for (const auto& members :
         {QList<QAction*>{callNameAction_, organisationNameAction_, noOrganisationAction_},
          QList<QAction*>{organisationShortAction_, organisationLongAction_},
          QList<QAction*>{suppressPlaceForPoliceAction_, placeWithPoliceAction_, noPoliceNamesAction_}}) {
        auto* group = new QActionGroup(this);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        for (QAction* a : members) {
            a->setCheckable(true);
            group->addAction(a);
        }
    }
    // The marks at program start.
    UpdateMenuMarks();

    // Twenty-one items get a handler; the submenu actions showOrganisationAction_,
    // organisationNameAction_ and policeNamesAction_ get none and only show marks.
    OnTriggered(openAction_, &MainWindow::OnOpen);
    OnTriggered(saveAsAction_, &MainWindow::OnSaveAs);
    OnTriggered(exportBoswatchAction_, &MainWindow::OnExportBoswatch);
    OnTriggered(reconvertAction_, &MainWindow::OnReconvert);
    OnTriggered(exitAction_, &MainWindow::OnExit);
    OnTriggered(callNameAction_, &MainWindow::OnCallName);
    OnTriggered(organisationShortAction_, &MainWindow::OnOrganisationShort);
    OnTriggered(organisationLongAction_, &MainWindow::OnOrganisationLong);
    OnTriggered(noOrganisationAction_, &MainWindow::OnNoOrganisation);
    OnTriggered(suppressPlaceForPoliceAction_, &MainWindow::OnSuppressPlaceForPolice);
    OnTriggered(placeWithPoliceAction_, &MainWindow::OnPlaceWithPolice);
    OnTriggered(noPoliceNamesAction_, &MainWindow::OnNoPoliceNames);
    OnTriggered(showPlaceAction_, &MainWindow::OnShowPlace);
    OnTriggered(othersAsFireBrigadeAction_, &MainWindow::OnOthersAsFireBrigade);
    OnTriggered(overwriteExistingNamesAction_, &MainWindow::OnOverwriteExistingNames);
    OnTriggered(twoDigitNumbersAction_, &MainWindow::OnTwoDigitNumbers);
    OnTriggered(codeConverterAction_, &MainWindow::OnCodeConverter);
    OnTriggered(frequencyCalculatorAction_, &MainWindow::OnFrequencyCalculator);
    OnTriggered(referenceListsAction_, &MainWindow::OnReferenceLists);
    OnTriggered(guideAction_, &MainWindow::OnGuide);
    OnTriggered(aboutAction_, &MainWindow::OnAbout);
}

// Derives every mark from options_ alone, in two passes. Example: with an organisation shown from
// OrgShortNames and police WithPlace, it ticks showOrganisation, organisationName,
// organisationShort, policeNames and placeWithPolice and clears the other radio items; with no
// organisation shown, both members of the short/long group stay unticked.
void MainWindow::UpdateMenuMarks()
{
    const ConversionOptions& o = options_;
    // True when the organisation comes from the 4m call name table; any other table counts as an
    // organisation name shown in a form.
    const bool callNames = o.organisationTable == ListKind::OrgCallNames;
    // The organisation submenu shows the table chosen while an organisation
    // is shown, the police submenu the police choice; "Individuelle
    // Polizeirufnamen" is ticked while individual names are used at all.
    const std::pair<QAction*, bool> marks[] = {
        {showOrganisationAction_, o.showOrganisation},
        {callNameAction_, o.showOrganisation && callNames},
        {organisationNameAction_, o.showOrganisation && !callNames},
        {organisationShortAction_, o.showOrganisation && o.organisationTable == ListKind::OrgShortNames},
        {organisationLongAction_, o.showOrganisation && o.organisationTable == ListKind::OrgLongNames},
        {noOrganisationAction_, !o.showOrganisation},
        {policeNamesAction_, o.police != PoliceChoice::NoPolNames},
        {suppressPlaceForPoliceAction_, o.police == PoliceChoice::SuppressPlace},
        {placeWithPoliceAction_, o.police == PoliceChoice::WithPlace},
        {noPoliceNamesAction_, o.police == PoliceChoice::NoPolNames},
        {showPlaceAction_, o.showPlace},
        {othersAsFireBrigadeAction_, o.othersAsFireBrigade},
        {overwriteExistingNamesAction_, o.overwriteExistingNames},
        {twoDigitNumbersAction_, o.twoDigitNumbers},
    };
    // Marks that go off first, so that an exclusive group never sees two on.
    for (const auto& [action, on] : marks)
        if (!on)
            action->setChecked(false);
    // Example: going from short to long form, short is cleared in the first pass and long ticked
    // in this one, so the group holds at most one tick at each step.
    for (const auto& [action, on] : marks)
        if (on)
            action->setChecked(true);
}

} // namespace vorlux::gui
