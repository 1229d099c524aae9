/*
 * Implements the table models that put the edited list set into the lists window's tables. Each
 * data() call reads a cell's text, tooltip and mark straight from the ListSet. Typed and pasted
 * values pass the name rule before they go back to the set as edits. ListModelBase holds what both
 * models share: the mapping from columns to lists, Checked with its refused()/told() reports, and
 * the Paste and Clear paths, which collect all edits before one SetLines call. CodeTableModel
 * sizes itself by the code count of its first list and adds two read-only columns.
 * VehicleBlockModel mirrors kfz1.fms line by line and keeps its row count in rows_, which
 * ListsChanged updates with a model reset.
 */
#include "dialogs/listmodels.h"

#include "common/cp1252.h"
#include "common/intconv.h"
#include "gui/plaintextlist.h"
#include "refdata/namerule.h"
#include "refdata/refdata.h"
#include "refdata/vehicleentry.h"

#include <QBrush>
#include <QColor>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace vorlux::gui {

namespace {

// Builds the std::string from the byte array's size rather than a terminator, so a text holding a
// NUL character keeps everything after it.
std::string FromCell(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

// Background of cells that LineMarked reports, and text colour of the columns that only tell.
const QColor kMarkedBackground(0xff, 0xd8, 0xd8);
const QColor kQuietText(0x70, 0x70, 0x70);

// The lines of a list a finding names, with what it says about each.
std::map<size_t, QStringList> FindingsByLine(const std::vector<ListFinding>& findings, const QString& prefix = {})
{
    std::map<size_t, QStringList> byLine;
    for (const ListFinding& f : findings)
        for (size_t i = 0; i < f.lines.size(); ++i)
            byLine[f.lines[i]] << prefix + Utf8(i < f.lineNotes.size() ? f.lineNotes[i] : f.summary);
    return byLine;
}

// The lines of a list that hold what the program cannot keep or reads wrong.
bool LineMarked(const ListSet& set, ListKind kind, size_t line)
{
    // Only findings flagged as damage mark a cell; findings that are mere hints leave it unmarked.
    for (const ListFinding& f : set.Findings(kind)) {
        if (!f.damage)
            continue;
        if (std::find(f.lines.begin(), f.lines.end(), line) != f.lines.end())
            return true;
    }
    return false;
}

} // namespace

QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString FileName(ListKind kind)
{
    return QString::fromLatin1(InfoOf(kind).fileName);
}

// Checked turns the mark back into a line feed when the text returns from an editor.
QString CellText(const std::string& utf8)
{
    QString text = Utf8(utf8);
    text.replace(QLatin1Char('\n'), LineFeedMark());
    return text;
}

// ---- ListModelBase ------------------------------------------------------------

ListModelBase::ListModelBase(ListSet& set, std::vector<ListKind> lists, QObject* parent)
    : QAbstractTableModel(parent), set_(set), lists_(std::move(lists))
{
}

int ListModelBase::RowOfLine(ListKind kind, size_t line) const
{
    if (std::find(lists_.begin(), lists_.end(), kind) == lists_.end())
        return -1;
    return line < static_cast<size_t>(rowCount()) ? static_cast<int>(line) : -1;
}

// Falls back to column 0 rather than -1 when no column edits the list.
int ListModelBase::ColumnOfList(ListKind kind) const
{
    for (int c = 0; c < columnCount(); ++c)
        if (ListOfColumn(c) == kind)
            return c;
    return 0;
}

// True when at least one of the changed lists is one this model shows.
bool ListModelBase::Shows(const std::vector<ListKind>& kinds) const
{
    return std::any_of(kinds.begin(), kinds.end(),
                       [&](ListKind k) { return std::find(lists_.begin(), lists_.end(), k) != lists_.end(); });
}

// Marks every cell as changed without resetting the model, so the view keeps its selection. The
// row count is left alone here. An empty table is skipped because index(-1, …) would be invalid.
void ListModelBase::ListsChanged(const std::vector<ListKind>&)
{
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

std::optional<std::string> ListModelBase::Checked(const QString& typed) const
{
    // The mark a cell shows for a line feed is that line feed.
    QString text = typed;
    text.replace(LineFeedMark(), QLatin1Char('\n'));
    // CheckName gives the text to keep, plus what it refused or changed. A refusal ends here with
    // refused(). Trimmed blanks, characters outside the code page and misreadings are only told,
    // and the text is still taken.
    const NameCheck check = CheckName(FromCell(text));
    if (check.Refused()) {
        emit refused(Utf8(RefusalText(check.refusal)) + QStringLiteral(" Die Eingabe wurde nicht übernommen."));
        return std::nullopt;
    }
    if (check.trimmed)
        emit told(QStringLiteral("Leerzeichen am Anfang oder Ende entfernt: ein Name steht genau so im Rufnamen."));
    // A character outside code page 1252 and a misread text exclude each other here: when both
    // apply, only the first is told.
    if (!check.outsideCodePage.empty())
        emit told(Utf8(CharactersText(check.outsideCodePage))
                  + QStringLiteral(" gibt es in Codepage 1252 nicht; die Zelle bleibt markiert, bis es ersetzt ist."));
    else if (!check.meantText.empty())
        emit told(Utf8(MisreadText(check.text, check.meantText)) + QStringLiteral("."));
    return check.text;
}

// Splits the text into lines on CR LF, LF or CR, and each line into cells on tabs. Every cell is
// checked before anything changes, and the first problem found is returned, so a paste is taken
// whole or not at all.
QString ListModelBase::Paste(int row, int column, const QString& text)
{
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // "a\nb\n" splits into three pieces, the last empty; dropping it leaves two lines. A text that
    // is only a line end becomes empty and pastes nothing.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the line end after the last cell
    if (lines.isEmpty())
        return {};
    // Without a current cell, row and column are -1; the paste then starts at the top-left cell.
    row = std::max(row, 0);
    column = std::max(column, 0);
    // Rows are checked as one block, columns cell by cell below. Three lines pasted at row 8 of a
    // 10-row table would need rows 8 to 10, and 8 + 3 > 10 refuses the whole paste.
    if (row + lines.size() > rowCount())
        return QStringLiteral("Die %1 eingefügten Zeilen reichen über die letzte Zeile der Tabelle hinaus. Es wurde nichts "
                              "eingefügt.")
            .arg(lines.size());
    std::vector<ListSet::LineEdit> edits;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        for (qsizetype j = 0; j < cells.size(); ++j) {
            const int r = row + static_cast<int>(i);
            const int c = column + static_cast<int>(j);
            const std::optional<ListKind> kind = ListOfColumn(c);
            // A column without a list lies either past the right edge or on a column that only
            // tells. The header index is clamped to the last column so headerData is never asked
            // for a section past the end.
            if (!kind) {
                const QString header = headerData(std::min(c, columnCount() - 1), Qt::Horizontal, Qt::DisplayRole).toString();
                return c >= columnCount()
                           ? QStringLiteral("Die eingefügten Zeilen haben mehr Spalten, als die Tabelle ab hier hat. Es "
                                            "wurde nichts eingefügt.")
                           : QStringLiteral("Die Spalte „%1“ zeigt nur an und nimmt nichts auf; wählen Sie eine Zelle der "
                                            "Namen. Es wurde nichts eingefügt.")
                                 .arg(header);
            }
            if (!set_.Present(*kind))
                return QString::fromLatin1(InfoOf(*kind).fileName) + QStringLiteral(" fehlt; erst anlegen. Es wurde nichts eingefügt.");
            // Cells go through the name rule without the told() notes that Checked gives. A
            // refusal names the pasted line, counted from 1.
            const NameCheck check = CheckName(FromCell(cells[j]));
            if (check.Refused())
                return QStringLiteral("Eingefügte Zeile %1: ").arg(i + 1) + Utf8(RefusalText(check.refusal))
                       + QStringLiteral(" Es wurde nichts eingefügt.");
            // Each cell becomes its own edit; none is applied until every cell has passed.
            edits.push_back({*kind, LineOfRow(r), check.text});
        }
    }
    // All edits go to the set in one call, under the step name "Einfügen".
    set_.SetLines(edits, "Einfügen");
    return {};
}

// Silently skips cells that show no list, belong to a missing file or are not editable. It also
// skips a row past the file's end, where there is no line to empty. It always returns empty.
QString ListModelBase::Clear(const QModelIndexList& cells)
{
    std::vector<ListSet::LineEdit> edits;
    for (const QModelIndex& cell : cells) {
        const std::optional<ListKind> kind = ListOfColumn(cell.column());
        if (!kind || !set_.Present(*kind) || !(flags(cell) & Qt::ItemIsEditable))
            continue;
        if (kind == ListKind::VehicleBlocks)
            continue; // a line of kfz1.fms is removed, not emptied
        if (LineOfRow(cell.row()) < set_.Lines(*kind).size())
            edits.push_back({*kind, LineOfRow(cell.row()), std::string()});
    }
    set_.SetLines(edits, "Löschen");
    return {};
}

// ---- CodeTableModel --------------------------------------------------------------

CodeTableModel::CodeTableModel(ListSet& set, std::vector<ListKind> lists, std::function<ConversionOptions()> options,
                               QObject* parent)
    : ListModelBase(set, std::move(lists), parent), options_(std::move(options))
{
}

int CodeTableModel::rowCount(const QModelIndex& parent) const
{
    // The row count comes from the first list's code count alone; the other lists side by side
    // show rows of the same numbers.
    return parent.isValid() ? 0 : InfoOf(lists_.front()).codes;
}

int CodeTableModel::columnCount(const QModelIndex& parent) const
{
    // One column per list, then Verwendung at lists_.size() and Befund after it, matching
    // UseColumn and FindingColumn.
    return parent.isValid() ? 0 : static_cast<int>(lists_.size()) + 2;
}

std::optional<ListKind> CodeTableModel::ListOfColumn(int column) const
{
    if (column < 0 || column >= static_cast<int>(lists_.size()))
        return std::nullopt;
    return lists_[static_cast<size_t>(column)];
}

QVariant CodeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // The vertical header shows each row's code as the first list names it, for the display and
    // tooltip roles alike.
    if (orientation == Qt::Vertical)
        return QString::fromStdString(CodeText(lists_.front(), static_cast<size_t>(section)));
    if (section == UseColumn())
        return role == Qt::ToolTipRole ? QStringLiteral("Welche Codes diese Zeile lesen, und was die anderen Listen ihnen geben")
                                       : QStringLiteral("Verwendung");
    if (section == FindingColumn())
        return QStringLiteral("Befund");
    // Only list columns get here, since the two telling columns returned above. VehicleBlocks is
    // never shown by this model and gets an empty header.
    switch (lists_[static_cast<size_t>(section)]) {
    case ListKind::Places: return QStringLiteral("Ort");
    case ListKind::Police: return QStringLiteral("Polizeirufname");
    case ListKind::OrgCallNames: return QStringLiteral("4m-Rufname");
    case ListKind::OrgShortNames: return QStringLiteral("Abkürzung");
    case ListKind::OrgLongNames: return QStringLiteral("Langform");
    case ListKind::VehicleBlocks: break;
    }
    return {};
}

