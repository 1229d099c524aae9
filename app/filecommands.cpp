// The file menu: the open, the save and the export of the BOSWatch table
// through their dialogs, and the exit.
#include "app/mainwindow.h"

#include "codefile/boswatch.h"
#include "codefile/merge.h"
#include "codefile/recordline.h"
#include "common/cp1252.h"
#include "common/error.h"
#include "common/textfile.h"
#include "gui/filedialog.h"
#include "gui/guard.h"
#include "gui/messagebox.h"
#include "gui/recentfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>

namespace vorlux::gui {

void MainWindow::OpenCodeFile(const QString& path)
{
    try {
        OpenCodeFileOrThrow(path);
    } catch (const Error& e) {
        TellError(e, session_->LastOpen().failedCode);
    }
}

void MainWindow::TellError(const Error& error, std::string_view cp1252Code)
{
    const QString text = ErrorBoxTextOf(error, cp1252Code);
    if (!ConcernsReferenceList(error)) {
        ShowErrorBoxText(text);
        return;
    }
    if (AskProceedOrCancel(text + QStringLiteral("\n\n") + ListsWindowAdvice(), QStringLiteral("&Referenzlisten öffnen"))
        == Answer::Proceed)
        OnReferenceLists();
}

void MainWindow::OpenCodeFileOrThrow(const QString& path)
{
    // An open that refilled the lists, also one that then failed, shows the
    // names as converted: the names hand edits are told from. The file is a
    // code file: it goes to the top of the files used last.
    struct RefillCheck {
        MainWindow& window;
        const QString& path;
        ~RefillCheck()
        {
            if (!window.session_->LastOpen().foundHeader)
                return;
            window.convertedNames_ = window.CallNameLines();
            window.earlierNames_.clear();
            window.NoteListsOfNames();
            window.recentFiles_->Add(path);
        }
    } check{*this, path};
    // The dialogs go on from this file, also when it came from the command
    // line (a double-click in the file manager) rather than from the dialog.
    openPath_ = QDir::toNativeSeparators(path);
    session_->Open(PathBytes(path), CurrentOptions());
}

bool MainWindow::SaveCodeFile(const QString& target)
{
    if (!session_->SaveConverted(PathBytes(target), CurrentOptions()))
        return false;
    // Saved: nothing is left to lose until the next edit, or an undo.
    callNameList_->document()->setModified(false);
    return true;
}

std::vector<std::string> MainWindow::CallNameLines()
{
    std::vector<std::string> lines;
    Display().RightList().ForEachLine([&](std::string_view line) { lines.emplace_back(line); });
    return lines;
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
        // The lists as they stand, hand edits in the right list included;
        // the table is UTF-8 and keeps characters the code page lacks.
        std::vector<std::string> codes;
        Display().LeftList().ForEachLine([&](std::string_view line) { codes.emplace_back(line); });
        const BoswatchTable table = MakeBoswatchTableFromUtf8Names(codes, ListLinesAsUtf8(*callNameList_));
        WriteBoswatchTable(path, table);
        Display().SetStatus(BoswatchStatusText(table, path));
    } catch (...) {
        Display().SetStatus("Export für BOSWatch fehlgeschlagen.");
        throw;
    }
}

bool MainWindow::MayDropEditedNames(const QString& question)
{
    if (!NamesEdited())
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
    // Names and codes, as the status counts them: each list's first line is
    // the header line.
    size_t codes = 0;
    size_t names = 0;
    Display().LeftList().ForEachLine([&](std::string_view) { ++codes; });
    Display().RightList().ForEachLine([&](std::string_view) { ++names; });
    codes = codes > 0 ? codes - 1 : 0;
    names = names > 0 ? names - 1 : 0;
    if (codes == names)
        return true;
    const QString text = QStringLiteral("Die Rufnamen-Liste hat %1 Namen, die Code-Liste %2 %3.\n"
                                        "Die Namen werden Zeile für Zeile den Codes zugeordnet. %4")
                             .arg(names)
                             .arg(codes)
                             .arg(codes == 1 ? QStringLiteral("Code") : QStringLiteral("Codes"))
                             .arg(question);
    return AskYesNo(text) == Answer::Yes;
}

