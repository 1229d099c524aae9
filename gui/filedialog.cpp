#include "gui/filedialog.h"

namespace vorlux::gui {

QString SuffixOfFilter(const QString& filter)
{
    const qsizetype dot = filter.lastIndexOf(QStringLiteral("*."));
    if (dot < 0)
        return QString();
    QString suffix = filter.mid(dot + 2);
    suffix.chop(1);
    return suffix;
}

FileDialog::FileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& accept) : QFileDialog(parent)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(mode);
    setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    setLabelText(QFileDialog::Accept, accept);
    setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
}

void FileDialog::accept()
{
    setDefaultSuffix(SuffixOfFilter(selectedNameFilter()));
    QFileDialog::accept();
}

} // namespace vorlux::gui