Qt::ItemFlags CodeTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // List columns of a present file are editable. Verwendung, Befund and the columns of a missing
    // file are not, and Clear skips them for that reason.
    if (const auto kind = ListOfColumn(index.column()); kind && set_.Present(*kind))
        f |= Qt::ItemIsEditable;
    return f;
}

QString CodeTableModel::Use(int row) const
{
    const auto line = static_cast<size_t>(row);
    // Without an options source, a default-constructed ConversionOptions decides the texts for
    // rows 6 and 13.
    const ConversionOptions options = options_ ? options_() : ConversionOptions{};
    switch (lists_.front()) {
    case ListKind::Places: {
        // What police codes of this place are called (pol.fms: its last line
        // for the codes beyond its end).
        QString police = QStringLiteral("(pol.fms fehlt)");
        if (set_.Present(ListKind::Police)) {
            const auto& lines = set_.Lines(ListKind::Police);
            // A place row past pol.fms's end shows the file's last line. With 5 police lines, row
            // 8 reads lines[min(8, 4)] = lines[4]. An empty pol.fms shows an empty name.
            police = lines.empty() ? QString() : CellText(lines[std::min(line, lines.size() - 1)]);
        }
        return QStringLiteral("Codes x-9 %1-…; Polizei: %2").arg(QString::fromStdString(CodeText(ListKind::Places, line)), police);
    }
    case ListKind::Police: {
        QString use = QStringLiteral("Ort: ") + CellText(set_.Text(ListKind::Places, line));
        const size_t lines = set_.Lines(ListKind::Police).size();
        if (set_.Present(ListKind::Police) && lines > 0 && line >= lines)
            use += QStringLiteral("; nicht in der Datei: bekommt die letzte Zeile (Code %1)")
                       .arg(QString::fromStdString(CodeText(ListKind::Police, lines - 1)));
        return use;
    }
    default:
        break;
    }
    // The organisation tables: every row names its code, and rows 1, 6 and 13 get their own texts
    // below.
    const QString code = QString::fromStdString(CodeText(lists_.front(), line));
    QString use = QStringLiteral("Codes %1-9 …").arg(code);
    if (row == 1)
        use = QStringLiteral("Polizei (Codes 1-9 …): mit individuellen Polizeirufnamen aus pol.fms, sonst diese Zeile");
    else if (row == 6)
        use = options.othersAsFireBrigade ? QStringLiteral("Feuerwehr (Codes 6-9 …), auch Sonstige (D-9 …), solange "
                                                           "„Sonst.=Feuerwehr“ an ist")
                                          : QStringLiteral("Feuerwehr (Codes 6-9 …)");
    else if (row == 13)
        use = options.othersAsFireBrigade ? QStringLiteral("Sonstige (D-9 …): gezeigt wie die Feuerwehr (Code 6), solange "
                                                           "„Sonst.=Feuerwehr“ an ist")
                                          : QStringLiteral("Sonstige (Codes D-9 …; „Sonst.=Feuerwehr“ ist aus)");
    return use;
}