namespace {

// Where the first open starts: the user's home folder; on Windows the
// "Dokumente" folder in it, where users keep their files (the home folder
// itself shows AppData, Kontakte and the like).
QString FirstOpenFolder()
{
#ifdef _WIN32
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
#endif
    return QDir::homePath();
}

// „ł“, „ł“ und „→“, „a“, „b“ und „c“.
QString QuotedList(const QStringList& items)
{
    QStringList quoted;
    for (const QString& item : items)
        quoted << QStringLiteral("„%1“").arg(item);
    const QString last = quoted.takeLast();
    return quoted.isEmpty() ? last : quoted.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
}

} // namespace

bool MainWindow::MaySaveCharactersAsQuestionMarks()
{
    // The lines named in the question; the rest are counted.
    constexpr int kNamedLines = 3;
    QStringList named;
    int lines = 0;
    // The first line stands for the header line, which the save does not write.
    const QTextDocument* doc = callNameList_->document();
    for (QTextBlock block = doc->begin().next(); block.isValid(); block = block.next()) {
        const QStringList characters = CharactersOutsideCp1252(block.text());
        if (characters.isEmpty() || ++lines > kNamedLines)
            continue;
        named << QStringLiteral("Zeile %1: %2 gibt es in der Codedatei nicht und %3 als „?“ gespeichert.")
                     .arg(block.blockNumber() + 1)
                     .arg(QuotedList(characters))
                     .arg(characters.size() == 1 ? QStringLiteral("wird") : QStringLiteral("werden"));
    }
    if (lines == 0)
        return true;
    QString text = named.join(QLatin1Char('\n'));
    if (lines > kNamedLines)
        text += QStringLiteral("\n… und %1 weitere %2.")
                    .arg(lines - kNamedLines)
                    .arg(lines - kNamedLines == 1 ? QStringLiteral("Zeile") : QStringLiteral("Zeilen"));
    text += lines == 1 ? QStringLiteral(" Trotzdem speichern?") : QStringLiteral("\nTrotzdem speichern?");
    return AskYesNo(text) == Answer::Yes;
}

bool MainWindow::MayKeepExistingNamesOverEdits()
{
    if (options_.overwriteExistingNames)
        return true;
    const std::vector<std::string> names = CallNameLines();
    if (names.size() < 2)
        return true;
    // The record lines the names go to, as the save pairs them, read afresh.
    std::vector<std::string> records;
    try {
        TextFileReader source(PathFromText(SourceFileName()));
        records = SectionRecordLines(source, session_->ShownSection(), names.size() - 1);
    } catch (const Error&) {
        return true; // the save itself tells what is wrong with the file
    }
    size_t lost = 0;
    size_t first = 0;
    for (size_t i = 1; i < names.size() && i <= records.size(); ++i) {
        if (!HandEdited(i, names[i]) || !RecordHasName(records[i - 1]))
            continue;
        if (lost++ == 0)
            first = i;
    }
    if (lost == 0)
        return true;
    const std::string& record = records[first - 1];
    const QString example = QStringLiteral("%1: „%2“ (bleibt „%3“)")
                                .arg(ListTextFromCp1252(RecordCode(record)))
                                .arg(ListTextFromCp1252(names[first]))
                                .arg(ListTextFromCp1252(RecordName(record)));
    const QString text =
        lost == 1
            ? QStringLiteral("1 von Hand geänderter Rufname wird nicht gespeichert, weil seine Zeile in der "
                             "Codedatei schon einen Namen hat und „Vorhandene Rufnamen überschreiben“ aus ist:\n%1")
                  .arg(example)
            : QStringLiteral("%1 von Hand geänderte Rufnamen werden nicht gespeichert, weil ihre Zeilen in der "
                             "Codedatei schon einen Namen haben und „Vorhandene Rufnamen überschreiben“ aus ist. "
                             "Der erste:\n%2")
                  .arg(lost)
                  .arg(example);
    return AskProceedOrCancel(text, QStringLiteral("&Trotzdem speichern")) == Answer::Proceed;
}

bool MainWindow::SaveThroughDialog()
{
    if (!saveAsAction_->isEnabled())
        return false;
    if (!MayPairUnevenLists(QStringLiteral("Trotzdem speichern?")) || !MaySaveCharactersAsQuestionMarks()
        || !MayKeepExistingNamesOverEdits())
        return false;
    const QString target = RunFileDialog(true);
    return !target.isEmpty() && SaveCodeFile(target);
}

