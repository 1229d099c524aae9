// One tab of the lists window, made from its entry in the table of tabs
// (title, lists): what stands in the way of a list (a banner), a button to
// create each missing list, the table over its model, the entry buttons of
// kfz1.fms, and the findings of its lists.
#pragma once

#include "dialogs/listmodels.h"

#include <QWidget>

#include <vector>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace vorlux::gui {

struct TabLayout {
    QString title;              // "&Orte"
    std::vector<ListKind> lists;
    const char* name;           // object names: <name>Table, <name>Findings, <name>Banner
};

class ListTab : public QWidget {
    Q_OBJECT
public:
    ListTab(const TabLayout& tabLayout, ListModelBase* model, QWidget* parent);

    const TabLayout& Layout() const { return layout_; }
    ListModelBase& Model() const { return *model_; }
    QTableView* Table() const { return table_; }
    // The tab's title with "(!)" while a list of it is damaged.
    QString Title() const;

    // Findings, banner, create and entry buttons after a change of the lists.
    void Refresh();

    // Keys of the table: paste (lines from a spreadsheet), Entf (empty the cells).
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The context menu's actions that belong to the dialog (undo, redo, search).
    void SetSharedActions(const QList<QAction*>& actions) { shared_ = actions; }

signals:
    void told(const QString& what);
    void createRequested(ListKind kind);
    void addEntryRequested();
    void moveEntryRequested();
    void removeEntryRequested();

private:
    void ShowContextMenu(const QPoint& at);
    void PasteClipboard();
    void CopySelection();

    TabLayout layout_;
    ListModelBase* model_;
    QLabel* banner_ = nullptr;
    QTableView* table_ = nullptr;
    QPlainTextEdit* findings_ = nullptr;
    std::vector<QPushButton*> createButtons_;
    QPushButton* addEntryButton_ = nullptr;
    QPushButton* moveEntryButton_ = nullptr;
    QPushButton* removeEntryButton_ = nullptr;
    QList<QAction*> shared_;
    bool damaged_ = false;
};

} // namespace vorlux::gui
