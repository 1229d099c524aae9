// The file menu: the open, the save and the export of the BOSWatch table
// through their dialogs, and the exit.
#include "app/mainwindow.h"

#include "codefile/boswatch.h"
#include "codefile/merge.h"
#include "gui/filedialog.h"
#include "gui/guard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vorlux::gui {

void MainWindow::OpenCodeFile(const QString& path)
{
    // An open that refilled the lists, also one that then failed, shows the
    // names as converted: nothing is edited any more.
    struct RefillCheck {
        MainWindow& window;
        ~RefillCheck()
        {
            if (window.session_->LastOpen().foundHeader)
                window.namesEdited_ = false;
        }
    } check{*this};
    session_->Open(PathBytes(path), CurrentOptions());
}

bool MainWindow::SaveCodeFile(const QString& target)
{
    if (!session_->SaveConverted(PathBytes(target), CurrentOptions()))
        return false;
    namesEdited_ = false;
    return true;
}

void MainWindow::ExportBoswatchTable(const QString& target)
{
    const std::string path = PathBytes(target);
    // The table would replace the code file itself.
    if (NamesSameFile(path, SourceFileName())) {
        ShowSameNameRefusal(Display());
        return;
    }
    // The export's own texts replace whatever an earlier save left there.
    Display().SetStatus("Exportiere für BOSWatch: " + FileNameOf(path));
    try {
        // The lists as they stand, hand edits in the right list included.
        const BoswatchTable table = MakeBoswatchTable(Display().LeftList(), Display().RightList());
        WriteBoswatchTable(path, table);
        Display().SetStatus(BoswatchStatusText(table, path));
    } catch (...) {
        Display().SetStatus("Export für BOSWatch fehlgeschlagen.");
        throw;
    }
}

bool MainWindow::MayDropEditedNames(const QString& question)
{
    if (!namesEdited_)
        return true;
    switch (AskSaveDiscardCancel(question)) {
    case Answer::Save:
        return SaveThroughDialog();
    case Answer::Discard:
        return true;
    default:
        return false;
    }
}

bool MainWindow::MayPairUnevenLists(const QString& question)
{
    size_t codes = 0;
    size_t names = 0;
    Display().LeftList().ForEachLine([&](std::string_view) { ++codes; });
    Display().RightList().ForEachLine([&](std::string_view) { ++names; });
    if (codes == names)
        return true;
    const QString text = QStringLiteral("Die Rufnamen-Liste hat %1 %2, die Code-Liste %3.\n"
                                        "Die Namen werden Zeile für Zeile den Codes zugeordnet. %4")
                             .arg(names)
                             .arg(names == 1 ? QStringLiteral("Zeile") : QStringLiteral("Zeilen"))
                             .arg(codes)
                             .arg(question);
    return AskYesNo(text) == Answer::Yes;
}

bool MainWindow::SaveThroughDialog()
{
    if (!saveAsAction_->isEnabled())
        return false;
    if (!MayPairUnevenLists(QStringLiteral("Trotzdem speichern?")))
        return false;
    const QString target = RunFileDialog(true);
    return !target.isEmpty() && SaveCodeFile(target);
}

QString MainWindow::RunFileDialog(bool save)
{
    // A fresh dialog each time (nothing of an earlier showing, such as a
    // completion list, can outlive it), handed the type and the path chosen
    // in it last.
    FileDialog dialog(this, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen,
                      save ? QStringLiteral("&Speichern") : QStringLiteral("Ö&ffnen"));
    QString& lastFilter = save ? saveFilter_ : openFilter_;
    QString& lastPath = save ? savePath_ : openPath_;
    dialog.setObjectName(save ? QStringLiteral("saveDialog") : QStringLiteral("openDialog"));
    if (save) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters({QStringLiteral("Vorlux Codedatei (*.bos)"), QStringLiteral("Textdatei (*.txt)")});
        dialog.setWindowTitle(QStringLiteral("Speichern unter"));
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters({QStringLiteral("Vorlux Codedatei (*.bos)")});
        dialog.setWindowTitle(QStringLiteral("Öffnen"));
        // The initial folder: the user's home folder (the drive root on Windows).
        dialog.setDirectory(QDir::homePath());
    }
    if (save && lastPath.isEmpty() && !openPath_.isEmpty()) {
        // The first save starts in the folder of the file opened last, as a
        // dialog without a folder of its own starts where the last one ended
        // (also when the open was given a typed full path).
        dialog.setDirectory(QFileInfo(openPath_).absolutePath());
    }
    if (!lastFilter.isEmpty())
        dialog.selectNameFilter(lastFilter);
    if (!lastPath.isEmpty())
        dialog.selectFile(lastPath);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return QString();
    lastFilter = dialog.selectedNameFilter();
    lastPath = QDir::toNativeSeparators(files.front());
    return lastPath;
}

QString MainWindow::RunExportDialog()
{
    FileDialog dialog(this, QFileDialog::AcceptSave, QStringLiteral("&Speichern"));
    dialog.setObjectName(QStringLiteral("exportBoswatchDialog"));
    dialog.setWindowTitle(QStringLiteral("Exportieren für BOSWatch"));
    // An existing table is replaced without a question, as the save replaces its target.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("BOSWatch-Tabelle (*.csv)")});
    // BOSWatch reads csv/fms.csv: that name, in the folder of the last export
    // or else in the folder of the opened code file.
    const QString codeFile = PathFromBytes(SourceFileName());
    const QString folder = !exportFolder_.isEmpty() ? exportFolder_ : QFileInfo(codeFile).absolutePath();
    dialog.setDirectory(folder);
    dialog.selectFile(QDir(folder).filePath(QStringLiteral("fms.csv")));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return QString();
    exportFolder_ = QFileInfo(files.front()).absolutePath();
    return QDir::toNativeSeparators(files.front());
}

void MainWindow::OnOpen()
{
    if (!MayDropEditedNames(QStringLiteral("Die Rufnamen wurden geändert. Vor dem Öffnen einer anderen Datei speichern?")))
        return;
    const QString path = RunFileDialog(false);
    if (!path.isEmpty())
        OpenCodeFile(path);
}

void MainWindow::OnSaveAs()
{
    SaveThroughDialog();
}

void MainWindow::OnExportBoswatch()
{
    if (!exportBoswatchAction_->isEnabled())
        return;
    if (!MayPairUnevenLists(QStringLiteral("Trotzdem exportieren?")))
        return;
    const QString target = RunExportDialog();
    if (!target.isEmpty())
        ExportBoswatchTable(target);
}

void MainWindow::OnExit()
{
    close();
}

} // namespace vorlux::gui
