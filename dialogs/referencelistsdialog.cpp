/*
 * Runs the reference-lists window: a tabbed editor over one ListSet read from the data folder,
 * with one ListTab and one model for each entry of Tabs(), a hidden search row, a preview that
 * converts an FMS code with both the edited and the saved lists, and repair, save and close
 * buttons. Every change the set reports comes back through the listener set in the constructor to
 * OnListsChanged, which updates models, tabs, actions, state line and preview, in that order.
 * Undo, redo, save, repair and close first commit a cell editor that is still open, and edits then
 * jump to the affected line through ShowLine. Saving and closing ask before writing characters
 * outside code page 1252, before overwriting a file changed on disk, and before dropping unsaved
 * edits.
 */
#include "dialogs/referencelistsdialog.h"

#include "common/cp1252.h"
#include "common/error.h"
#include "gui/filedialog.h"
#include "gui/guard.h"
#include "gui/plaintextlist.h"
#include "refdata/listrepair.h"
#include "refdata/namerule.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace vorlux::gui {

namespace {

// The tabs of the window: what each shows.
const std::vector<TabLayout>& Tabs()
{
    // The order of this table is the order of the tabs, and of tabs_ and models_, so a tab's index
    // in tabWidget_ is also its index in both vectors; the first kind of each entry decides which
    // model class BuildWindow makes for it.
    static const std::vector<TabLayout> tabs = {
        {QStringLiteral("&Orte"), {ListKind::Places}, "places"},
        {QStringLiteral("&Polizei"), {ListKind::Police}, "police"},
        {QStringLiteral("Or&ganisationen"), {ListKind::OrgCallNames, ListKind::OrgShortNames, ListKind::OrgLongNames},
         "organisations"},
        {QStringLiteral("Fahrzeug&blöcke"), {ListKind::VehicleBlocks}, "vehicleBlocks"},
    };
    return tabs;
}

// The small dialog of "Eintrag hinzufügen": block, type and group of a new
// kfz1.fms entry. It closes only with an entry the model takes.
class AddEntryDialog : public QDialog {
public:
    // The group argument preselects the combo box: 2 picks its second item, and any other value
    // picks the first.
    AddEntryDialog(VehicleBlockModel& model, int group, QWidget* parent) : QDialog(parent), model_(model)
    {
        setObjectName(QStringLiteral("addEntryDialog"));
        setWindowTitle(QStringLiteral("Eintrag hinzufügen"));
        block_ = new QLineEdit(this);
        block_->setObjectName(QStringLiteral("blockEdit"));
        // Block and type take two characters each; whether they are valid is decided only in
        // accept().
        block_->setMaxLength(2);
        type_ = new QLineEdit(this);
        type_->setObjectName(QStringLiteral("typeEdit"));
        type_->setMaxLength(2);
        group_ = new QComboBox(this);
        group_->setObjectName(QStringLiteral("groupBox"));
        group_->addItems({QStringLiteral("Fahrzeugnummern 1–4"), QStringLiteral("Fahrzeugnummern 5–8 (nach [2])")});
        // For example, a group of 2 selects index 1 ("5–8"), while 1, 0 or 3 all select index 0.
        group_->setCurrentIndex(group == 2 ? 1 : 0);
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("&Block (FMS-Code Stelle 11–12):"), block_);
        form->addRow(QStringLiteral("&Typ (zwei Ziffern):"), type_);
        form->addRow(QStringLiteral("&Gruppe:"), group_);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Hinzufügen"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form);
        layout->addWidget(buttons);
    }

    // The dialog stays open for as long as the model's check returns no entry, so Entry() is set
    // whenever exec() returns Accepted.
    void accept() override
    {
        entry_ = model_.CheckedEntry(block_->text(), type_->text());
        if (entry_)
            QDialog::accept();
    }

    const std::optional<VehicleBlockModel::Entry>& Entry() const { return entry_; }
    // Maps the combo index back to the group number, so the result is 1 or 2, matching the group
    // argument of the constructor.
    int Group() const { return group_->currentIndex() + 1; }

private:
    VehicleBlockModel& model_;
    QLineEdit* block_;
    QLineEdit* type_;
    QComboBox* group_;
    std::optional<VehicleBlockModel::Entry> entry_;
};

