/*
 * Builds one tab of the lists window around a ListModelBase. From top to bottom it holds a red
 * banner for missing or unreadable files, a create button per list, the table, for kfz1.fms a row
 * of entry buttons, and a read-only findings box. Refresh recomputes the banner, the findings,
 * which buttons are shown or enabled, and the damaged flag behind Title, all from the model's set;
 * the tab calls it itself only when the current cell of the vehicle table changes. Paste, copy and
 * clear come from keys the event filter catches or from the context menu and go through the model.
 * The create and entry buttons only emit signals.
 */
#include "dialogs/listtab.h"

#include "gui/guard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vorlux::gui {

namespace {

// VehicleBlocks falls out of the switch to the kfz1 button name.
const char* CreateButtonName(ListKind kind)
{
    switch (kind) {
    case ListKind::Places: return "createPlacesButton";
    case ListKind::Police: return "createPoliceButton";
    case ListKind::OrgCallNames: return "createRufnameButton";
    case ListKind::OrgShortNames: return "createHiorgkButton";
    case ListKind::OrgLongNames: return "createHiorglButton";
    case ListKind::VehicleBlocks: break;
    }
    return "createVehicleBlocksButton";
}

// Not auto-default, so a button that gets focus does not become the default that Enter clicks.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

ListTab::ListTab(const TabLayout& tabLayout, ListModelBase* model, QWidget* parent)
    : QWidget(parent), layout_(tabLayout), model_(model)
{
    const QString name = QString::fromLatin1(tabLayout.name);
    banner_ = new QLabel(this);
    banner_->setObjectName(name + QStringLiteral("Banner"));
    banner_->setWordWrap(true);
    banner_->setTextFormat(Qt::PlainText);
    QPalette pal = banner_->palette();
    pal.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x00));
    banner_->setPalette(pal);
    banner_->hide();

    auto* createRow = new QHBoxLayout;
    for (const ListKind kind : tabLayout.lists) {
        // With one list the caption gets the mnemonic &a; with several, no caption gets one, so no
        // two buttons share a shortcut letter.
        QPushButton* create = MakeButton(this, CreateButtonName(kind),
                                         (tabLayout.lists.size() == 1 ? QStringLiteral("%1 &anlegen") : QStringLiteral("%1 anlegen"))
                                             .arg(FileName(kind)));
        // Hidden until Refresh shows it for a missing file.
        create->hide();
        connect(create, &QPushButton::clicked, this, [this, kind] { emit createRequested(kind); });
        createButtons_.push_back(create);
        createRow->addWidget(create);
    }
    createRow->addStretch();

    table_ = new QTableView(this);
    table_->setObjectName(name + QStringLiteral("Table"));
    table_->setModel(model);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing any key starts an edit, but the filter installed below catches paste, copy and Delete
    // before the table sees them.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    table_->setTabKeyNavigation(false); // Tab leaves the table, as everywhere else in the window
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideRight);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    table_->installEventFilter(this);
    connect(table_, &QWidget::customContextMenuRequested, this, &ListTab::ShowContextMenu);
    const bool vehicles = tabLayout.lists.front() == ListKind::VehicleBlocks;
    if (vehicles) {
        table_->setColumnWidth(VehicleBlockModel::kLine, 300);
        table_->setColumnWidth(VehicleBlockModel::kGroup, 120);
        table_->setColumnWidth(VehicleBlockModel::kBlock, 50);
        table_->setColumnWidth(VehicleBlockModel::kType, 50);
    } else {
        for (int c = 0; c < static_cast<int>(tabLayout.lists.size()); ++c)
            table_->setColumnWidth(c, tabLayout.lists.size() == 1 ? 240 : (c == 2 ? 190 : 120));
        table_->setColumnWidth(static_cast<int>(tabLayout.lists.size()), tabLayout.lists.size() == 1 ? 260 : 230);
    }
    // Only told() is passed on here; refused() is not connected in this tab.
    connect(model, &ListModelBase::told, this, &ListTab::told);

    findings_ = new QPlainTextEdit(this);
    findings_->setObjectName(name + QStringLiteral("Findings"));
    findings_->setReadOnly(true);
    // About five text lines high, plus a margin.
    findings_->setMaximumHeight(findings_->fontMetrics().height() * 5 + 12);
    findings_->setTabChangesFocus(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner_);
    layout->addLayout(createRow);
    layout->addWidget(table_, 1);
    if (vehicles) {
        addEntryButton_ = MakeButton(this, "addEntryButton", QStringLiteral("Eintrag &hinzufügen..."));
        moveEntryButton_ = MakeButton(this, "moveEntryButton", QStringLiteral("In die andere Gr&uppe"));
        removeEntryButton_ = MakeButton(this, "removeEntryButton", QStringLiteral("Zeile &entfernen"));
        connect(addEntryButton_, &QPushButton::clicked, this, &ListTab::addEntryRequested);
        connect(moveEntryButton_, &QPushButton::clicked, this, &ListTab::moveEntryRequested);
        connect(removeEntryButton_, &QPushButton::clicked, this, &ListTab::removeEntryRequested);
        auto* entryRow = new QHBoxLayout;
        entryRow->addWidget(addEntryButton_);
        entryRow->addWidget(moveEntryButton_);
        entryRow->addWidget(removeEntryButton_);
        entryRow->addStretch();
        layout->addLayout(entryRow);
        // Only the vehicle tab refreshes on a new current cell, because its move and remove
        // buttons depend on the row.
        connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { Refresh(); });
    }
    layout->addWidget(findings_);
}

