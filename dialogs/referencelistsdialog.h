// ReferenceListsDialog, the window for the reference lists of the data folder
// (Tools > Referenzlisten, F12): the folder, a tab per kind of list made from
// the table of tabs, a preview of a code's call name under the lists as
// edited beside the name the saved lists give, and the repair and the save.
//
// The lists live in a ListSet (refdata/listset.h); the tables are views on
// its models (listmodels.h). Every list is shown by its lines as meant and
// can be edited, also one an editor damaged: saving writes code page 1252
// with CR LF. Edits are undone and redone (Strg+Z, Strg+Y, the context menu),
// Strg+F searches the tables. Every way of closing first takes a cell still
// being edited, then asks about unsaved changes.
#pragma once

#include "convert/convert.h"
#include "dialogs/listtab.h"
#include "refdata/listset.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace vorlux::gui {

class ReferenceListsDialog : public QDialog {
    Q_OBJECT
public:
    // `options` gives the main window's conversion options at the moment of
    // a preview.
    using OptionsSource = std::function<ConversionOptions()>;
    ReferenceListsDialog(std::string dataDir, OptionsSource options, QWidget* parent = nullptr);
    ~ReferenceListsDialog() override;

    // The lists as edited, and the model that shows a list.
    ListSet& Lists() { return set_; }
    ListModelBase& ModelOf(ListKind kind) const;
    ListTab& TabOf(ListKind kind) const;

    // True when a list was changed in the window and not saved.
    bool HasUnsavedChanges() const { return set_.AnyEdited(); }
    // Writes every changed list. First asks while characters code page 1252
    // lacks remain (saved as "?", or back to replace them), and before a list
    // changed on disk since the window read it is overwritten. False when a
    // list was left unsaved. Throws Error when a write fails (the lists
    // written before it count as saved).
    bool SaveLists();
    // Takes the text of a cell still being edited, as Enter would.
    void CommitOpenEditor();

    // Closing (Escape, "Schließen", Alt+F4, the title bar) with unsaved
    // changes asks first (Speichern / Verwerfen / Abbrechen).
    void reject() override;

signals:
    // Lists were written (saved or repaired): names converted before are old.
    void listsWritten();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    QWidget* BuildFindRow();
    QWidget* BuildPreview();
    QLayout* BuildButtons();
    ListTab* CurrentTab() const;

    // After every change of the lists: models, tabs, buttons, preview.
    void OnListsChanged(const std::vector<ListKind>& kinds);
    void UpdateButtons();
    void UpdatePreview();
    void Tell(const QString& text);

    void OnUndo();
    void OnRedo();
    void OnFind();
    void FindNext();
    void OnAddEntry();
    void OnMoveEntry();
    void OnRemoveLine();
    void OnRepair();
    void OnSave();
    void OnOpenFolder();
    // Shows the cell of a list line in its tab.
    void ShowLine(ListKind kind, size_t line, int column = 0);

    std::string dataDir_;
    OptionsSource options_;
    ListSet set_;
    std::vector<std::unique_ptr<ListModelBase>> models_;
    std::vector<ListTab*> tabs_;

    QTabWidget* tabWidget_ = nullptr;
    QWidget* findRow_ = nullptr;
    QLineEdit* findEdit_ = nullptr;
    QLineEdit* previewCodeEdit_ = nullptr;
    QLabel* editedNameLabel_ = nullptr;
    QLabel* savedNameLabel_ = nullptr;
    QLabel* stateLabel_ = nullptr;
    QPushButton* repairButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QAction* findAction_ = nullptr;
    QString told_; // the last thing the models told, until the next change
};

} // namespace vorlux::gui