bool MainWindow::MayReplaceFile(const QString& path)
{
    // The opened code file is refused as a target further on, not replaced.
    if (!QFileInfo::exists(path) || NamesSameFile(PathBytes(path), SourceFileName()))
        return true;
    return AskYesNo(QStringLiteral("„%1“ ist bereits vorhanden. Ersetzen?").arg(QFileInfo(path).fileName()))
           == Answer::Yes;
}

QString MainWindow::RunTargetDialog(QFileDialog& dialog)
{
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty())
            return QString();
        const QString path = QDir::toNativeSeparators(files.front());
        if (MayReplaceFile(path))
            return path;
        // Back to the dialog, at the name the user chose and in the same
        // place (shown again by itself, it would stand a title bar lower).
        const QFileInfo chosen(files.front());
        dialog.setDirectory(chosen.absolutePath());
        dialog.selectFile(chosen.fileName());
        dialog.setGeometry(dialog.geometry());
    }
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
        // An existing file is replaced only after the program's own question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters({QStringLiteral("Vorlux Codedatei (*.bos)"), QStringLiteral("Textdatei (*.txt)")});
        dialog.setWindowTitle(QStringLiteral("Speichern unter"));
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters({QStringLiteral("Vorlux Codedatei (*.bos)")});
        dialog.setWindowTitle(QStringLiteral("Öffnen"));
    }
    if (!lastFilter.isEmpty())
        dialog.selectNameFilter(lastFilter);
    if (!lastPath.isEmpty()) {
        // The folder of the file chosen last, that file selected. The folder
        // is set itself: the system's dialog on Windows takes a selected
        // file's name only and would start in the first folder again.
        const QFileInfo last(lastPath);
        dialog.setDirectory(last.absolutePath());
        dialog.selectFile(last.fileName());
    } else if (save && !openPath_.isEmpty()) {
        // The first save starts in the folder of the file opened last, as a
        // dialog without a folder of its own starts where the last one ended
        // (also when the open was given a typed full path).
        dialog.setDirectory(QFileInfo(openPath_).absolutePath());
    } else if (!save) {
        dialog.setDirectory(FirstOpenFolder());
    }
    QString path;
    if (save) {
        path = RunTargetDialog(dialog);
    } else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        path = QDir::toNativeSeparators(dialog.selectedFiles().front());
    }
    if (path.isEmpty())
        return QString();
    lastFilter = dialog.selectedNameFilter();
    lastPath = path;
    return lastPath;
}

QString MainWindow::RunExportDialog()
{
    FileDialog dialog(this, QFileDialog::AcceptSave, QStringLiteral("&Speichern"));
    dialog.setObjectName(QStringLiteral("exportBoswatchDialog"));
    dialog.setWindowTitle(QStringLiteral("Exportieren für BOSWatch"));
    // An existing table is replaced only after the program's own question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("BOSWatch-Tabelle (*.csv)")});
    // BOSWatch reads csv/fms.csv: that name, in the folder of the last export
    // or else in the folder of the opened code file.
    const QString codeFile = PathFromBytes(SourceFileName());
    const QString folder = !exportFolder_.isEmpty() ? exportFolder_ : QFileInfo(codeFile).absolutePath();
    dialog.setDirectory(folder);
    dialog.selectFile(QStringLiteral("fms.csv"));
    const QString path = RunTargetDialog(dialog);
    if (!path.isEmpty())
        exportFolder_ = QFileInfo(path).absolutePath();
    return path;
}

void MainWindow::OnOpen()
{
    if (!MayDropEditedNames(QStringLiteral("Die Rufnamen wurden geändert. Vor dem Öffnen einer anderen Datei speichern?")))
        return;
    const QString path = RunFileDialog(false);
    if (!path.isEmpty())
        OpenCodeFile(path);
}

void MainWindow::OnOpenRecent(const QString& path)
{
    if (MayDropEditedNames(QStringLiteral("Die Rufnamen wurden geändert. Vor dem Öffnen einer anderen Datei speichern?")))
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