// A file name as one word for the line breaking of a label: a word joiner
// after each "." and "-", where a line could otherwise end inside the name
// ("orte.fms.20261218-0147.bak").
QString Unbroken(QString name)
{
    name.replace(QLatin1Char('-'), QStringLiteral("-\u2060"));
    name.replace(QLatin1Char('.'), QStringLiteral(".\u2060"));
    return name;
}

} // namespace

// Load runs under Guarded so that a failing read still leaves a window that can be built. The
// listener is set only after BuildWindow, because OnListsChanged uses tabs_, models_ and the
// buttons; the call with all six kinds then fills every model and label once.
ReferenceListsDialog::ReferenceListsDialog(std::string dataDir, OptionsSource options, QWidget* parent)
    : QDialog(parent), dataDir_(std::move(dataDir)), options_(std::move(options)), set_(dataDir_)
{
    setObjectName(QStringLiteral("referenceListsDialog"));
    setWindowTitle(QStringLiteral("Referenzlisten"));
    Guarded([this] { set_.Load(); });
    BuildWindow();
    set_.SetListener([this](const std::vector<ListKind>& kinds) { OnListsChanged(kinds); });
    OnListsChanged({ListKind::Places, ListKind::Police, ListKind::OrgCallNames, ListKind::OrgShortNames,
                    ListKind::OrgLongNames, ListKind::VehicleBlocks});
}

ReferenceListsDialog::~ReferenceListsDialog()
{
    // Drops the callback that reaches into this dialog, so no later change of set_ calls
    // OnListsChanged on a dialog being torn down.
    set_.SetListener({});
}

ListModelBase& ReferenceListsDialog::ModelOf(ListKind kind) const
{
    // Each model is reached through its tab, so a kind listed in no tab falls back to the first
    // tab's model, as TabOf does.
    return TabOf(kind).Model();
}

ListTab& ReferenceListsDialog::TabOf(ListKind kind) const
{
    // The first tab whose layout lists the kind wins; a kind in no layout gets the first tab.
    for (ListTab* tab : tabs_)
        if (std::find(tab->Layout().lists.begin(), tab->Layout().lists.end(), kind) != tab->Layout().lists.end())
            return *tab;
    return *tabs_.front();
}

ListTab* ReferenceListsDialog::CurrentTab() const
{
    const int index = tabWidget_->currentIndex();
    // An index of -1 (no current tab) or one beyond tabs_ also yields the first tab, so callers
    // always get a tab.
    return index >= 0 && index < static_cast<int>(tabs_.size()) ? tabs_[static_cast<size_t>(index)] : tabs_.front();
}