QString CodeTableModel::Finding(int row) const
{
    QStringList notes;
    for (const ListKind kind : lists_) {
        // With several lists side by side, each note is prefixed by its list's file name; a single
        // list's notes stand alone. All are joined with "; ".
        const QString prefix = lists_.size() > 1 ? QString::fromLatin1(InfoOf(kind).fileName) + QStringLiteral(": ") : QString();
        const auto byLine = FindingsByLine(set_.Findings(kind), prefix);
        if (const auto it = byLine.find(static_cast<size_t>(row)); it != byLine.end())
            notes << it->second;
    }
    return notes.join(QStringLiteral("; "));
}

QVariant CodeTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const auto line = static_cast<size_t>(row);
    const std::optional<ListKind> kind = ListOfColumn(index.column());
    if (kind) {
        // A row past the file's end still shows what set_.Text gives for that line. It is never
        // marked, since a mark needs both a present file and a line in it.
        const bool inFile = line < set_.Lines(*kind).size();
        const QString text = CellText(set_.Text(*kind, line));
        const bool marked = set_.Present(*kind) && inFile && LineMarked(set_, *kind, line);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return text;
        case Qt::ToolTipRole: {
            QString tip = text;
            const QString finding = Finding(row);
            if (!finding.isEmpty())
                tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + finding;
            return tip.isEmpty() ? QVariant() : QVariant(tip);
        }
        case Qt::BackgroundRole:
            return marked ? QVariant(QBrush(kMarkedBackground)) : QVariant();
        case kMarkedRole:
            return marked;
        default:
            return {};
        }
    }
    // The two telling columns answer display and tooltip with the same text, drawn in grey.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return index.column() == UseColumn() ? Use(row) : Finding(row);
    if (role == Qt::ForegroundRole)
        return QBrush(kQuietText);
    return {};
}

