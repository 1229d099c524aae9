#include "dialogs/referencelistsdialog.h"

#include "common/cp1252.h"
#include "common/error.h"
#include "common/platform_file.h"
#include "gui/filedialog.h"
#include "gui/guard.h"
#include "gui/plaintextlist.h"
#include "refdata/listrepair.h"
#include "refdata/listtext.h"
#include "refdata/refdata.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace vorlux::gui {

namespace {

// The text a cell holds as last taken; an edit is compared with it.
constexpr int kCommittedRole = Qt::UserRole;
// On a vehicle-block row: the row is an entry (or was added as one), so its
// block and type may be edited.
constexpr int kEntryRole = Qt::UserRole + 1;

// Columns of the vehicle-block table.
enum VehicleColumn { kLineColumn, kGroupColumn, kBlockColumn, kTypeColumn, kFindingColumn, kVehicleColumns };

// The findings that make a list read-only until it is repaired: an edit
// would mix encodings or line ends that the repair must tell apart.
bool NeedsRepairFirst(FindingKind kind)
{
    return kind == FindingKind::Utf8Text || kind == FindingKind::Utf16Text || kind == FindingKind::ByteOrderMark
           || kind == FindingKind::LineFeedsOnly;
}

bool IsHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
           || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

// Why a name cannot be taken as typed or pasted; empty when it can.
QString NameRefusal(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
        if (cp == U'\n' || cp == U'\r' || cp == U'\u2424')
            return QStringLiteral("Ein Name enthält keinen Zeilenumbruch. Die Eingabe wurde nicht übernommen.");
        if (cp == 0 || cp == 0x1a)
            return QStringLiteral("Ein Name enthält kein Steuerzeichen (NUL oder Strg+Z): Strg+Z beendet die Datei "
                                  "für das Programm. Die Eingabe wurde nicht übernommen.");
        if (UnicodeToCp1252(cp) < 0 || QChar::isSurrogate(cp))
            return QString::fromStdString(DescribeCharacter(cp))
                   + QStringLiteral(" gibt es in Codepage 1252 nicht, in der die Referenzlisten gespeichert "
                                    "sind. Die Eingabe wurde nicht übernommen.");
    }
    return {};
}

QTableWidgetItem* Item(const QString& text, bool editable)
{
    auto* item = new QTableWidgetItem(text);
    item->setData(kCommittedRole, text);
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (editable)
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    return item;
}

QTableWidget* MakeTable(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* table = new QTableWidget(parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setColumnCount(static_cast<int>(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    table->setTabKeyNavigation(false); // Tab leaves the table, as everywhere else in the window
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->setWordWrap(false);
    return table;
}

QPlainTextEdit* MakeFindings(QWidget* parent, const char* name)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setMaximumHeight(box->fontMetrics().height() * 5 + 12);
    box->setTabChangesFocus(true);
    return box;
}

QLabel* MakeBanner(QWidget* parent, const char* name)
{
    auto* banner = new QLabel(parent);
    banner->setObjectName(QString::fromLatin1(name));
    banner->setWordWrap(true);
    banner->setTextFormat(Qt::PlainText);
    QPalette pal = banner->palette();
    pal.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x00));
    banner->setPalette(pal);
    banner->hide();
    return banner;
}

// A code table after new texts for its codes (null: no line).
ListText WithTableTexts(const ListText& old, int codes, const std::vector<const std::string*>& texts)
{
    const size_t table = static_cast<size_t>(codes);
    size_t length = std::min(old.lines.size(), table);
    for (size_t i = 0; i < texts.size() && i < table; ++i)
        if (texts[i])
            length = std::max(length, i + 1);
    ListText result;
    for (size_t i = 0; i < length; ++i)
        result.lines.push_back(i < texts.size() && texts[i] ? *texts[i] : std::string());
    for (size_t i = table; i < old.lines.size(); ++i)
        result.lines.push_back(old.lines[i]);
    result.rest = old.rest;
    return result;
}

QString FileName(ListKind kind)
{
    return QString::fromLatin1(InfoOf(kind).fileName);
}

QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

struct ReferenceListsDialog::List {
    ListKind kind;
    std::string path;
    ListFileBytes file; // as read, or as saved last
    ListText text;      // its lines
    std::vector<ListFinding> findings; // of the list as edited
    bool readOnly = false;
    bool created = false; // created in the window, not saved yet
    bool edited = false;
    QString problem; // why it is read-only

    bool Present() const { return (file.exists && !file.special && file.error.empty()) || created; }
    bool Editable() const { return Present() && !readOnly; }
    // No file at all: the list may be created.
    bool Missing() const { return !Present() && !file.special && file.error.empty(); }
};

struct ReferenceListsDialog::TableColumn {
    QTableWidget* table;
    int column;
    ListKind kind;
};

ReferenceListsDialog::ReferenceListsDialog(std::string dataDir, OptionsSource options, QWidget* parent)
    : QDialog(parent), dataDir_(std::move(dataDir)), options_(std::move(options))
{
    setObjectName(QStringLiteral("referenceListsDialog"));
    setWindowTitle(QStringLiteral("Referenzlisten"));
    for (const ListInfo& info : ReferenceLists()) {
        auto list = std::make_unique<List>();
        list->kind = info.kind;
        list->path = dataDir_ + info.fileName;
        lists_.push_back(std::move(list));
    }
    previewDir_ = std::make_unique<QTemporaryDir>();
    BuildWindow();
    Guarded([this] {
        for (const ListInfo& info : ReferenceLists())
            LoadList(info.kind);
        UpdateFindings();
        UpdatePreview();
    });
}