QString ListTab::Title() const
{
    return damaged_ ? layout_.title + QStringLiteral(" (!)") : layout_.title;
}

void ListTab::Refresh()
{
    const ListSet& set = model_->Set();
    QStringList lines;
    QStringList problems;
    // damaged_ is recomputed from scratch. A missing file, a problem text or any damage finding
    // sets it; hints alone leave it false.
    damaged_ = false;
    for (const ListKind kind : layout_.lists) {
        if (set.Missing(kind)) {
            problems << FileName(kind) + QStringLiteral(" fehlt im Datenordner.")
                     + (kind == ListKind::Police ? QStringLiteral(" Polizeicodes brechen dann mit „Datei nicht gefunden“ ab, "
                                                                  "solange individuelle Polizeirufnamen eingestellt sind.")
                                                 : QString());
            damaged_ = true;
        }
        if (const std::string problem = set.Problem(kind); !problem.empty()) {
            problems << Utf8(problem);
            damaged_ = true;
        }
        for (const ListFinding& f : set.Findings(kind)) {
            // Damage findings stand as they are, while the others get the prefix "Hinweis: ".
            lines << (f.damage ? QString() : QStringLiteral("Hinweis: ")) + Utf8(f.Text());
            damaged_ = damaged_ || f.damage;
        }
    }
    findings_->setPlainText(lines.isEmpty() ? QStringLiteral("Keine Befunde.") : lines.join(QLatin1Char('\n')));
    banner_->setText(problems.join(QLatin1Char('\n')));
    banner_->setVisible(!problems.isEmpty());
    for (size_t i = 0; i < createButtons_.size(); ++i)
        createButtons_[i]->setVisible(set.Missing(layout_.lists[i]));
    if (addEntryButton_) {
        // addEntryButton_ exists only on a tab whose first list is kfz1.fms; the cast relies on
        // the model then being a VehicleBlockModel.
        const auto* vehicles = static_cast<const VehicleBlockModel*>(model_);
        const bool present = set.Present(ListKind::VehicleBlocks);
        const int row = table_->currentIndex().row();
        addEntryButton_->setEnabled(present);
        moveEntryButton_->setEnabled(present && vehicles->IsEntry(row));
        // Removing needs any current row, moving needs an entry row. With no current cell the row
        // is -1, and both stay off.
        removeEntryButton_->setEnabled(present && row >= 0 && row < model_->rowCount());
    }
}

