/*
 * Builds the program's file dialog on QFileDialog: Qt's own dialog with German captions, or the
 * system's when kNativeFileDialogs is set. Before it runs, and again when a name is accepted, it
 * sets the default suffix from the selected name filter, so a name typed without extension gets
 * the chosen type's. It also converts paths between QString and the file layer's bytes.
 */
#include "gui/filedialog.h"

#include "common/platform_file.h"

#include <QFile>
#include <QLineEdit>

namespace vorlux::gui {

QString SuffixOfFilter(const QString& filter)
{
    const qsizetype dot = filter.lastIndexOf(QStringLiteral("*."));
    if (dot < 0)
        return QString();
    // For "Text (*.txt)" the text after "*." is "txt)"; chop drops the closing parenthesis, giving
    // "txt".
    QString suffix = filter.mid(dot + 2);
    suffix.chop(1);
    return suffix;
}

FileDialog::FileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& accept) : QFileDialog(parent)
{
    setOption(QFileDialog::DontUseNativeDialog, !kNativeFileDialogs);
    setAcceptMode(mode);
    setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    setLabelText(QFileDialog::Accept, accept);
    setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
}

int FileDialog::exec()
{
    // The system's dialog appends the extension itself, following the type
    // chosen in it, once it knows one to start with.
    setDefaultSuffix(SuffixOfFilter(selectedNameFilter()));
    return QFileDialog::exec();
}

void FileDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    // Qt's dialog (the system's own on Windows selects the name itself).
    if (acceptMode() != QFileDialog::AcceptSave)
        return;
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        name->setFocus();
        name->selectAll();
    }
}

void FileDialog::accept()
{
    // The type may have changed since exec(), so the suffix is taken again from the filter
    // selected now, before QFileDialog::accept uses the name.
    setDefaultSuffix(SuffixOfFilter(selectedNameFilter()));
    QFileDialog::accept();
}

std::string PathBytes(const QString& path)
{
    if constexpr (kWindowsFiles)
        return path.toStdString();
    return QFile::encodeName(path).toStdString();
}

QString PathFromBytes(const std::string& path)
{
    if constexpr (kWindowsFiles)
        return QString::fromStdString(path);
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace vorlux::gui