ReferenceListsDialog::~ReferenceListsDialog() = default;

ReferenceListsDialog::List& ReferenceListsDialog::ListOf(ListKind kind)
{
    for (auto& list : lists_)
        if (list->kind == kind)
            return *list;
    return *lists_.front();
}

const ReferenceListsDialog::List& ReferenceListsDialog::ListOf(ListKind kind) const
{
    return const_cast<ReferenceListsDialog*>(this)->ListOf(kind);
}

void ReferenceListsDialog::BuildWindow()
{
    auto* folderLabel = new QLabel(QStringLiteral("&Datenordner:"), this);
    dataDirEdit_ = new QLineEdit(PathFromBytes(dataDir_), this);
    dataDirEdit_->setObjectName(QStringLiteral("dataDirEdit"));
    dataDirEdit_->setReadOnly(true);
    folderLabel->setBuddy(dataDirEdit_);
    openFolderButton_ = new QPushButton(QStringLiteral("Ordner ö&ffnen"), this);
    openFolderButton_->setObjectName(QStringLiteral("openFolderButton"));
    connect(openFolderButton_, &QPushButton::clicked, this, [this] { Guarded([this] { OnOpenFolder(); }); });
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(dataDirEdit_, 1);
    folderRow->addWidget(openFolderButton_);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("listTabs"));
    tabs_->addTab(BuildCodeTab(ListKind::Places, QStringLiteral("Ort"), placesTable_, placesFindings_, placesBanner_),
                  QStringLiteral("&Orte"));
    tabs_->addTab(BuildCodeTab(ListKind::Police, QStringLiteral("Polizeirufname"), policeTable_, policeFindings_,
                               policeBanner_),
                  QStringLiteral("&Polizei"));
    tabs_->addTab(BuildOrganisationTab(), QStringLiteral("Or&ganisationen"));
    tabs_->addTab(BuildVehicleBlockTab(), QStringLiteral("Fahrzeug&blöcke"));
    // A tab chosen (also with its Alt key) puts the keys into its table.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        QTableWidget* const tables[] = {placesTable_, policeTable_, organisationsTable_, vehicleBlocksTable_};
        if (index >= 0 && index < 4)
            tables[index]->setFocus();
    });

    auto* previewLabel = new QLabel(QStringLiteral("&Vorschau, FMS-Code:"), this);
    previewCodeEdit_ = new QLineEdit(QStringLiteral("6-9 05-09-83"), this);
    previewCodeEdit_->setObjectName(QStringLiteral("previewCodeEdit"));
    previewCodeEdit_->setMaxLength(12);
    previewCodeEdit_->setFixedWidth(previewCodeEdit_->fontMetrics().horizontalAdvance(QStringLiteral("W-9 WW-WW-WW")) + 16);
    previewLabel->setBuddy(previewCodeEdit_);
    connect(previewCodeEdit_, &QLineEdit::textChanged, this, [this] { Guarded([this] { UpdatePreview(); }); });
    editedNameLabel_ = new QLabel(this);
    editedNameLabel_->setObjectName(QStringLiteral("editedNameLabel"));
    savedNameLabel_ = new QLabel(this);
    savedNameLabel_->setObjectName(QStringLiteral("savedNameLabel"));
    for (QLabel* label : {editedNameLabel_, savedNameLabel_}) {
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    QFont bold = editedNameLabel_->font();
    bold.setBold(true);
    editedNameLabel_->setFont(bold);
    auto* previewRow = new QHBoxLayout;
    previewRow->addWidget(previewLabel);
    previewRow->addWidget(previewCodeEdit_);
    previewRow->addStretch();
    auto* names = new QVBoxLayout;
    auto* editedRow = new QHBoxLayout;
    editedRow->addWidget(new QLabel(QStringLiteral("Mit den bearbeiteten Listen:"), this));
    editedRow->addWidget(editedNameLabel_, 1);
    auto* savedRow = new QHBoxLayout;
    savedRow->addWidget(new QLabel(QStringLiteral("Mit den gespeicherten Listen:"), this));
    savedRow->addWidget(savedNameLabel_, 1);
    names->addLayout(editedRow);
    names->addLayout(savedRow);

    stateLabel_ = new QLabel(this);
    stateLabel_->setObjectName(QStringLiteral("stateLabel"));
    stateLabel_->setTextFormat(Qt::PlainText);
    repairButton_ = new QPushButton(QStringLiteral("&Reparieren"), this);
    repairButton_->setObjectName(QStringLiteral("repairButton"));
    saveButton_ = new QPushButton(QStringLiteral("&Speichern"), this);
    saveButton_->setObjectName(QStringLiteral("saveButton"));
    closeButton_ = new QPushButton(QStringLiteral("Schließen"), this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    // Enter in a table cell finishes the edit; it presses no button.
    for (QPushButton* button : {openFolderButton_, repairButton_, saveButton_, closeButton_}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(repairButton_, &QPushButton::clicked, this, [this] { Guarded([this] { OnRepair(); }); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { Guarded([this] { OnSave(); }); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { reject(); });
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, [this] { Guarded([this] { OnSave(); }); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(stateLabel_, 1);
    buttons->addWidget(repairButton_);
    buttons->addWidget(saveButton_);
    buttons->addWidget(closeButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addWidget(tabs_, 1);
    layout->addLayout(previewRow);
    layout->addLayout(names);
    layout->addLayout(buttons);
    resize(780, 640);
    placesTable_->setFocus();
    placesTable_->setCurrentCell(0, 0);
}

QWidget* ReferenceListsDialog::BuildCodeTab(ListKind kind, const QString& column, QTableWidget*& table,
                                            QPlainTextEdit*& findings, QLabel*& banner)
{
    auto* page = new QWidget(this);
    const bool places = kind == ListKind::Places;
    table = MakeTable(page, places ? "placesTable" : "policeTable", {column, QStringLiteral("Hinweis")});
    table->setRowCount(InfoOf(kind).codes);
    QStringList codes;
    for (int i = 0; i < InfoOf(kind).codes; ++i)
        codes << QString::fromStdString(CodeText(kind, static_cast<size_t>(i)));
    table->setVerticalHeaderLabels(codes);
    table->setColumnWidth(0, 300);
    WatchTable(table, true);
    columns_.push_back({table, 0, kind});
    findings = MakeFindings(page, places ? "placesFindings" : "policeFindings");
    banner = MakeBanner(page, places ? "placesBanner" : "policeBanner");
    QPushButton* create = MakeCreateButton(page, kind, places ? "createPlacesButton" : "createPoliceButton",
                                           QStringLiteral("%1 &anlegen"));

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(banner);
    layout->addWidget(create, 0, Qt::AlignLeft);
    layout->addWidget(table, 1);
    layout->addWidget(findings);
    return page;
}

QWidget* ReferenceListsDialog::BuildOrganisationTab()
{
    auto* page = new QWidget(this);
    organisationsTable_ = MakeTable(page, "organisationsTable",
                                    {QStringLiteral("4m-Rufname"), QStringLiteral("Abkürzung"), QStringLiteral("Langform"),
                                     QStringLiteral("Hinweis")});
    organisationsTable_->setRowCount(16);
    QStringList codes;
    for (size_t i = 0; i < 16; ++i)
        codes << QString::fromStdString(CodeText(ListKind::OrgCallNames, i));
    organisationsTable_->setVerticalHeaderLabels(codes);
    for (int c = 0; c < 3; ++c)
        organisationsTable_->setColumnWidth(c, c == 2 ? 220 : 130);
    WatchTable(organisationsTable_, true);
    const ListKind kinds[] = {ListKind::OrgCallNames, ListKind::OrgShortNames, ListKind::OrgLongNames};
    for (int c = 0; c < 3; ++c)
        columns_.push_back({organisationsTable_, c, kinds[c]});
    organisationsFindings_ = MakeFindings(page, "organisationsFindings");
    organisationsBanner_ = MakeBanner(page, "organisationsBanner");

    auto* createRow = new QHBoxLayout;
    const char* const names[] = {"createRufnameButton", "createHiorgkButton", "createHiorglButton"};
    for (int k = 0; k < 3; ++k)
        createRow->addWidget(MakeCreateButton(page, kinds[k], names[k], QStringLiteral("%1 anlegen")));
    createRow->addStretch();

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(organisationsBanner_);
    layout->addLayout(createRow);
    layout->addWidget(organisationsTable_, 1);
    layout->addWidget(organisationsFindings_);
    return page;
}

QWidget* ReferenceListsDialog::BuildVehicleBlockTab()
{
    auto* page = new QWidget(this);
    vehicleBlocksTable_ = MakeTable(page, "vehicleBlocksTable",
                                    {QStringLiteral("Zeile"), QStringLiteral("Fahrzeugnummern"), QStringLiteral("Block"),
                                     QStringLiteral("Typ"), QStringLiteral("Befund")});
    vehicleBlocksTable_->setColumnWidth(kLineColumn, 260);
    vehicleBlocksTable_->setColumnWidth(kGroupColumn, 130);
    vehicleBlocksTable_->setColumnWidth(kBlockColumn, 50);
    vehicleBlocksTable_->setColumnWidth(kTypeColumn, 50);
    WatchTable(vehicleBlocksTable_, false);
    vehicleBlocksFindings_ = MakeFindings(page, "vehicleBlocksFindings");
    vehicleBlocksBanner_ = MakeBanner(page, "vehicleBlocksBanner");
    QPushButton* create =
        MakeCreateButton(page, ListKind::VehicleBlocks, "createVehicleBlocksButton", QStringLiteral("%1 anlegen"));

    addEntryButton_ = new QPushButton(QStringLiteral("Eintrag &hinzufügen"), page);
    addEntryButton_->setObjectName(QStringLiteral("addEntryButton"));
    moveEntryButton_ = new QPushButton(QStringLiteral("In die andere Gr&uppe"), page);
    moveEntryButton_->setObjectName(QStringLiteral("moveEntryButton"));
    removeEntryButton_ = new QPushButton(QStringLiteral("Eintrag &entfernen"), page);
    removeEntryButton_->setObjectName(QStringLiteral("removeEntryButton"));
    for (QPushButton* button : {addEntryButton_, moveEntryButton_, removeEntryButton_})
        button->setAutoDefault(false);
    connect(addEntryButton_, &QPushButton::clicked, this, [this] { Guarded([this] { OnAddEntry(); }); });
    connect(moveEntryButton_, &QPushButton::clicked, this, [this] { Guarded([this] { OnMoveEntry(); }); });
    connect(removeEntryButton_, &QPushButton::clicked, this, [this] { Guarded([this] { OnRemoveEntry(); }); });
    auto* entryRow = new QHBoxLayout;
    entryRow->addWidget(addEntryButton_);
    entryRow->addWidget(moveEntryButton_);
    entryRow->addWidget(removeEntryButton_);
    entryRow->addStretch();

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(vehicleBlocksBanner_);
    layout->addWidget(create, 0, Qt::AlignLeft);
    layout->addWidget(vehicleBlocksTable_, 1);
    layout->addLayout(entryRow);
    layout->addWidget(vehicleBlocksFindings_);
    return page;
}

void ReferenceListsDialog::WatchTable(QTableWidget* table, bool paste)
{
    if (paste)
        table->installEventFilter(this);
    connect(table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        Guarded([this, item] { OnItemChanged(item); });
    });
}

QPushButton* ReferenceListsDialog::MakeCreateButton(QWidget* page, ListKind kind, const char* name, const QString& caption)
{
    auto* create = new QPushButton(caption.arg(FileName(kind)), page);
    create->setObjectName(QString::fromLatin1(name));
    create->setProperty("list", static_cast<int>(kind));
    create->setAutoDefault(false);
    create->hide();
    connect(create, &QPushButton::clicked, this, [this, kind] { Guarded([this, kind] { OnCreateList(kind); }); });
    createButtons_.push_back(create);
    return create;
}

const ReferenceListsDialog::TableColumn* ReferenceListsDialog::ColumnOf(const QTableWidget* table, int column) const
{
    for (const TableColumn& c : columns_)
        if (c.table == table && c.column == column)
            return &c;
    return nullptr;
}

void ReferenceListsDialog::LoadList(ListKind kind)
{
    List& list = ListOf(kind);
    list.file = ReadListFile(list.path);
    list.text = SplitListText(list.file.bytes);
    list.created = false;
    list.edited = false;
    list.readOnly = false;
    list.problem.clear();
    if (list.file.special) {
        list.readOnly = true;
        list.problem = FileName(kind) + QStringLiteral(" ist keine gewöhnliche Datei und wird hier nicht bearbeitet.");
    } else if (!list.file.error.empty()) {
        list.readOnly = true;
        list.problem = FileName(kind) + QStringLiteral(" kann nicht gelesen werden: ") + Utf8(list.file.error) + QStringLiteral(".");
    } else {
        QStringList summaries;
        for (const ListFinding& f : CheckListBytes(kind, list.file.bytes))
            if (NeedsRepairFirst(f.kind))
                summaries << Utf8(f.summary);
        if (!summaries.isEmpty()) {
            list.readOnly = true;
            list.problem = FileName(kind) + QStringLiteral(" ist beschädigt (") + summaries.join(QStringLiteral("; "))
                           + QStringLiteral(") und kann erst nach dem Reparieren bearbeitet werden.");
        }
    }

    filling_ = true;
    if (kind == ListKind::VehicleBlocks) {
        FillVehicleBlocks();
    } else {
        for (const TableColumn& c : columns_)
            if (c.kind == kind)
                FillCodeTable(c.table, c.column, list);
    }
    filling_ = false;
    previewStale_ = true;
}

void ReferenceListsDialog::FillCodeTable(QTableWidget* table, int column, const List& list)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        const auto line = static_cast<size_t>(row);
        const QString text = line < list.text.lines.size() ? ListTextFromCp1252(list.text.lines[line]) : QString();
        table->setItem(row, column, Item(text, list.Editable()));
        if (!table->item(row, table->columnCount() - 1))
            table->setItem(row, table->columnCount() - 1, Item(QString(), false));
    }
}

void ReferenceListsDialog::FillVehicleBlocks()
{
    const List& list = ListOf(ListKind::VehicleBlocks);
    QTableWidget* table = vehicleBlocksTable_;
    table->setRowCount(0);
    table->setRowCount(static_cast<int>(list.text.lines.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const std::string& line = list.text.lines[static_cast<size_t>(row)];
        const QString text = ListTextFromCp1252(line);
        const bool entry = text.size() >= 2 && IsHexDigit(text[0]) && IsHexDigit(text[1]);
        table->setItem(row, kLineColumn, Item(text, list.Editable()));
        table->setItem(row, kGroupColumn, Item(QString(), false));
        auto* block = Item(entry ? text.left(2) : QString(), entry && list.Editable());
        block->setData(kEntryRole, entry);
        table->setItem(row, kBlockColumn, block);
        table->setItem(row, kTypeColumn, Item(entry ? text.mid(3, 2) : QString(), entry && list.Editable()));
        table->setItem(row, kFindingColumn, Item(QString(), false));
    }
}

std::vector<std::string> ReferenceListsDialog::VehicleLines() const
{
    std::vector<std::string> lines;
    for (int row = 0; row < vehicleBlocksTable_->rowCount(); ++row)
        lines.push_back(Cp1252FromListText(vehicleBlocksTable_->item(row, kLineColumn)->text()));
    return lines;
}

std::string ReferenceListsDialog::EditedBytes(const List& list) const
{
    if (!list.edited)
        return list.file.bytes;
    if (list.kind == ListKind::VehicleBlocks) {
        ListText text{VehicleLines(), list.text.rest};
        return JoinListText(text);
    }
    const TableColumn* column = nullptr;
    for (const TableColumn& c : columns_)
        if (c.kind == list.kind)
            column = &c;
    const auto codes = static_cast<size_t>(InfoOf(list.kind).codes);
    // A line the file has keeps its place even when emptied; beyond the
    // file's end only a code with a text makes a line (pol.fms gives the
    // codes beyond its end its last line). A list made here gets all codes.
    const size_t fileLines = list.created ? codes : std::min(list.text.lines.size(), codes);
    std::vector<std::string> texts(codes);
    std::vector<const std::string*> given(codes, nullptr);
    for (size_t row = 0; row < codes; ++row) {
        texts[row] = Cp1252FromListText(column->table->item(static_cast<int>(row), column->column)->text());
        if (row < fileLines || !texts[row].empty())
            given[row] = &texts[row];
    }
    return JoinListText(WithTableTexts(list.text, static_cast<int>(codes), given));
}

bool ReferenceListsDialog::HasUnsavedChanges() const
{
    return std::any_of(lists_.begin(), lists_.end(), [](const auto& l) { return l->edited; });
}

void ReferenceListsDialog::MarkEdited(ListKind kind)
{
    ListOf(kind).edited = true;
    previewStale_ = true;
}

void ReferenceListsDialog::OnItemChanged(QTableWidgetItem* item)
{
    if (filling_)
        return;
    QTableWidget* table = item->tableWidget();
    const QString committed = item->data(kCommittedRole).toString();
    const QString text = item->text();
    if (text == committed)
        return;

    QString refusal;
    const bool vehicles = table == vehicleBlocksTable_;
    if (vehicles && item->column() == kBlockColumn) {
        if (!text.isEmpty() && (text.size() != 2 || !IsHexDigit(text[0]) || !IsHexDigit(text[1])))
            refusal = QStringLiteral("Ein Block besteht aus zwei Hexadezimalziffern, wie die FMS-Codes sie an Stelle "
                                     "11\u201312 tragen (z. B. 1A); die Groß- und Kleinschreibung zählt.");
    } else if (vehicles && item->column() == kTypeColumn) {
        const auto digit = [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); };
        if (!text.isEmpty() && (text.size() != 2 || !digit(text[0]) || !digit(text[1])))
            refusal = QStringLiteral("Ein Fahrzeugtyp besteht aus zwei Ziffern (z. B. 05).");
    } else {
        refusal = NameRefusal(text);
    }
    filling_ = true;
    if (!refusal.isEmpty()) {
        item->setText(committed);
        filling_ = false;
        // After the editor has closed, so that it cannot hand in the refused
        // text a second time.
        QTimer::singleShot(0, this, [refusal] { ShowMessage(refusal); });
        return;
    }
    item->setData(kCommittedRole, text);
    ListKind kind = ListKind::VehicleBlocks;
    if (vehicles) {
        const int row = item->row();
        QTableWidgetItem* line = table->item(row, kLineColumn);
        QTableWidgetItem* block = table->item(row, kBlockColumn);
        QTableWidgetItem* type = table->item(row, kTypeColumn);
        if (item->column() == kLineColumn) {
            // A line typed anew: whether it is an entry is read from it.
            const bool entry = text.size() >= 2 && IsHexDigit(text[0]) && IsHexDigit(text[1]);
            const bool wasEntry = block->data(kEntryRole).toBool();
            for (QTableWidgetItem* cell : {block, type}) {
                cell->setFlags(entry || wasEntry ? cell->flags() | Qt::ItemIsEditable : cell->flags() & ~Qt::ItemIsEditable);
            }
            block->setData(kEntryRole, entry || wasEntry);
            block->setText(entry ? text.left(2) : QString());
            type->setText(entry ? text.mid(3, 2) : QString());
            block->setData(kCommittedRole, block->text());
            type->setData(kCommittedRole, type->text());
        } else {
            // An entry is its block, a separator and its type.
            const QString old = line->text();
            const QString separator = old.size() > 2 ? old.mid(2, 1) : QStringLiteral(" ");
            const QString composed = block->text().isEmpty() && type->text().isEmpty()
                                         ? QString()
                                         : block->text().leftJustified(2, QLatin1Char(' ')) + separator + type->text();
            line->setText(composed);
            line->setData(kCommittedRole, composed);
        }
    } else {
        kind = ColumnOf(table, item->column())->kind;
    }
    filling_ = false;
    MarkEdited(kind);
    UpdateFindings();
    UpdatePreview();
}

bool ReferenceListsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        for (QTableWidget* table : {placesTable_, policeTable_, organisationsTable_}) {
            if (watched == table) {
                Guarded([this, table] { PasteLines(table); });
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ReferenceListsDialog::PasteLines(QTableWidget* table)
{
    QStringList lines = QGuiApplication::clipboard()->text().split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the line end after the last cell
    if (lines.isEmpty())
        return;
    const int startRow = std::max(table->currentRow(), 0);
    const int startColumn = std::max(table->currentColumn(), 0);
    if (startRow + lines.size() > table->rowCount()) {
        ShowMessage(QStringLiteral("Die %1 eingefügten Zeilen reichen ab Code %2 über den letzten Code hinaus. Es wurde "
                                   "nichts eingefügt.")
                        .arg(lines.size())
                        .arg(table->verticalHeaderItem(startRow)->text()));
        return;
    }
    std::vector<std::pair<QTableWidgetItem*, QString>> changes;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        for (qsizetype j = 0; j < cells.size(); ++j) {
            const int row = startRow + static_cast<int>(i);
            const int column = startColumn + static_cast<int>(j);
            const TableColumn* target = ColumnOf(table, column);
            if (!target || !ListOf(target->kind).Editable()) {
                ShowMessage(QStringLiteral("Die eingefügten Zeilen haben mehr Spalten, als die Tabelle ab hier "
                                           "bearbeiten lässt. Es wurde nichts eingefügt."));
                return;
            }
            if (const QString refusal = NameRefusal(cells[j]); !refusal.isEmpty()) {
                ShowMessage(QStringLiteral("Eingefügte Zeile %1: ").arg(i + 1) + refusal);
                return;
            }
            changes.emplace_back(table->item(row, column), cells[j]);
        }
    }
    filling_ = true;
    for (const auto& [item, text] : changes) {
        item->setText(text);
        item->setData(kCommittedRole, text);
        MarkEdited(ColumnOf(table, item->column())->kind);
    }
    filling_ = false;
    UpdateFindings();
    UpdatePreview();
}

void ReferenceListsDialog::OnAddEntry()
{
    if (!ListOf(ListKind::VehicleBlocks).Editable())
        return;
    QTableWidget* table = vehicleBlocksTable_;
    const int row = table->currentRow() < 0 ? table->rowCount() : table->currentRow() + 1;
    filling_ = true;
    table->insertRow(row);
    table->setItem(row, kLineColumn, Item(QString(), true));
    table->setItem(row, kGroupColumn, Item(QString(), false));
    auto* block = Item(QString(), true);
    block->setData(kEntryRole, true);
    table->setItem(row, kBlockColumn, block);
    table->setItem(row, kTypeColumn, Item(QString(), true));
    table->setItem(row, kFindingColumn, Item(QString(), false));
    filling_ = false;
    MarkEdited(ListKind::VehicleBlocks);
    UpdateFindings();
    table->setCurrentCell(row, kBlockColumn);
    table->setFocus();
    table->editItem(block);
}

void ReferenceListsDialog::OnMoveEntry()
{
    QTableWidget* table = vehicleBlocksTable_;
    const int row = table->currentRow();
    if (!ListOf(ListKind::VehicleBlocks).Editable() || row < 0 || !table->item(row, kBlockColumn)->data(kEntryRole).toBool())
        return;
    const auto lines = VehicleLines();
    const auto marker = std::find(lines.begin(), lines.end(), "[2]");
    const int markerRow = marker == lines.end() ? -1 : static_cast<int>(marker - lines.begin());
    const bool toSecond = markerRow < 0 || row < markerRow;

    // Where the entry goes: after the last entry of the other group; else at
    // the end of the file (group 5-8) or right before the marker (group 1-4).
    QList<QTableWidgetItem*> taken;
    for (int c = 0; c < kVehicleColumns; ++c)
        taken << table->takeItem(row, c);
    filling_ = true;
    table->removeRow(row);
    int markerAfter = markerRow > row ? markerRow - 1 : markerRow;
    int target = -1;
    if (toSecond && markerAfter < 0) {
        markerAfter = table->rowCount();
        table->insertRow(markerAfter);
        table->setItem(markerAfter, kLineColumn, Item(QStringLiteral("[2]"), true));
        table->setItem(markerAfter, kGroupColumn, Item(QString(), false));
        auto* block = Item(QString(), false);
        block->setData(kEntryRole, false);
        table->setItem(markerAfter, kBlockColumn, block);
        table->setItem(markerAfter, kTypeColumn, Item(QString(), false));
        table->setItem(markerAfter, kFindingColumn, Item(QString(), false));
    }
    const int from = toSecond ? markerAfter + 1 : 0;
    const int to = toSecond ? table->rowCount() : markerAfter;
    for (int r = from; r < to; ++r)
        if (table->item(r, kBlockColumn)->data(kEntryRole).toBool())
            target = r + 1;
    if (target < 0)
        target = toSecond ? table->rowCount() : markerAfter;
    table->insertRow(target);
    for (int c = 0; c < kVehicleColumns; ++c)
        table->setItem(target, c, taken[c]);
    filling_ = false;
    MarkEdited(ListKind::VehicleBlocks);
    UpdateFindings();
    UpdatePreview();
    table->setCurrentCell(target, kBlockColumn);
}

void ReferenceListsDialog::OnRemoveEntry()
{
    QTableWidget* table = vehicleBlocksTable_;
    const int row = table->currentRow();
    if (!ListOf(ListKind::VehicleBlocks).Editable() || row < 0 || !table->item(row, kBlockColumn)->data(kEntryRole).toBool())
        return;
    filling_ = true;
    table->removeRow(row);
    filling_ = false;
    MarkEdited(ListKind::VehicleBlocks);
    UpdateFindings();
    UpdatePreview();
}

void ReferenceListsDialog::OnCreateList(ListKind kind)
{
    List& list = ListOf(kind);
    if (!list.Missing())
        return;
    list.created = true;
    list.text = {};
    list.file = {};
    filling_ = true;
    if (kind == ListKind::VehicleBlocks) {
        FillVehicleBlocks();
    } else {
        for (const TableColumn& c : columns_)
            if (c.kind == kind)
                FillCodeTable(c.table, c.column, list);
    }
    filling_ = false;
    MarkEdited(kind);
    UpdateFindings();
    UpdatePreview();
}

void ReferenceListsDialog::UpdateFindings()
{
    for (auto& list : lists_)
        list->findings = list->Present() && !list->readOnly ? CheckListBytes(list->kind, EditedBytes(*list))
                         : list->Present()                ? CheckListBytes(list->kind, list->file.bytes)
                                                          : std::vector<ListFinding>{};

    // The hints beside the rows: the findings that name a row, and what a row
    // stands for.
    const ConversionOptions options = options_ ? options_() : ConversionOptions{};
    for (QTableWidget* table : {placesTable_, policeTable_, organisationsTable_}) {
        const int hintColumn = table->columnCount() - 1;
        std::map<int, QStringList> hints;
        for (const TableColumn& c : columns_) {
            if (c.table != table)
                continue;
            const List& list = ListOf(c.kind);
            const QString prefix = table == organisationsTable_ ? FileName(c.kind) + QStringLiteral(": ") : QString();
            for (const ListFinding& f : list.findings)
                for (const size_t line : f.lines)
                    if (line < static_cast<size_t>(table->rowCount()))
                        hints[static_cast<int>(line)] << prefix + Utf8(f.summary);
            if (c.kind == ListKind::Police && list.Present()) {
                const size_t count = SplitListText(EditedBytes(list)).lines.size();
                for (size_t row = count; row < static_cast<size_t>(table->rowCount()) && count > 0; ++row)
                    hints[static_cast<int>(row)] << QStringLiteral("nicht in der Datei: bekommt die letzte Zeile (Code %1)")
                                                        .arg(QString::fromStdString(CodeText(ListKind::Police, count - 1)));
            }
        }
        if (table == organisationsTable_) {
            hints[1].prepend(QStringLiteral("Polizei (mit individuellen Polizeirufnamen: pol.fms)"));
            hints[6].prepend(QStringLiteral("Feuerwehr"));
            hints[13].prepend(options.othersAsFireBrigade
                                  ? QStringLiteral("Sonstige: gezeigt wie die Feuerwehr (Code 6), "
                                                   "solange \u201eSonst.=Feuerwehr\u201c an ist")
                                  : QStringLiteral("Sonstige (\u201eSonst.=Feuerwehr\u201c ist aus)"));
        }
        filling_ = true;
        for (int row = 0; row < table->rowCount(); ++row) {
            const auto it = hints.find(row);
            QTableWidgetItem* hint = table->item(row, hintColumn);
            hint->setText(it == hints.end() ? QString() : it->second.join(QStringLiteral("; ")));
            hint->setToolTip(hint->text());
        }
        filling_ = false;
    }

    // Vehicle blocks: the group of every entry, the findings beside their lines.
    {
        const List& list = ListOf(ListKind::VehicleBlocks);
        std::map<size_t, QStringList> notes;
        for (const ListFinding& f : list.findings)
            for (size_t i = 0; i < f.lines.size(); ++i)
                notes[f.lines[i]] << Utf8(i < f.lineNotes.size() ? f.lineNotes[i] : f.summary);
        filling_ = true;
        bool second = false;
        for (int row = 0; row < vehicleBlocksTable_->rowCount(); ++row) {
            const QString line = vehicleBlocksTable_->item(row, kLineColumn)->text();
            if (line == QLatin1String("[2]"))
                second = true;
            const bool entry = line.size() >= 2 && IsHexDigit(line[0]) && IsHexDigit(line[1]);
            QString group;
            if (line == QLatin1String("[2]"))
                group = QStringLiteral("ab hier 5\u20138");
            else if (entry)
                group = second ? QStringLiteral("5\u20138") : QStringLiteral("1\u20134");
            vehicleBlocksTable_->item(row, kGroupColumn)->setText(group);
            const auto it = notes.find(static_cast<size_t>(row));
            QTableWidgetItem* finding = vehicleBlocksTable_->item(row, kFindingColumn);
            finding->setText(it == notes.end() ? QString() : it->second.join(QStringLiteral("; ")));
            finding->setToolTip(finding->text());
        }
        QStringList rows;
        for (int row = 0; row < vehicleBlocksTable_->rowCount(); ++row)
            rows << QString::number(row + 1);
        vehicleBlocksTable_->setVerticalHeaderLabels(rows);
        filling_ = false;
    }

    // Per tab: the findings and notes, the banner of a list that is not
    // edited here, the buttons that create a missing list.
    struct Tab {
        int index;
        QString title;
        std::vector<ListKind> kinds;
        QPlainTextEdit* findings;
        QLabel* banner;
    };
    const Tab tabs[] = {
        {0, QStringLiteral("&Orte"), {ListKind::Places}, placesFindings_, placesBanner_},
        {1, QStringLiteral("&Polizei"), {ListKind::Police}, policeFindings_, policeBanner_},
        {2, QStringLiteral("Or&ganisationen"), {ListKind::OrgCallNames, ListKind::OrgShortNames, ListKind::OrgLongNames},
         organisationsFindings_, organisationsBanner_},
        {3, QStringLiteral("Fahrzeug&blöcke"), {ListKind::VehicleBlocks}, vehicleBlocksFindings_, vehicleBlocksBanner_},
    };
    for (const Tab& tab : tabs) {
        QStringList lines;
        QStringList problems;
        bool damaged = false;
        for (const ListKind kind : tab.kinds) {
            const List& list = ListOf(kind);
            if (list.Missing()) {
                problems << FileName(kind) + QStringLiteral(" fehlt im Datenordner.")
                         + (kind == ListKind::Police ? QStringLiteral(" Polizeicodes brechen dann mit \u201eDatei nicht "
                                                                      "gefunden\u201c ab.")
                                                     : QString());
                damaged = damaged || InfoOf(kind).Required();
            }
            if (!list.problem.isEmpty())
                problems << list.problem;
            for (const ListFinding& f : list.findings) {
                lines << (f.damage ? QString() : QStringLiteral("Hinweis: ")) + Utf8(f.Text());
                damaged = damaged || f.damage;
            }
        }
        tab.findings->setPlainText(lines.isEmpty() ? QStringLiteral("Keine Befunde.") : lines.join(QLatin1Char('\n')));
        tab.banner->setText(problems.join(QLatin1Char('\n')));
        tab.banner->setVisible(!problems.isEmpty());
        tabs_->setTabText(tab.index, damaged ? tab.title + QStringLiteral(" (!)") : tab.title);
    }
    for (QPushButton* create : createButtons_) {
        const List& list = ListOf(static_cast<ListKind>(create->property("list").toInt()));
        create->setVisible(list.Missing());
    }
    const bool vehiclesEditable = ListOf(ListKind::VehicleBlocks).Editable();
    for (QPushButton* button : {addEntryButton_, moveEntryButton_, removeEntryButton_})
        button->setEnabled(vehiclesEditable);

    bool repairable = false;
    for (const auto& list : lists_)
        if (list->file.exists && !list->edited)
            repairable = repairable || [&] {
                const ListRepair r = PlanListRepair(list->kind, list->file.bytes);
                return r.changed && r.refusal.empty();
            }();
    repairButton_->setEnabled(repairable);
    saveButton_->setEnabled(HasUnsavedChanges());
    QStringList edited;
    for (const auto& list : lists_)
        if (list->edited)
            edited << FileName(list->kind);
    if (!edited.isEmpty())
        stateLabel_->setText(QStringLiteral("Geändert, nicht gespeichert: ") + edited.join(QStringLiteral(", ")));
}

void ReferenceListsDialog::WritePreviewLists()
{
    if (!previewDir_->isValid())
        throw Error("Die Vorschau kann keinen Ordner für die bearbeiteten Listen anlegen");
    const std::string dir = PathBytes(QDir::toNativeSeparators(previewDir_->path())) + DirSeparator();
    for (const auto& list : lists_) {
        const std::string path = dir + InfoOf(list->kind).fileName;
        RemoveFileQuietly(path);
        if (!list->Present())
            continue;
        NativeFile file(path, NativeFile::Mode::Create);
        const std::string bytes = EditedBytes(*list);
        file.Write(bytes.data(), bytes.size());
        file.Close();
    }
    previewStale_ = false;
}

void ReferenceListsDialog::UpdatePreview()
{
    const std::string code = Cp1252FromListText(previewCodeEdit_->text());
    const ConversionOptions options = options_ ? options_() : ConversionOptions{};
    const auto name = [&](const std::string& dataDir) {
        try {
            return ListTextFromCp1252(ConvertFmsCode(code, options, dataDir));
        } catch (const Error& e) {
            return QStringLiteral("(") + Utf8(ErrorBoxText(e.what())) + QStringLiteral(")");
        }
    };
    try {
        if (previewStale_)
            WritePreviewLists();
        editedNameLabel_->setText(name(PathBytes(QDir::toNativeSeparators(previewDir_->path())) + DirSeparator()));
    } catch (const Error& e) {
        editedNameLabel_->setText(QStringLiteral("(") + Utf8(ErrorBoxText(e.what())) + QStringLiteral(")"));
    }
    savedNameLabel_->setText(name(dataDir_));
}

bool ReferenceListsDialog::SaveLists()
{
    bool all = true;
    QStringList saved;
    for (auto& entry : lists_) {
        List& list = *entry;
        if (!list.edited)
            continue;
        const std::string bytes = EditedBytes(list);
        const ListFileBytes now = ReadListFile(list.path);
        const bool changedOnDisk =
            now.exists != list.file.exists || now.bytes != list.file.bytes || now.error != list.file.error;
        if (changedOnDisk
            && AskYesNo(FileName(list.kind)
                        + QStringLiteral(" wurde geändert, seit dieses Fenster die Liste gelesen hat (von einem anderen "
                                         "Programm). Mit den Änderungen aus diesem Fenster überschreiben?"))
                   != Answer::Yes) {
            all = false;
            continue;
        }
        WriteListFile(list.path, bytes);
        list.file = ReadListFile(list.path);
        list.text = SplitListText(list.file.bytes);
        list.edited = false;
        list.created = false;
        saved << FileName(list.kind);
        previewStale_ = true;
    }
    UpdateFindings();
    UpdatePreview();
    if (!saved.isEmpty() && !HasUnsavedChanges())
        stateLabel_->setText(QStringLiteral("Gespeichert: ") + saved.join(QStringLiteral(", ")));
    return all;
}

void ReferenceListsDialog::OnSave()
{
    // An edit still open in a cell counts.
    if (QWidget* focus = focusWidget())
        focus->clearFocus();
    SaveLists();
}

void ReferenceListsDialog::OnRepair()
{
    const auto outcomes = RepairLists(dataDir_);
    QStringList report;
    for (const std::string& line : RepairReport(outcomes))
        report << Utf8(line);
    // A list edited here keeps its edits; its save then asks, as the file
    // changed on disk.
    for (const ListRepairOutcome& o : outcomes)
        if (o.written && !ListOf(o.repair.list).edited)
            LoadList(o.repair.list);
    UpdateFindings();
    UpdatePreview();
    ShowMessage(report.isEmpty() ? QStringLiteral("Nichts zu reparieren.") : report.join(QStringLiteral("\n\n")));
}

void ReferenceListsDialog::OnOpenFolder()
{
    const QString folder = PathFromBytes(dataDir_);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        ShowMessage(QStringLiteral("Der Ordner kann nicht geöffnet werden: ") + QDir::toNativeSeparators(folder));
}

void ReferenceListsDialog::reject()
{
    bool mayClose = true;
    if (HasUnsavedChanges()) {
        Guarded([&] {
            switch (AskSaveDiscardCancel(QStringLiteral("Die Referenzlisten wurden geändert. Vor dem Schließen speichern?"),
                                         QStringLiteral("&Speichern"))) {
            case Answer::Save:
                mayClose = false;
                mayClose = SaveLists();
                break;
            case Answer::Discard:
                break;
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
        UpdateFindings();
        UpdatePreview();
    });
}

} // namespace vorlux::gui
