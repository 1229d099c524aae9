// The table models of the lists window, over the edited list set of refdata:
// CodeTableModel for the lists whose line N answers code N (places, police,
// the three organisation tables side by side), VehicleBlockModel for kfz1.fms
// line by line. The models hold no list data of their own: every cell is read
// from the set, every edit goes to it (one undo step), and a change of the set
// (an edit, undo, redo, a load or a save) reaches the views.
//
// A text the name rule refuses is not taken; the model tells why through
// refused(), and what it changed on the way (blanks taken off, a block
// written in upper case) through told().
#pragma once

#include "convert/convert.h"
#include "refdata/listset.h"

#include <QAbstractTableModel>

#include <functional>
#include <vector>

namespace vorlux::gui {

// Roles beyond Qt's: the cell holds something the list cannot keep or the
// program reads wrong (a character code page 1252 lacks, a damaged line).
inline constexpr int kMarkedRole = Qt::UserRole + 1;

// A list text as a cell shows it (UTF-8 in, a line feed as LineFeedMark()).
QString CellText(const std::string& utf8);

// A message of the core (UTF-8) for the window, and a list's file name.
QString Utf8(const std::string& text);
QString FileName(ListKind kind);

class ListModelBase : public QAbstractTableModel {
    Q_OBJECT
public:
    ListModelBase(ListSet& set, std::vector<ListKind> lists, QObject* parent);

    const std::vector<ListKind>& Lists() const { return lists_; }
    ListSet& Set() const { return set_; }

    // The list a column edits, or none (the columns that only tell).
    virtual std::optional<ListKind> ListOfColumn(int column) const = 0;
    // The list line a row shows.
    virtual size_t LineOfRow(int row) const { return static_cast<size_t>(row); }
    // The row that shows a list line, -1 for none.
    virtual int RowOfLine(ListKind kind, size_t line) const;
    // The column that edits a list's lines.
    int ColumnOfList(ListKind kind) const;

    // Pastes lines of tab-separated cells from (row, column) on down and to the
    // right, as one step. Returns why nothing was pasted, or empty.
    QString Paste(int row, int column, const QString& text);
    // Empties the cells as one step (Entf on a selection).
    QString Clear(const QModelIndexList& cells);

    // Called when the set changed (the dialog forwards the set's listener).
    virtual void ListsChanged(const std::vector<ListKind>& kinds);

signals:
    void refused(const QString& why) const;
    void told(const QString& what) const;

protected:
    // A text for a cell through the name rule; empty optional when refused (told).
    std::optional<std::string> Checked(const QString& typed) const;
    bool Shows(const std::vector<ListKind>& kinds) const;

    ListSet& set_;
    std::vector<ListKind> lists_;
};

// Places, police, or the organisations side by side: a row per code, a
// column per list, then "Verwendung" (which codes read the row, what the
// other lists give for them) and "Befund" (the findings naming the row).
class CodeTableModel : public ListModelBase {
    Q_OBJECT
public:
    // `options` gives the main window's conversion options when the model tells what a row is used for.
    CodeTableModel(ListSet& set, std::vector<ListKind> lists, std::function<ConversionOptions()> options,
                   QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    std::optional<ListKind> ListOfColumn(int column) const override;
    int UseColumn() const { return static_cast<int>(lists_.size()); }
    int FindingColumn() const { return static_cast<int>(lists_.size()) + 1; }
    void ListsChanged(const std::vector<ListKind>& kinds) override;

    // What codes read the row, in German ("Polizei: Pol. Köln").
    QString Use(int row) const;

private:
    QString Finding(int row) const;

    std::function<ConversionOptions()> options_;
};

// kfz1.fms as it stands: a row per line with its group, block, type and findings.
class VehicleBlockModel : public ListModelBase {
    Q_OBJECT
public:
    enum Column { kLine, kGroup, kBlock, kType, kFinding, kColumns };

    explicit VehicleBlockModel(ListSet& set, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    std::optional<ListKind> ListOfColumn(int column) const override;
    int RowOfLine(ListKind kind, size_t line) const override;
    void ListsChanged(const std::vector<ListKind>& kinds) override;

    bool IsEntry(int row) const;
    int GroupOfRow(int row) const;

    // A block and type as the lookup reads codes: the block in upper case
    // (said through told()), the type with two digits. Empty optional, with
    // refused() told, when they are no entry.
    struct Entry {
        std::string block;
        std::string type;
    };
    std::optional<Entry> CheckedEntry(const QString& block, const QString& type) const;

private:
    // Tells (told()) that a block typed in lower case was taken in upper case.
    void TellUpperCased(const std::string& typed, const std::string& taken) const;

    int rows_ = 0;
};

} // namespace vorlux::gui