bool CodeTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const std::optional<ListKind> kind = ListOfColumn(index.column());
    // Returns false without touching the set when the role is not an edit, the column shows no
    // list or the file is missing. It does the same when the text is unchanged or refused;
    // otherwise it returns what SetLine returns.
    if (role != Qt::EditRole || !kind || !set_.Present(*kind))
        return false;
    const QString typed = value.toString();
    // Comparing with the shown text keeps an editor closed without a change from making an undo
    // step.
    if (typed == data(index, Qt::EditRole).toString())
        return false;
    const std::optional<std::string> text = Checked(typed);
    if (!text)
        return false;
    return set_.SetLine(*kind, static_cast<size_t>(index.row()), *text, "Eingabe in " + std::string(InfoOf(*kind).fileName));
}

void CodeTableModel::ListsChanged(const std::vector<ListKind>& kinds)
{
    // Places and police read each other in the column "Verwendung".
    if (Shows(kinds) || lists_.front() == ListKind::Places || lists_.front() == ListKind::Police)
        ListModelBase::ListsChanged(kinds);
}

// ---- VehicleBlockModel --------------------------------------------------------------

VehicleBlockModel::VehicleBlockModel(ListSet& set, QObject* parent)
    : ListModelBase(set, {ListKind::VehicleBlocks}, parent), rows_(static_cast<int>(set.Lines(ListKind::VehicleBlocks).size()))
{
}