bool ListTab::eventFilter(QObject* watched, QEvent* event)
{
    // (Keys reach the table itself only while no cell editor is open.)
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true keeps the key from also reaching the table, where AnyKeyPressed would
        // start an edit.
        if (key->matches(QKeySequence::Paste)) {
            Guarded([this] { PasteClipboard(); });
            return true;
        }
        if (key->matches(QKeySequence::Copy)) {
            CopySelection();
            return true;
        }
        // Delete empties cells only in the code tables; in kfz1.fms a line is removed with its
        // button instead. Delete with a modifier passes on.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier && layout_.lists.front() != ListKind::VehicleBlocks) {
            Guarded([this] { model_->Clear(table_->selectionModel()->selectedIndexes()); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ListTab::PasteClipboard()
{
    const QModelIndex at = table_->currentIndex();
    // Pastes at the current cell; with none, Paste gets -1 and starts at the top-left. A refusal
    // is shown through ShowMessage and nothing changes.
    const QString why = model_->Paste(at.row(), at.column(), QApplication::clipboard()->text());
    if (!why.isEmpty())
        ShowMessage(why);
}

void ListTab::CopySelection()
{
    QModelIndexList cells = table_->selectionModel()->selectedIndexes();
    if (cells.isEmpty() && table_->currentIndex().isValid())
        cells << table_->currentIndex();
    // Sorting puts the cells row by row, left to right. Cells of one row are joined with tabs,
    // rows with line feeds, and the text ends with a line feed. Paste splits on the same marks,
    // and columns skipped in a selection leave no empty cell in the text.
    std::sort(cells.begin(), cells.end());
    QString text;
    int row = cells.isEmpty() ? -1 : cells.front().row();
    for (const QModelIndex& cell : cells) {
        if (cell.row() != row) {
            text += QLatin1Char('\n');
            row = cell.row();
        } else if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) {
            text += QLatin1Char('\t');
        }
        text += cell.data(Qt::DisplayRole).toString();
    }
    if (!cells.isEmpty())
        QApplication::clipboard()->setText(text + QLatin1Char('\n'));
}

void ListTab::ShowContextMenu(const QPoint& at)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("listContextMenu"));
    // The shared actions come first, a null entry standing for a separator.
    for (QAction* action : shared_) {
        if (action)
            menu.addAction(action);
        else
            menu.addSeparator();
    }
    menu.addSeparator();
    const QModelIndex cell = table_->indexAt(at);
    // Edit works on the cell under the pointer; copy, paste and clear act on the selection.
    QAction* edit = menu.addAction(QStringLiteral("&Bearbeiten"), [this, cell] { table_->edit(cell); });
    edit->setEnabled(cell.isValid() && (model_->flags(cell) & Qt::ItemIsEditable));
    menu.addAction(QStringLiteral("&Kopieren"), QKeySequence::Copy, this, [this] { CopySelection(); });
    QAction* paste = menu.addAction(QStringLiteral("&Einfügen"), QKeySequence::Paste, this, [this] { Guarded([this] { PasteClipboard(); }); });
    paste->setEnabled(!QApplication::clipboard()->text().isEmpty());
    if (layout_.lists.front() != ListKind::VehicleBlocks) {
        menu.addAction(QStringLiteral("&Leeren"), QKeySequence(Qt::Key_Delete), this,
                       [this] { Guarded([this] { model_->Clear(table_->selectionModel()->selectedIndexes()); }); });
    } else {
        menu.addSeparator();
        for (QPushButton* button : {addEntryButton_, moveEntryButton_, removeEntryButton_}) {
            // The vehicle tab mirrors its three entry buttons as actions, each enabled as its
            // button is.
            QAction* action = menu.addAction(button->text(), button, &QPushButton::click);
            action->setEnabled(button->isEnabled());
        }
    }
    // exec blocks until the menu closes, so the menu can live on the stack.
    menu.exec(table_->viewport()->mapToGlobal(at));
}

} // namespace vorlux::gui
