// What the main window does about the reference lists: at start, one question
// naming every damaged list (and a missing pol.fms); a hint in the status
// strip while a list is damaged; the lists window (Tools > Referenzlisten,
// F12); and the call names of the open file once the lists changed: a hint
// that they were made with older lists, and "Neu umsetzen" (Datei, Strg+R),
// which gives every code not edited by hand its new name in one undo step.
#include "app/mainwindow.h"

#include "dialogs/referencelistsdialog.h"
#include "gui/guard.h"
#include "gui/hints.h"
#include "gui/messagebox.h"
#include "refdata/listcheck.h"
#include "refdata/listrepair.h"
#include "refdata/listsource.h"

#include <QAction>

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace vorlux::gui {

namespace {

// "orte.fms: UTF-8 statt Codepage 1252", one line per damaged list; a missing
// pol.fms as what it does.
QStringList DamagedListLines(const std::vector<DamagedList>& damaged, const std::string& dataDir)
{
    QStringList lines;
    for (const DamagedList& d : damaged) {
        if (d.list == ListKind::Police && !ReadListFile(dataDir + InfoOf(d.list).fileName).exists)
            lines << QStringLiteral("pol.fms fehlt: Polizeicodes brechen mit „Datei nicht gefunden“ ab, solange individuelle "
                                    "Polizeirufnamen eingestellt sind");
        else
            lines << QString::fromStdString(DamagedListText(d));
    }
    return lines;
}

} // namespace

void MainWindow::WarnAboutDamagedLists()
{
    const auto damaged = DamagedLists(CheckLists(dataDir_));
    ShowListHint(damaged);
    if (damaged.empty())
        return;
    bool repairable = false;
    for (const ListRepairOutcome& o : RepairLists(dataDir_, false))
        repairable = repairable || (o.repair.changed && o.repair.refusal.empty());
    QString text = QStringLiteral("Diese Referenzlisten sind beschädigt; Rufnamen daraus sind falsch:\n\n")
                   + DamagedListLines(damaged, dataDir_).join(QLatin1Char('\n')) + QStringLiteral("\n\n");
    if (repairable) {
        text += QStringLiteral("„Reparieren“ wandelt Kodierung und Zeilenenden um; die alten Dateien bleiben als Sicherung "
                               "(NAME.JJJJMMTT-HHMM.bak) daneben. Was sich so nicht reparieren lässt, bearbeiten Sie unter "
                               "Tools > Referenzlisten (F12).");
        if (AskRepairLater(text) == Answer::Repair)
            RepairDamagedLists();
        return;
    }
    text += ListsWindowAdvice();
    if (AskProceedOrCancel(text, QStringLiteral("&Referenzlisten öffnen")) == Answer::Proceed)
        OnReferenceLists();
}

void MainWindow::RepairDamagedLists()
{
    const auto outcomes = RepairLists(dataDir_);
    UpdateListHint();
    QStringList report;
    for (const std::string& line : RepairReport(outcomes, false, AdviceFor::Window))
        report << QString::fromStdString(line);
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
    }
    const QString details = DamagedListLines(damaged, dataDir_).join(QStringLiteral("; "));
    listHint_->setToolTip(details);
    listHint_->setProperty(kHintProperty, details);
    listHint_->setVisible(!damaged.empty());
    ShowNamesHint(NamesMadeWithOlderLists());
}

void MainWindow::ShowNamesHint(bool show)
{
    if (show && !namesHint_) {
        namesHint_ = new QLabel(QStringLiteral("Ältere Listen: Neu umsetzen (Strg+R)"), status_->parentWidget());
        namesHint_->setObjectName(QStringLiteral("namesHint"));
        namesHint_->setTextFormat(Qt::PlainText);
        QPalette pal = namesHint_->palette();
        pal.setColor(QPalette::WindowText, QColor(0x00, 0x40, 0xa0));
        namesHint_->setPalette(pal);
        const QString tip = QStringLiteral("Die Referenzlisten wurden geändert, seit die Rufnamen umgesetzt wurden. "
                                           "Datei > Neu umsetzen (Strg+R) gibt den Codes die neuen Namen; von Hand "
                                           "geänderte Rufnamen bleiben.");
        namesHint_->setToolTip(tip);
        namesHint_->setProperty(kHintProperty, tip);
        namesHint_->adjustSize();
    }
    if (namesHint_)
        namesHint_->setVisible(show);
    // At the right end of the status strip; the status text keeps the rest.
    int right = statusFrame_->width() - 8;
    for (QLabel* hint : {listHint_, namesHint_}) {
        if (!hint || !hint->isVisibleTo(this))
            continue;
        hint->move(right - hint->width(), status_->y());
        right = hint->x() - 12;
    }
    status_->resize(right + 4 - status_->x(), status_->height());
}