// rows_ is the line count as last seen. The view's row count changes only through the reset in
// ListsChanged.
int VehicleBlockModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int VehicleBlockModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

std::optional<ListKind> VehicleBlockModel::ListOfColumn(int column) const
{
    if (column == kLine || column == kBlock || column == kType)
        return ListKind::VehicleBlocks;
    return std::nullopt;
}

int VehicleBlockModel::RowOfLine(ListKind kind, size_t line) const
{
    // Rows and kfz1.fms lines match one to one; any other list gives -1.
    return kind == ListKind::VehicleBlocks && line < static_cast<size_t>(rows_) ? static_cast<int>(line) : -1;
}

bool VehicleBlockModel::IsEntry(int row) const
{
    const auto& lines = set_.Lines(ListKind::VehicleBlocks);
    // A row is an entry when its line's bytes pass IsVehicleEntryLine. Rows out of range, such as
    // -1 when no cell is current, are not entries.
    return row >= 0 && static_cast<size_t>(row) < lines.size() && IsVehicleEntryLine(LineBytes(lines[static_cast<size_t>(row)]));
}

int VehicleBlockModel::GroupOfRow(int row) const
{
    std::vector<std::string> lines;
    for (const std::string& line : set_.Lines(ListKind::VehicleBlocks))
        lines.push_back(LineBytes(line));
    return GroupOfLine(lines, static_cast<size_t>(std::max(row, 0)));
}

QVariant VehicleBlockModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QString::number(section + 1);
    switch (section) {
    case kLine: return QStringLiteral("Zeile");
    case kGroup: return QStringLiteral("Fahrzeugnummern");
    case kBlock: return QStringLiteral("Block");
    case kType: return QStringLiteral("Typ");
    case kFinding: return QStringLiteral("Befund");
    default: return {};
    }
}

Qt::ItemFlags VehicleBlockModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (!set_.Present(ListKind::VehicleBlocks))
        return f;
    // The whole line is editable on every line of a present file; block and type only on entry
    // lines.
    if (index.column() == kLine || ((index.column() == kBlock || index.column() == kType) && IsEntry(index.row())))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant VehicleBlockModel::data(const QModelIndex& index, int role) const
{
    // rows_ can differ from the file's line count between a change of the set and ListsChanged, so
    // both bounds are checked.
    if (!index.isValid() || index.row() >= rows_)
        return {};
    const auto line = static_cast<size_t>(index.row());
    const auto& lines = set_.Lines(ListKind::VehicleBlocks);
    if (line >= lines.size())
        return {};
    const std::string& text = lines[line];
    const bool entry = IsEntry(index.row());
    const bool marked = LineMarked(set_, ListKind::VehicleBlocks, line);
    QString shown;
    switch (index.column()) {
    case kLine:
        shown = CellText(text);
        break;
    case kGroup:
        // The section marker line itself reads "from here 5–8". An entry shows 5–8 when it is in
        // group 2, otherwise 1–4, and other lines show nothing.
        if (text == kSectionMarker)
            shown = QStringLiteral("ab hier 5–8");
        else if (entry)
            shown = GroupOfRow(index.row()) == 2 ? QStringLiteral("5–8") : QStringLiteral("1–4");
        break;
    case kBlock:
        // An entry's block is its first two characters and its type the two from position 3: the
        // line "AB 12" gives block AB and type 12.
        shown = entry ? CellText(text.substr(0, 2)) : QString();
        break;
    case kType:
        shown = entry && text.size() > 3 ? CellText(text.substr(3, 2)) : QString();
        break;
    case kFinding: {
        const auto byLine = FindingsByLine(set_.Findings(ListKind::VehicleBlocks));
        if (const auto it = byLine.find(line); it != byLine.end())
            shown = it->second.join(QStringLiteral("; "));
        break;
    }
    default:
        break;
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        return role == Qt::ToolTipRole && shown.isEmpty() ? QVariant() : QVariant(shown);
    case Qt::BackgroundRole:
        // The Befund column is never coloured, though kMarkedRole still reports the mark for it.
        return marked && index.column() != kFinding ? QVariant(QBrush(kMarkedBackground)) : QVariant();
    case Qt::ForegroundRole:
        return index.column() == kGroup || index.column() == kFinding ? QVariant(QBrush(kQuietText)) : QVariant();
    case kMarkedRole:
        return marked;
    default:
        return {};
    }
}

