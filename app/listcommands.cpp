// What the main window does about the reference lists: at start, one question
// naming every damaged list ("Reparieren" / "Später"); a hint in the status
// strip while a list is damaged; and the lists window (Tools > Referenzlisten,
// F12).
#include "app/mainwindow.h"

#include "dialogs/referencelistsdialog.h"
#include "gui/hints.h"
#include "gui/messagebox.h"
#include "refdata/listcheck.h"
#include "refdata/listrepair.h"

#include <QLabel>

namespace vorlux::gui {

namespace {

// "orte.fms: UTF-8 statt Codepage 1252", one line per damaged list.
QStringList DamagedListLines(const std::vector<DamagedList>& damaged)
{
    QStringList lines;
    for (const DamagedList& d : damaged)
        lines << QString::fromStdString(DamagedListText(d));
    return lines;
}

} // namespace

void MainWindow::WarnAboutDamagedLists()
{
    const auto damaged = DamagedLists(CheckLists(dataDir_));
    ShowListHint(damaged);
    if (damaged.empty())
        return;
    const QString text =
        QStringLiteral("Diese Referenzlisten sind beschädigt; Rufnamen daraus sind falsch:\n\n")
        + DamagedListLines(damaged).join(QLatin1Char('\n'))
        + QStringLiteral("\n\n\u201eReparieren\u201c wandelt Kodierung und Zeilenenden um; die alten Dateien bleiben als "
                         ".bak daneben. Was sich so nicht reparieren lässt, zeigt Tools > Referenzlisten (F12).");
    if (AskRepairLater(text) == Answer::Repair)
        RepairDamagedLists();
}

void MainWindow::RepairDamagedLists()
{
    const auto outcomes = RepairLists(dataDir_);
    UpdateListHint();
    QStringList report;
    for (const std::string& line : RepairReport(outcomes))
        report << QString::fromStdString(line);
    if (!RepairLeftListsSound(outcomes))
        report << QStringLiteral("Den Rest bearbeiten Sie unter Tools > Referenzlisten (F12).");
    gui::ShowMessage(report.isEmpty() ? QStringLiteral("Nichts zu reparieren.") : report.join(QStringLiteral("\n\n")));
}

void MainWindow::UpdateListHint()
{
    ShowListHint(DamagedLists(CheckLists(dataDir_)));
}

void MainWindow::ShowListHint(const std::vector<DamagedList>& damaged)
{
    if (!listHint_) {
        listHint_ = new QLabel(QStringLiteral("Referenzlisten beschädigt (F12)"), status_->parentWidget());
        listHint_->setObjectName(QStringLiteral("listHint"));
        listHint_->setTextFormat(Qt::PlainText);
        QPalette pal = listHint_->palette();
        pal.setColor(QPalette::WindowText, QColor(0xc0, 0x00, 0x00));
        listHint_->setPalette(pal);
        listHint_->adjustSize();
        // At the right end of the status strip; the status text keeps the rest.
        listHint_->move(statusFrame_->width() - listHint_->width() - 8, status_->y());
    }
    const bool show = !damaged.empty();
    const QString details = DamagedListLines(damaged).join(QStringLiteral("; "));
    listHint_->setToolTip(details);
    listHint_->setProperty(kHintProperty, details);
    listHint_->setVisible(show);
    status_->resize((show ? listHint_->x() - 8 : statusFrame_->width() - 5) - status_->x(), status_->height());
}

void MainWindow::OnReferenceLists()
{
    ReferenceListsDialog dialog(dataDir_, [this] { return CurrentOptions(); }, this);
    dialog.exec();
    UpdateListHint();
}

} // namespace vorlux::gui
