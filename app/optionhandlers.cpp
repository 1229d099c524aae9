// The settings menu's handlers, which set the check marks and the option
// values, and the tools and help menus' handlers, which show the tool windows.
#include "app/mainwindow.h"

#include "dialogs/aboutdialog.h"
#include "dialogs/codeconverterdialog.h"
#include "dialogs/frequencycalculatordialog.h"
#include "dialogs/guidedialog.h"

#include <QAction>

namespace vorlux::gui {

void MainWindow::OnCallName()
{
    SetMark(showOrganisationAction_, true);
    SetMark(callNameAction_, true);
    SetMark(organisationNameAction_, false);
    SetMark(organisationShortAction_, false);
    SetMark(organisationLongAction_, false);
    organisationTable_ = ListKind::OrgCallNames;
}

void MainWindow::OnOrganisationShort()
{
    SetMark(showOrganisationAction_, true);
    SetMark(organisationNameAction_, true);
    SetMark(organisationShortAction_, true);
    organisationTable_ = ListKind::OrgShortNames;
}

void MainWindow::OnOrganisationLong()
{
    SetMark(showOrganisationAction_, true);
    SetMark(organisationNameAction_, true);
    SetMark(organisationLongAction_, true);
    organisationTable_ = ListKind::OrgLongNames;
}

void MainWindow::OnNoOrganisation()
{
    SetMark(showOrganisationAction_, false);
    SetMark(organisationShortAction_, false);
    SetMark(organisationLongAction_, false);
    SetMark(noOrganisationAction_, true);
}

void MainWindow::OnSuppressPlaceForPolice()
{
    SetMark(policeNamesAction_, true);
    SetMark(suppressPlaceForPoliceAction_, true);
}

void MainWindow::OnPlaceWithPolice()
{
    SetMark(policeNamesAction_, true);
    SetMark(placeWithPoliceAction_, true);
}

void MainWindow::OnNoPoliceNames()
{
    SetMark(policeNamesAction_, false);
    SetMark(noPoliceNamesAction_, true);
}

void MainWindow::OnShowPlace()
{
    SetMark(showPlaceAction_, !Mark(showPlaceAction_));
    showPlace_ = Mark(showPlaceAction_);
}

void MainWindow::OnOthersAsFireBrigade()
{
    SetMark(othersAsFireBrigadeAction_, !Mark(othersAsFireBrigadeAction_));
}

void MainWindow::OnOverwriteExistingNames()
{
    SetMark(overwriteExistingNamesAction_, !Mark(overwriteExistingNamesAction_));
}

void MainWindow::OnTwoDigitNumbers()
{
    SetMark(twoDigitNumbersAction_, !Mark(twoDigitNumbersAction_));
}

void MainWindow::OnCodeConverter()
{
    if (codeConverter_)
        codeConverter_->exec();
}

void MainWindow::OnFrequencyCalculator()
{
    if (frequencyCalculator_)
        frequencyCalculator_->exec();
}

void MainWindow::OnGuide()
{
    if (guide_)
        guide_->exec();
}

void MainWindow::OnAbout()
{
    if (about_)
        about_->exec();
}

} // namespace vorlux::gui