std::optional<VehicleBlockModel::Entry> VehicleBlockModel::CheckedEntry(const QString& blockText, const QString& typeText) const
{
    // Both fields are trimmed before CheckEntry. The returned entry holds the block and type as
    // CheckEntry gives them back, not as typed.
    const std::string block = FromCell(blockText.trimmed());
    const std::string type = FromCell(typeText.trimmed());
    const EntryCheck check = CheckEntry(block, type);
    if (check.refusal != EntryCheck::Refusal::None) {
        emit refused(Utf8(EntryRefusalText(check, block, type)) + QStringLiteral("."));
        return std::nullopt;
    }
    if (check.upperCased)
        TellUpperCased(block, check.block);
    return Entry{check.block, check.type};
}

void VehicleBlockModel::TellUpperCased(const std::string& typed, const std::string& taken) const
{
    emit told(QStringLiteral("Block %1 als %2 übernommen: Decoder und Codedateien schreiben die Blöcke mit "
                             "Großbuchstaben, und nur so findet das Programm sie.")
                  .arg(Utf8(typed), Utf8(taken)));
}

bool VehicleBlockModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // flags() already rules out a missing file and block or type cells of lines that are no
    // entries.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString typed = value.toString();
    if (typed == data(index, Qt::EditRole).toString())
        return false;
    const auto line = static_cast<size_t>(index.row());
    if (index.column() == kLine) {
        // A whole entry line typed: its block as the Block column takes it.
        const std::optional<std::string> text = Checked(typed);
        if (!text)
            return false;
        bool upperCased = false;
        // WithUpperCaseBlock reports through the flag whether it changed the block. The message
        // shows the first two characters, as typed and as taken.
        const std::string taken = WithUpperCaseBlock(*text, &upperCased);
        if (upperCased)
            TellUpperCased(text->substr(0, 2), taken.substr(0, 2));
        return set_.SetLine(ListKind::VehicleBlocks, line, taken, "Eingabe in kfz1.fms");
    }
    // Block and type are checked together, so the column not edited is read back from the row's
    // current cell. Both then go through CheckEntry and are written by SetEntry.
    const QString block = index.column() == kBlock ? typed : data(this->index(index.row(), kBlock), Qt::EditRole).toString();
    const QString type = index.column() == kType ? typed : data(this->index(index.row(), kType), Qt::EditRole).toString();
    const std::optional<Entry> entry = CheckedEntry(block, type);
    return entry && set_.SetEntry(line, entry->block, entry->type);
}

void VehicleBlockModel::ListsChanged(const std::vector<ListKind>& kinds)
{
    if (!Shows(kinds))
        return;
    // A changed line count needs a model reset, because rows were added or removed and dataChanged
    // cannot say that. An equal count only repaints every cell.
    const int rows = static_cast<int>(set_.Lines(ListKind::VehicleBlocks).size());
    if (rows != rows_) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
        return;
    }
    ListModelBase::ListsChanged(kinds);
}

} // namespace vorlux::gui
