// The settings menu's handlers, which change the conversion options (the
// check marks follow them), and the tools and help menus' handlers, which
// show the tool windows.
#include "app/mainwindow.h"

#include "dialogs/aboutdialog.h"
#include "dialogs/codeconverterdialog.h"
#include "dialogs/frequencycalculatordialog.h"
#include "dialogs/guidedialog.h"

#include <QAction>

namespace vorlux::gui {

void MainWindow::OnCallName()
{
    options_.showOrganisation = true;
    options_.organisationTable = ListKind::OrgCallNames;
}

void MainWindow::OnOrganisationShort()
{
    options_.showOrganisation = true;
    options_.organisationTable = ListKind::OrgShortNames;
}

void MainWindow::OnOrganisationLong()
{
    options_.showOrganisation = true;
    options_.organisationTable = ListKind::OrgLongNames;
}

void MainWindow::OnNoOrganisation()
{
    // The table chosen last stays for when an organisation is shown again.
    options_.showOrganisation = false;
}

void MainWindow::OnSuppressPlaceForPolice()
{
    options_.police = PoliceChoice::SuppressPlace;
}

void MainWindow::OnPlaceWithPolice()
{
    options_.police = PoliceChoice::WithPlace;
}

void MainWindow::OnNoPoliceNames()
{
    options_.police = PoliceChoice::NoPolNames;
}

void MainWindow::OnShowPlace()
{
    options_.showPlace = !options_.showPlace;
}

void MainWindow::OnOthersAsFireBrigade()
{
    options_.othersAsFireBrigade = !options_.othersAsFireBrigade;
}

void MainWindow::OnOverwriteExistingNames()
{
    options_.overwriteExistingNames = !options_.overwriteExistingNames;
}

void MainWindow::OnTwoDigitNumbers()
{
    options_.twoDigitNumbers = !options_.twoDigitNumbers;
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
        guide_->Open();
}

void MainWindow::OnAbout()
{
    if (about_)
        about_->exec();
}

} // namespace vorlux::gui