void ReferenceListsDialog::BuildWindow()
{
    auto* folderLabel = new QLabel(QStringLiteral("&Datenordner:"), this);
    // The path is shown read-only; it only changes by making a new dialog.
    auto* folderEdit = new QLineEdit(PathFromBytes(dataDir_), this);
    folderEdit->setObjectName(QStringLiteral("dataDirEdit"));
    folderEdit->setReadOnly(true);
    folderLabel->setBuddy(folderEdit);
    auto* openFolder = new QPushButton(QStringLiteral("Ordner ö&ffnen"), this);
    openFolder->setObjectName(QStringLiteral("openFolderButton"));
    // Like the bottom buttons, so that Enter in a table does not open the folder.
    openFolder->setAutoDefault(false);
    connect(openFolder, &QPushButton::clicked, this, [this] { Guarded([this] { OnOpenFolder(); }); });
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(folderEdit, 1);
    folderRow->addWidget(openFolder);

    // Undo, redo and search work in every table; an open cell editor or a
    // text field keeps Strg+Z for its own text.
    undoAction_ = new QAction(QStringLiteral("&Rückgängig"), this);
    undoAction_->setObjectName(QStringLiteral("undoAction"));
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction_ = new QAction(QStringLiteral("&Wiederherstellen"), this);
    redoAction_->setObjectName(QStringLiteral("redoAction"));
    redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    findAction_ = new QAction(QStringLiteral("&Suchen..."), this);
    findAction_->setObjectName(QStringLiteral("findAction"));
    findAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    auto* findNext = new QAction(QStringLiteral("Weitersuchen"), this);
    findNext->setShortcut(QKeySequence(Qt::Key_F3));
    // Has no text and appears in no menu; it exists only for Ctrl+S.
    auto* save = new QAction(this);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Added to the dialog itself, so their shortcuts work wherever the focus is inside the window.
    for (QAction* action : {undoAction_, redoAction_, findAction_, findNext, save})
        addAction(action);
    connect(undoAction_, &QAction::triggered, this, [this] { Guarded([this] { OnUndo(); }); });
    connect(redoAction_, &QAction::triggered, this, [this] { Guarded([this] { OnRedo(); }); });
    connect(findAction_, &QAction::triggered, this, [this] { OnFind(); });
    connect(findNext, &QAction::triggered, this, [this] { FindNext(); });
    connect(save, &QAction::triggered, this, [this] { Guarded([this] { OnSave(); }); });

    tabWidget_ = new QTabWidget(this);
    tabWidget_->setObjectName(QStringLiteral("listTabs"));
    // The tab receives a raw pointer while models_ owns the model; moving the unique_ptr into
    // models_ after the connects leaves that pointer and the connections valid, since the object
    // itself does not move.
    for (const TabLayout& tabLayout : Tabs()) {
        std::unique_ptr<ListModelBase> model;
        if (tabLayout.lists.front() == ListKind::VehicleBlocks)
            model = std::make_unique<VehicleBlockModel>(set_);
        else
            model = std::make_unique<CodeTableModel>(set_, tabLayout.lists, options_);
        auto* tab = new ListTab(tabLayout, model.get(), tabWidget_);
        tab->SetSharedActions({undoAction_, redoAction_, nullptr, findAction_});
        connect(model.get(), &ListModelBase::refused, this, [](const QString& why) {
            // After the editor has closed, so that it cannot hand in the
            // refused text a second time.
            QTimer::singleShot(0, [why] { ShowMessage(why); });
        });
        connect(tab, &ListTab::told, this, &ReferenceListsDialog::Tell);
        // Creating a missing list goes straight to the set; the tab's update then arrives through
        // the listener.
        connect(tab, &ListTab::createRequested, this, [this](ListKind kind) { Guarded([this, kind] { set_.Create(kind); }); });
        connect(tab, &ListTab::addEntryRequested, this, [this] { Guarded([this] { OnAddEntry(); }); });
        connect(tab, &ListTab::moveEntryRequested, this, [this] { Guarded([this] { OnMoveEntry(); }); });
        connect(tab, &ListTab::removeEntryRequested, this, [this] { Guarded([this] { OnRemoveLine(); }); });
        tabWidget_->addTab(tab, tabLayout.title);
        tabs_.push_back(tab);
        models_.push_back(std::move(model));
    }
    // A tab chosen (also with its Alt key) puts the keys into its table.
    connect(tabWidget_, &QTabWidget::currentChanged, this, [this] { CurrentTab()->Table()->setFocus(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addWidget(BuildFindRow());
    layout->addWidget(tabWidget_, 1);
    layout->addWidget(BuildPreview());
    layout->addLayout(BuildButtons());
    resize(860, 660);
    tabs_.front()->Table()->setFocus();
    // Starts on the first cell so that F3 and the keys have a position; on an empty model index(0,
    // 0) is invalid and nothing is selected.
    tabs_.front()->Table()->setCurrentIndex(tabs_.front()->Model().index(0, 0));
}

QWidget* ReferenceListsDialog::BuildFindRow()
{
    findRow_ = new QWidget(this);
    findRow_->setObjectName(QStringLiteral("findRow"));
    auto* label = new QLabel(QStringLiteral("&Suchen:"), findRow_);
    findEdit_ = new QLineEdit(findRow_);
    findEdit_->setObjectName(QStringLiteral("findEdit"));
    findEdit_->setPlaceholderText(QStringLiteral("Text in allen Tabellen (Enter oder F3: weiter, Esc: schließen)"));
    // Lets eventFilter take Escape before the dialog sees it.
    findEdit_->installEventFilter(this);
    label->setBuddy(findEdit_);
    connect(findEdit_, &QLineEdit::returnPressed, this, [this] { FindNext(); });
    auto* row = new QHBoxLayout(findRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    row->addWidget(findEdit_, 1);
    // Stays hidden until OnFind shows it (Ctrl+F, or F3 with an empty field).
    findRow_->hide();
    return findRow_;
}

QWidget* ReferenceListsDialog::BuildPreview()
{
    auto* box = new QWidget(this);
    auto* previewLabel = new QLabel(QStringLiteral("&Vorschau, FMS-Code:"), box);
    previewCodeEdit_ = new QLineEdit(QStringLiteral("6-9 05-09-83"), box);
    previewCodeEdit_->setObjectName(QStringLiteral("previewCodeEdit"));
    // Twelve characters, as many as the preset sample code has.
    previewCodeEdit_->setMaxLength(12);
    previewCodeEdit_->setFixedWidth(previewCodeEdit_->fontMetrics().horizontalAdvance(QStringLiteral("W-9 WW-WW-WW")) + 16);
    previewLabel->setBuddy(previewCodeEdit_);
    // The preview follows each keystroke; a code that cannot be converted shows its error text in
    // parentheses instead of raising one.
    connect(previewCodeEdit_, &QLineEdit::textChanged, this, [this] { Guarded([this] { UpdatePreview(); }); });
    editedNameLabel_ = new QLabel(box);
    editedNameLabel_->setObjectName(QStringLiteral("editedNameLabel"));
    savedNameLabel_ = new QLabel(box);
    savedNameLabel_->setObjectName(QStringLiteral("savedNameLabel"));
    for (QLabel* label : {editedNameLabel_, savedNameLabel_}) {
        // Plain text, so that a converted name is never read as rich text markup.
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    QFont bold = editedNameLabel_->font();
    bold.setBold(true);
    editedNameLabel_->setFont(bold);
    auto* grid = new QFormLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addRow(previewLabel, previewCodeEdit_);
    grid->addRow(new QLabel(QStringLiteral("Mit den bearbeiteten Listen:"), box), editedNameLabel_);
    grid->addRow(new QLabel(QStringLiteral("Mit den gespeicherten Listen:"), box), savedNameLabel_);
    return box;
}

QLayout* ReferenceListsDialog::BuildButtons()
{
    stateLabel_ = new QLabel(this);
    stateLabel_->setObjectName(QStringLiteral("stateLabel"));
    stateLabel_->setTextFormat(Qt::PlainText);
    stateLabel_->setWordWrap(true);
    repairButton_ = new QPushButton(QStringLiteral("&Reparieren"), this);
    repairButton_->setObjectName(QStringLiteral("repairButton"));
    saveButton_ = new QPushButton(QStringLiteral("&Speichern"), this);
    saveButton_->setObjectName(QStringLiteral("saveButton"));
    closeButton_ = new QPushButton(QStringLiteral("Schließen"), this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    // Enter in a table cell finishes the edit; it presses no button.
    for (QPushButton* button : {repairButton_, saveButton_, closeButton_}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(repairButton_, &QPushButton::clicked, this, [this] { Guarded([this] { OnRepair(); }); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { Guarded([this] { OnSave(); }); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { reject(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(stateLabel_, 1);
    buttons->addWidget(repairButton_);
    buttons->addWidget(saveButton_);
    buttons->addWidget(closeButton_);
    return buttons;
}

// Models go first, because a tab's refresh and title read from its model.
void ReferenceListsDialog::OnListsChanged(const std::vector<ListKind>& kinds)
{
    for (const auto& model : models_)
        model->ListsChanged(kinds);
    for (size_t i = 0; i < tabs_.size(); ++i) {
        tabs_[i]->Refresh();
        // Tab texts are set again on every change, so the "(!)" mark of Title() appears and
        // disappears with the damage.
        tabWidget_->setTabText(static_cast<int>(i), tabs_[i]->Title());
    }
    // What the models told about this change shows with it, once.
    UpdateButtons();
    // A message from Tell shows together with this one change and is then forgotten, so the next
    // change no longer repeats it.
    told_.clear();
    UpdatePreview();
}

// Updates the undo and redo texts, the repair and save buttons, and the state line from the
// current set.
void ReferenceListsDialog::UpdateButtons()
{
    undoAction_->setEnabled(set_.CanUndo());
    undoAction_->setText(set_.CanUndo() ? QStringLiteral("&Rückgängig: ") + Utf8(set_.UndoText()) : QStringLiteral("&Rückgängig"));
    redoAction_->setEnabled(set_.CanRedo());
    redoAction_->setText(set_.CanRedo() ? QStringLiteral("&Wiederherstellen: ") + Utf8(set_.RedoText()) : QStringLiteral("&Wiederherstellen"));
    // The repair works on the files: a list with damage it can look at, and
    // that is not edited here (its edits would then meet a changed file).
    bool repairable = false;
    for (const ListInfo& info : ReferenceLists()) {
        // Skips lists that are missing on disk or edited here; only the rest can make the repair
        // button usable.
        if (!set_.Disk(info.kind).exists || set_.Edited(info.kind))
            continue;
        repairable = repairable || std::any_of(set_.Findings(info.kind).begin(), set_.Findings(info.kind).end(),
                                               [](const ListFinding& f) { return IsContentDamage(f); });
    }
    repairButton_->setEnabled(repairable);
    saveButton_->setEnabled(set_.AnyEdited());
    QStringList edited;
    for (const ListKind kind : set_.EditedLists())
        edited << FileName(kind);
    QString state = edited.isEmpty() ? QString() : QStringLiteral("Geändert, nicht gespeichert: ") + edited.join(QStringLiteral(", "));
    if (!told_.isEmpty())
        state = told_ + (state.isEmpty() ? QString() : QStringLiteral("\n") + state);
    // With nothing edited and nothing told, the label keeps its last text; thus "Gespeichert: ..."
    // from SaveLists stays visible until something new happens.
    if (!state.isEmpty() || set_.AnyEdited())
        stateLabel_->setText(state);
}

// Shows at once and is kept in told_, so that the next OnListsChanged puts it above the list of
// unsaved files before clearing it.
void ReferenceListsDialog::Tell(const QString& text)
{
    told_ = text;
    stateLabel_->setText(text);
}

void ReferenceListsDialog::UpdatePreview()
{
    const std::string code = Cp1252FromListText(previewCodeEdit_->text());
    // With no options source set, the conversion uses default ConversionOptions.
    const ConversionOptions options = options_ ? options_() : ConversionOptions{};
    const auto name = [&](const ListSource& lists) {
        try {
            // Any Error from the conversion becomes the label's text in parentheses, so one bad
            // code cannot stop the preview or the change handling that calls it.
            return ListTextFromCp1252(ConvertFmsCode(code, options, lists));
        } catch (const Error& e) {
            return QStringLiteral("(") + Utf8(ErrorBoxText(e.what())) + QStringLiteral(")");
        }
    };
    editedNameLabel_->setText(name(set_.Source()));
    // The saved column reads the folder again through FolderListSource, so it shows what is on
    // disk, not what set_ holds.
    savedNameLabel_->setText(name(FolderListSource(dataDir_)));
}

void ReferenceListsDialog::CommitOpenEditor()
{
    // A cell editor is the one widget inside a table that takes the focus.
    QWidget* editor = QApplication::focusWidget();
    for (ListTab* tab : tabs_) {
        QTableView* view = tab->Table();
        // The table itself having the focus means no editor is open; only a focused widget inside
        // a table counts as one.
        if (editor && editor != view && view->isAncestorOf(editor)) {
            // Commits first and then closes, so the typed text reaches the model before the editor
            // goes away; closing alone would drop it.
            emit view->itemDelegate()->commitData(editor);
            emit view->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
}

void ReferenceListsDialog::OnUndo()
{
    // An edit still open is committed first, so it is written to the lists before the last step is
    // undone.
    CommitOpenEditor();
    const std::vector<ListKind> kinds = set_.Undo();
    // Column -1 only switches to the tab of the first list the step touched, without moving the
    // current cell.
    if (!kinds.empty())
        ShowLine(kinds.front(), 0, -1);
}

void ReferenceListsDialog::OnRedo()
{
    CommitOpenEditor();
    const std::vector<ListKind> kinds = set_.Redo();
    if (!kinds.empty())
        ShowLine(kinds.front(), 0, -1);
}

void ReferenceListsDialog::ShowLine(ListKind kind, size_t line, int column)
{
    ListTab& tab = TabOf(kind);
    tabWidget_->setCurrentWidget(&tab);
    if (column < 0)
        return; // the tab only
    const int row = tab.Model().RowOfLine(kind, line);
    // A line without a row in this model leaves the tab chosen and the current cell as it was.
    if (row < 0)
        return;
    const QModelIndex index = tab.Model().index(row, column);
    tab.Table()->setCurrentIndex(index);
    tab.Table()->scrollTo(index);
    tab.Table()->setFocus();
}

void ReferenceListsDialog::OnFind()
{
    findRow_->show();
    findEdit_->setFocus();
    findEdit_->selectAll();
}

void ReferenceListsDialog::FindNext()
{
    const QString needle = findEdit_->text();
    if (needle.isEmpty()) {
        OnFind();
        return;
    }
    // Searching from the search field keeps the keys there (Enter goes on to
    // the next hit, Esc closes the search), also when a hit lies in another
    // tab, whose choice would put them into its table.
    const bool fromField = findEdit_->hasFocus();
    // From the cell after the current one, through every tab, once around.
    const int tabCount = static_cast<int>(tabs_.size());
    const int first = tabWidget_->currentIndex();
    QModelIndex start = CurrentTab()->Table()->currentIndex();
    // The search covers tabCount + 1 steps: the current tab after the current cell, every other
    // tab, and then the current tab again up to and including the current cell.
    for (int step = 0; step <= tabCount; ++step) {
        ListTab* tab = tabs_[static_cast<size_t>((first + step) % tabCount)];
        const ListModelBase& model = tab->Model();
        const int cells = model.rowCount() * model.columnCount();
        // Cells are numbered row by row. With 3 columns and the current cell at row 2, column 1,
        // step 0 starts at 2 * 3 + 1 + 1 = 8. The last step, back on the same tab, stops before 8,
        // so cell 7 (the current one) is tested last.
        const int from = step == 0 && start.isValid() ? start.row() * model.columnCount() + start.column() + 1 : 0;
        const int to = step == tabCount ? (start.isValid() ? start.row() * model.columnCount() + start.column() + 1 : cells) : cells;
        for (int i = from; i < to && i < cells; ++i) {
            const QModelIndex cell = model.index(i / model.columnCount(), i % model.columnCount());
            if (!cell.data(Qt::DisplayRole).toString().contains(needle, Qt::CaseInsensitive))
                continue;
            tabWidget_->setCurrentWidget(tab);
            tab->Table()->setCurrentIndex(cell);
            tab->Table()->scrollTo(cell);
            if (fromField)
                findEdit_->setFocus();
            // The title loses its "&" ("Or&ganisationen" becomes "Organisationen"), and the row is
            // named by the vertical header, not by the model row number.
            Tell(QStringLiteral("Gefunden: %1, Zeile %2")
                     .arg(QString(tab->Layout().title).remove(QLatin1Char('&')),
                          model.headerData(cell.row(), Qt::Vertical, Qt::DisplayRole).toString()));
            return;
        }
    }
    Tell(QStringLiteral("„%1“ nicht gefunden.").arg(needle));
}

bool ReferenceListsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Escape in the search field closes the search, not the window.
    if (watched == findEdit_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Escape here hides only the search row and gives the keys back to the table; it is
        // consumed so that QDialog does not close the window.
        findRow_->hide();
        CurrentTab()->Table()->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ReferenceListsDialog::OnAddEntry()
{
    // The vehicle-block tab is the one whose model BuildWindow makes as a VehicleBlockModel.
    auto& model = static_cast<VehicleBlockModel&>(ModelOf(ListKind::VehicleBlocks));
    QTableView* table = TabOf(ListKind::VehicleBlocks).Table();
    const int row = table->currentIndex().row();
    // The new entry's group starts as that of the current row, or 1 when no row is current.
    AddEntryDialog dialog(model, row >= 0 ? model.GroupOfRow(row) : 1, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.Entry())
        return;
    // The current row goes to the set as the place to add near; without one the set decides where
    // the entry goes.
    const std::optional<size_t> near = row >= 0 ? std::optional<size_t>(static_cast<size_t>(row)) : std::nullopt;
    const size_t line = set_.AddEntry(dialog.Entry()->block, dialog.Entry()->type, dialog.Group(), near);
    // Jumps to the added line's block column, where it ends up after the set places it.
    ShowLine(ListKind::VehicleBlocks, line, VehicleBlockModel::kBlock);
}

void ReferenceListsDialog::OnMoveEntry()
{
    const auto& model = static_cast<const VehicleBlockModel&>(ModelOf(ListKind::VehicleBlocks));
    const int row = TabOf(ListKind::VehicleBlocks).Table()->currentIndex().row();
    // Only an entry row can be moved; an invalid current index gives row -1, which is passed to
    // IsEntry as it stands.
    if (!model.IsEntry(row))
        return;
    const size_t line = set_.MoveEntry(static_cast<size_t>(row));
    ShowLine(ListKind::VehicleBlocks, line, VehicleBlockModel::kBlock);
}

void ReferenceListsDialog::OnRemoveLine()
{
    const int row = TabOf(ListKind::VehicleBlocks).Table()->currentIndex().row();
    // A refused removal leaves the selection alone.
    if (row < 0 || !set_.RemoveLine(static_cast<size_t>(row)))
        return;
    const size_t lines = set_.Lines(ListKind::VehicleBlocks).size();
    // Keeps the same row number, or takes the last line when the removed line was last. For
    // example, with 10 lines, removing row 9 leaves 9 lines, and min(9, 8) selects row 8.
    if (lines > 0)
        ShowLine(ListKind::VehicleBlocks, std::min(static_cast<size_t>(row), lines - 1), VehicleBlockModel::kLine);
}

// Returns false when the user goes back to replace characters or declines to overwrite any changed
// file; lists saved before such a refusal stay saved.
bool ReferenceListsDialog::SaveLists()
{
    CommitOpenEditor();
    const std::vector<ListKind> edited = set_.EditedLists();
    // Characters a save cannot write: saved as "?", or back to replace them.
    QStringList outside;
    std::optional<std::pair<ListKind, size_t>> firstOutside;
    for (const ListKind kind : edited) {
        for (const ListSet::Unconvertible& u : set_.OutsideCodePage(kind)) {
            if (!firstOutside)
                firstOutside = std::make_pair(kind, u.line);
            // At most five places are listed in the question, but firstOutside is taken from every
            // list, so "back" always jumps to the first place found.
            if (outside.size() < 5)
                outside << FileName(kind) + QStringLiteral(" ") + Utf8(LinePlace(kind, u.line)) + QStringLiteral(": ")
                               + Utf8(CharactersText(u.characters));
        }
    }
    if (firstOutside) {
        const QString text = QStringLiteral("Diese Zeichen gibt es in Codepage 1252 nicht, in der die Referenzlisten "
                                            "gespeichert werden:\n\n")
                             + outside.join(QLatin1Char('\n'))
                             + QStringLiteral("\n\nBeim Speichern wird aus jedem ein „?“. Zurück, um sie zu ersetzen?");
        if (AskProceedOrCancel(text, QStringLiteral("Mit „?“ &speichern"), QStringLiteral("&Zurück zum Ersetzen"))
            != Answer::Proceed) {
            const auto [kind, line] = *firstOutside;
            // Opens the first affected line in the column of that list, so the character can be
            // replaced at once.
            ShowLine(kind, line, ModelOf(kind).ColumnOfList(kind));
            return false;
        }
    }
    bool all = true;
    QStringList saved;
    for (const ListKind kind : edited) {
        // A file changed on disk is written only after a yes; a refused file makes the result
        // false and the loop goes on with the next list.
        if (set_.DiskChanged(kind)
            && AskYesNo(FileName(kind)
                        + QStringLiteral(" wurde geändert, seit dieses Fenster die Liste gelesen hat (von einem anderen "
                                         "Programm). Mit den Änderungen aus diesem Fenster überschreiben?"))
                   != Answer::Yes) {
            all = false;
            continue;
        }
        const WrittenList written = set_.Save(kind);
        // When the save made a backup, its base name is shown with word joiners, so the label
        // breaks only between whole words.
        saved << FileName(kind)
                     + (written.backup.empty() ? QString()
                                               : QStringLiteral(" (alte Datei: %1)").arg(Unbroken(Utf8(BaseName(written.backup)))));
    }
    if (!saved.isEmpty()) {
        Tell(QStringLiteral("Gespeichert: ") + saved.join(QStringLiteral(", ")));
        // Emitted once per save, and only when at least one file was written.
        emit listsWritten();
    }
    return all;
}

void ReferenceListsDialog::OnSave()
{
    SaveLists();
}

void ReferenceListsDialog::OnRepair()
{
    CommitOpenEditor();
    // The repair works on the files in dataDir_, not on set_; the set learns of it only through
    // the reloads below.
    const auto outcomes = RepairLists(dataDir_);
    QStringList report;
    for (const std::string& line : RepairReport(outcomes, false, AdviceFor::ListsWindow))
        report << Utf8(line);
    // A list edited here keeps its edits; its save then asks, as the file
    // changed on disk.
    bool written = false;
    for (const ListRepairOutcome& o : outcomes) {
        // Only unedited lists are read again; an edited one keeps its edits, and its DiskChanged
        // then makes the next save ask.
        if (o.written && !set_.Edited(o.repair.list))
            set_.Reload(o.repair.list);
        written = written || o.written;
    }
    if (written)
        emit listsWritten();
    // A single message holds the report of all lists, or says that nothing needed repairing.
    ShowMessage(report.isEmpty() ? QStringLiteral("Nichts zu reparieren.") : report.join(QStringLiteral("\n\n")));
}

void ReferenceListsDialog::OnOpenFolder()
{
    const QString folder = PathFromBytes(dataDir_);
    // The native separators make the path in the error message read as the platform shows it.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        ShowMessage(QStringLiteral("Der Ordner kann nicht geöffnet werden: ") + QDir::toNativeSeparators(folder));
}

// QDialog sends the close button, Escape and closing the window through reject(), so all of them
// ask about unsaved changes here.
void ReferenceListsDialog::reject()
{
    // A cell still being edited counts, whichever way the window is closed.
    CommitOpenEditor();
    bool mayClose = true;
    if (HasUnsavedChanges()) {
        Guarded([&] {
            switch (AskSaveDiscardCancel(QStringLiteral("Die Referenzlisten wurden geändert. Vor dem Schließen speichern?"),
                                         QStringLiteral("&Speichern"))) {
            case Answer::Save:
                // Set to false before the save, so that if SaveLists leaves with an exception the
                // flag is not left at true.
                mayClose = false;
                // The window closes only when every edited list was saved; going back to replace
                // characters or refusing an overwrite keeps it open.
                mayClose = SaveLists();
                break;
            case Answer::Discard:
                break;
            // Cancel, and any other answer, keep the window open with its edits.
            default:
                mayClose = false;
                break;
            }
        });
    }
    if (mayClose)
        QDialog::reject();
}

void ReferenceListsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The options may have changed since the window was made.
    Guarded([this] {
        for (const auto& model : models_)
            model->ListModelBase::ListsChanged({});
        UpdatePreview();
    });
}

} // namespace vorlux::gui