void MainWindow::OnReferenceLists()
{
    ReferenceListsDialog dialog(dataDir_, [this] { return CurrentOptions(); }, this);
    listsDialog_ = &dialog;
    bool written = false;
    connect(&dialog, &ReferenceListsDialog::listsWritten, this, [&written] { written = true; });
    dialog.exec();
    listsDialog_ = nullptr;
    UpdateListHint();
    if (written && NamesMadeWithOlderLists()
        && AskProceedOrCancel(QStringLiteral("Die Rufnamen der geöffneten Datei wurden mit den vorigen Referenzlisten "
                                             "umgesetzt. Jetzt neu umsetzen? Von Hand geänderte Rufnamen bleiben, wie sie "
                                             "sind; Strg+Z in der Liste nimmt es zurück."),
                              QStringLiteral("&Neu umsetzen"))
               == Answer::Proceed)
        Reconvert();
}

bool MainWindow::MayCloseListsWindow()
{
    // The lists window asks about its own unsaved changes before the program ends.
    return !listsDialog_ || !listsDialog_->isVisible() || listsDialog_->close();
}

void MainWindow::NoteListsOfNames()
{
    namesLists_ = ReadListFolder(dataDir_);
    ShowNamesHint(false);
}

bool MainWindow::NamesMadeWithOlderLists() const
{
    return saveAsAction_->isEnabled() && !(ReadListFolder(dataDir_) == namesLists_);
}

bool MainWindow::HandEdited(size_t line, const std::string& name) const
{
    const auto given = [&](const std::vector<std::string>& names) { return line < names.size() && names[line] == name; };
    return !given(convertedNames_) && std::none_of(earlierNames_.begin(), earlierNames_.end(), given);
}

void MainWindow::OnReconvert()
{
    if (reconvertAction_->isEnabled())
        Reconvert();
}

void MainWindow::Reconvert()
{
    std::vector<std::string> codes;
    Display().LeftList().ForEachLine([&](std::string_view line) { codes.emplace_back(line); });
    const std::vector<std::string> names = CallNameLines();
    if (codes.size() < 2 || names.empty())
        return;
    // Every code first: a code that fails leaves the names as they were.
    const ConversionOptions options = CurrentOptions();
    const FolderListSource lists(dataDir_);
    std::vector<std::string> fresh = {names.front()};
    for (size_t i = 1; i < codes.size(); ++i) {
        try {
            fresh.push_back(vorlux::ConvertFmsCode(codes[i], options, lists));
        } catch (const Error& e) {
            status_->setText(QStringLiteral("Neu umsetzen bei %1 abgebrochen.").arg(ListTextFromCp1252(codes[i])));
            TellError(e, codes[i]);
            return;
        }
    }

    std::vector<std::string> result = names;
    size_t changed = 0;
    size_t kept = 0;
    for (size_t i = 1; i < result.size() && i < fresh.size(); ++i) {
        if (HandEdited(i, result[i])) {
            ++kept;
        } else if (result[i] != fresh[i]) {
            result[i] = fresh[i];
            ++changed;
        }
    }
    if (changed > 0) {
        // One step of the list's undo; the list stays where it was scrolled.
        QStringList lines;
        for (const std::string& line : result)
            lines << ListTextFromCp1252(line);
        const int scrolled = callNameList_->verticalScrollBar()->value();
        QTextCursor cursor(callNameList_->document());
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        cursor.insertText(lines.join(QLatin1Char('\n')));
        cursor.endEditBlock();
        callNameList_->verticalScrollBar()->setValue(scrolled);
    }
    // The names given so far stay known as given, so that an undo of this
    // step brings back names that are no hand edits.
    for (size_t i = fresh.size(); i < convertedNames_.size(); ++i)
        fresh.push_back(convertedNames_[i]);
    earlierNames_.push_back(std::move(convertedNames_));
    convertedNames_ = std::move(fresh);
    NoteListsOfNames();
    QString status = changed == 1 ? QStringLiteral("1 Rufname neu umgesetzt") : QStringLiteral("%1 Rufnamen neu umgesetzt").arg(changed);
    if (kept > 0)
        status += kept == 1 ? QStringLiteral(", 1 von Hand geänderter behalten")
                            : QStringLiteral(", %1 von Hand geänderte behalten").arg(kept);
    status_->setText(status + QStringLiteral("."));
}

} // namespace vorlux::gui
