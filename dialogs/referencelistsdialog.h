// ReferenceListsDialog, the window for the reference lists of the data folder:
// one tab per kind of list (places, police, organisations, vehicle blocks),
// each with its findings, edited in tables; a preview of a code's call name
// under the lists as edited beside the name the saved lists give; the repair
// of damaged lists; and the save of the changed lists (code page 1252, CR LF,
// the old file kept as NAME.bak, replaced by renaming).
//
// A list whose encoding or line ends are damaged is shown but not edited until
// it is repaired: an edit would mix the encodings, and the repair could no
// longer tell them apart.
#pragma once

#include "convert/convert.h"
#include "refdata/listcheck.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QTemporaryDir;

namespace vorlux::gui {

class ReferenceListsDialog : public QDialog {
    Q_OBJECT
public:
    // `options` gives the main window's conversion options at the moment of
    // a preview.
    using OptionsSource = std::function<ConversionOptions()>;
    ReferenceListsDialog(std::string dataDir, OptionsSource options, QWidget* parent = nullptr);
    ~ReferenceListsDialog() override;

    // True when a list was changed in the window and not saved.
    bool HasUnsavedChanges() const;
    // Writes every changed list. A list changed on disk since the window read
    // it is overwritten only when the user agrees. False when a list was
    // left unsaved. Throws Error when a write fails (the lists written before
    // it count as saved).
    bool SaveLists();

    // Closing with unsaved changes asks first (Speichern / Verwerfen / Abbrechen).
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct List;
    struct TableColumn;

    List& ListOf(ListKind kind);
    const List& ListOf(ListKind kind) const;

    void BuildWindow();
    QWidget* BuildCodeTab(ListKind kind, const QString& column, QTableWidget*& table, QPlainTextEdit*& findings,
                          QLabel*& banner);
    QWidget* BuildOrganisationTab();
    QWidget* BuildVehicleBlockTab();
    // Edits of the table's cells (and, with `paste`, its paste key) reach the window.
    void WatchTable(QTableWidget* table, bool paste);
    // A hidden button that creates the missing list `kind` ("%1" in `caption`: its file name).
    QPushButton* MakeCreateButton(QWidget* page, ListKind kind, const char* name, const QString& caption);

    // Reads a list from the data folder and shows it.
    void LoadList(ListKind kind);
    void FillCodeTable(QTableWidget* table, int column, const List& list);
    void FillVehicleBlocks();

    // The bytes the list has as edited.
    std::string EditedBytes(const List& list) const;
    std::vector<std::string> VehicleLines() const;

    // Findings, hints beside the rows, read-only state and banners, after a
    // load or an edit.
    void UpdateFindings();
    void UpdatePreview();
    void WritePreviewLists();

    // A cell the user changed: checked, and taken or put back.
    void OnItemChanged(QTableWidgetItem* item);
    // Pastes the clipboard's lines into a code table from the current cell down.
    void PasteLines(QTableWidget* table);
    void OnAddEntry();
    void OnMoveEntry();
    void OnRemoveEntry();
    void OnCreateList(ListKind kind);
    void OnRepair();
    void OnSave();
    void OnOpenFolder();
    void MarkEdited(ListKind kind);

    // The list a cell of a code table belongs to, or none for a column that
    // is no list's (the hints).
    const TableColumn* ColumnOf(const QTableWidget* table, int column) const;

    std::string dataDir_;
    OptionsSource options_;
    std::vector<std::unique_ptr<List>> lists_;
    std::vector<TableColumn> columns_;
    std::unique_ptr<QTemporaryDir> previewDir_;
    bool previewStale_ = true;
    bool filling_ = false; // the tables are being filled: no cell is an edit

    QLineEdit* dataDirEdit_ = nullptr;
    QPushButton* openFolderButton_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTableWidget* placesTable_ = nullptr;
    QTableWidget* policeTable_ = nullptr;
    QTableWidget* organisationsTable_ = nullptr;
    QTableWidget* vehicleBlocksTable_ = nullptr;
    QPlainTextEdit* placesFindings_ = nullptr;
    QPlainTextEdit* policeFindings_ = nullptr;
    QPlainTextEdit* organisationsFindings_ = nullptr;
    QPlainTextEdit* vehicleBlocksFindings_ = nullptr;
    QLabel* placesBanner_ = nullptr;
    QLabel* policeBanner_ = nullptr;
    QLabel* organisationsBanner_ = nullptr;
    QLabel* vehicleBlocksBanner_ = nullptr;
    std::vector<QPushButton*> createButtons_;
    QPushButton* addEntryButton_ = nullptr;
    QPushButton* moveEntryButton_ = nullptr;
    QPushButton* removeEntryButton_ = nullptr;
    QLineEdit* previewCodeEdit_ = nullptr;
    QLabel* editedNameLabel_ = nullptr;
    QLabel* savedNameLabel_ = nullptr;
    QLabel* stateLabel_ = nullptr;
    QPushButton* repairButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace vorlux::gui
