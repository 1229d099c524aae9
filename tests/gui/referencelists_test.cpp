// The reference lists in the window: the question at start about a damaged
// or missing list and its repair, the hint in the status strip, and the
// lists window (F12) on its models: typing, pasting and refusing, characters
// the code page lacks, the preview, the save of all six lists, undo and redo,
// search, the context menu, every way of closing with an open cell editor,
// and the two questions (closing with changes, a list changed on disk).
#include "guitest.h"

#include "common/cp1252.h"
#include "dialogs/referencelistsdialog.h"
#include "gui/guard.h"
#include "gui/plaintextlist.h"
#include "refdata/listfile.h"
#include "refdata/listtext.h"

#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextOption>

namespace vorlux::test {
namespace {

namespace fs = std::filesystem;
using gui::Answer;
using Lines = std::vector<std::string>;

// The lines of a list file (CR LF), and back.
Lines LinesOf(const std::string& bytes)
{
    Lines lines;
    size_t start = 0;
    for (size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(bytes.substr(start, at - start));
    if (start < bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}

// A list as a Linux editor writes it anew: UTF-8, LF line ends.
std::string Utf8Lf(const std::string& cp1252)
{
    std::string utf8 = Cp1252ToUtf8(cp1252);
    utf8.erase(std::remove(utf8.begin(), utf8.end(), '\r'), utf8.end());
    return utf8;
}

QString Text(QWidget* dialog, const char* name)
{
    auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(label, nullptr) << name;
    return label ? label->text() : QString();
}

// The lines a word-wrapping label shows `text` in, `width` pixels wide.
QStringList WrappedLabelLines(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

QPushButton* Button(QWidget* dialog, const char* name)
{
    auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

// The cell of a model, as the table shows it.
QString Cell(const gui::ListModelBase& model, int row, int column, int role = Qt::DisplayRole)
{
    return model.index(row, column).data(role).toString();
}

QString Cell(gui::ReferenceListsDialog& d, ListKind kind, int row, int column = -1)
{
    gui::ListModelBase& model = d.ModelOf(kind);
    return Cell(model, row, column < 0 ? model.ColumnOfList(kind) : column);
}

bool Marked(gui::ReferenceListsDialog& d, ListKind kind, int row)
{
    gui::ListModelBase& model = d.ModelOf(kind);
    return model.index(row, model.ColumnOfList(kind)).data(gui::kMarkedRole).toBool();
}

QTableView* View(gui::ReferenceListsDialog& d, ListKind kind)
{
    d.findChild<QTabWidget*>(QStringLiteral("listTabs"))->setCurrentWidget(&d.TabOf(kind));
    return d.TabOf(kind).Table();
}

// Enter in a cell's editor: the view takes the text and closes the editor
// once the event loop has run (Qt queues it).
void PressEnterIn(QWidget* editor)
{
    QPointer<QWidget> open(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != editor || !open; }, 2000));
}

// As the user starts editing a cell: F2 opens the editor, the old text is
// selected and replaced by what is typed (through the input method, for any
// character). The editor stays open.
QLineEdit* TypeWithoutEnter(QTableView* view, int row, int column, const QString& text)
{
    // Back in the window after a message or a small dialog, as the desktop
    // makes it active again (the offscreen platform does not).
    view->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(view->window()));
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row, column));
    QTest::keyClick(view, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_NE(editor, nullptr) << "no cell editor";
    if (!editor)
        return nullptr;
    editor->selectAll();
    TypeText(editor, text);
    return editor;
}

// The same, and Enter takes it.
void TypeIntoCell(QTableView* view, int row, int column, const QString& text)
{
    if (QLineEdit* editor = TypeWithoutEnter(view, row, column, text))
        PressEnterIn(editor);
}

void TypeIntoList(gui::ReferenceListsDialog& d, ListKind kind, int row, const QString& text)
{
    TypeIntoCell(View(d, kind), row, d.ModelOf(kind).ColumnOfList(kind), text);
}

class ReferenceListsTest : public GuiTest {
protected:
    std::string Read(const char* name) const { return ReadFile(work_->Data() / name); }
    void Write(const char* name, const std::string& bytes) const { WriteFile(work_->Data() / name, bytes); }
    // The newest dated backup of a list; empty when there is none.
    std::string Backup(const std::string& name) const
    {
        const auto backups = ListBackups((work_->Data() / name).string());
        return backups.empty() ? std::string() : ReadFile(backups.back());
    }
    bool HasBackup(const std::string& name) const { return !ListBackups((work_->Data() / name).string()).empty(); }

    // Opens the lists window with F12 and runs `work` in it; `work` leaves it
    // closed (Escape, or the window is closed at the end).
    void InListsWindow(const std::function<void(gui::ReferenceListsDialog&)>& work)
    {
        bool ran = false;
        driver_->Then([&](QWidget* w) {
            auto* dialog = qobject_cast<gui::ReferenceListsDialog*>(w);
            ran = true;
            if (!dialog) {
                ADD_FAILURE() << "expected the lists window, got " << w->metaObject()->className();
                w->close();
                return;
            }
            work(*dialog);
            if (dialog->isVisible()) {
                gui::PresetAnswers({Answer::Discard});
                dialog->reject();
                gui::TakeAnsweredQuestions();
                gui::PresetAnswers({}); // unused when nothing was left to ask
            }
        });
        gui::TakeAnsweredQuestions(); // nothing asked before counts
        KeyToMain(Qt::Key_F12);
        EXPECT_TRUE(ran);
    }
    // Waits until the modal windows queued so far have been answered.
    void AnswerQueued() { ASSERT_TRUE(driver_->WaitDone()); }
};

// The program started on lists prepared first; the question at start is
// answered as the driver has been told, and the main window is then active.
class ListWarningTest : public ReferenceListsTest {
protected:
    bool StartInSetUp() const override { return false; }
    void StartAndAnswer()
    {
        program_ = std::make_unique<gui::Program>();
        driver_->mainWindow = &program_->mainWindow();
        program_->ShowMainWindow();
        ASSERT_TRUE(driver_->WaitDone());
        ActivateMain();
    }
};

TEST_F(ListWarningTest, LaterLeavesTheHintAndTheWindowShowsTheDamagedListAsMeant)
{
    const std::string sound = Read("orte.fms");
    const std::string damaged = Utf8Lf(sound);
    Write("orte.fms", damaged);
    // The real question: its buttons, and Escape for "Später".
    driver_->Then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    StartAndAnswer();
    ASSERT_EQ(driver_->seen.size(), 1u);
    const SeenModal& question = driver_->seen[0];
    EXPECT_EQ(question.title, QStringLiteral("Vorlux File Converter NRW"));
    EXPECT_EQ(question.buttons, (QStringList{"&Reparieren", "&Später"}));
    EXPECT_TRUE(question.text.contains(QStringLiteral("orte.fms: UTF-8 statt Codepage 1252; Zeilenenden nur LF statt CR LF")))
        << question.text.toStdString();
    EXPECT_EQ(Read("orte.fms"), damaged);

    auto* hint = Child<QLabel>(Window(), "listHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("Referenzlisten beschädigt (F12)"));
    EXPECT_EQ(Window().ConvertFmsCode("6-9 05-09-83"), "Florian  02/85/09");

    // The damaged list is shown by its meant lines, editable, and repaired.
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        EXPECT_EQ(Cell(d, ListKind::Places, 5), QStringLiteral("Köln"));
        EXPECT_TRUE(d.ModelOf(ListKind::Places).flags(d.ModelOf(ListKind::Places).index(5, 0)) & Qt::ItemIsEditable);
        EXPECT_TRUE(Marked(d, ListKind::Places, 5));
        // Empty lines of an LF-only list are no UTF-8 lines.
        EXPECT_EQ(Cell(d, ListKind::Places, 0, 2), QString());
        EXPECT_EQ(Cell(d, ListKind::Places, 98, 2), QString());
        EXPECT_TRUE(Button(&d, "repairButton")->isEnabled());
        driver_->ThenOk(); // the repair's report
        Button(&d, "repairButton")->click();
        AnswerQueued();
        EXPECT_TRUE(driver_->seen.back().text.startsWith(QStringLiteral("orte.fms: repariert"))) << driver_->seen.back().text.toStdString();
        EXPECT_EQ(Cell(d, ListKind::Places, 5), QStringLiteral("Köln"));
        EXPECT_FALSE(Marked(d, ListKind::Places, 5));
        EXPECT_FALSE(Button(&d, "repairButton")->isEnabled());
    });
    EXPECT_EQ(Read("orte.fms"), sound);
    EXPECT_EQ(Backup("orte.fms"), damaged);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(Window().ConvertFmsCode("6-9 05-09-83"), "Florian K\xf6ln 02/85/09");
}

TEST_F(ListWarningTest, RepairAtStartMendsEveryDamagedListAndKeepsTheOldBytes)
{
    const std::string orte = Utf8Lf(Read("orte.fms"));
    const std::string rufname = "\xef\xbb\xbf" + Read("rufname.fms");
    Write("orte.fms", orte);
    Write("rufname.fms", rufname);
    gui::PresetAnswers({Answer::Repair});
    driver_->ThenOk();
    StartAndAnswer();
    const QStringList asked = gui::TakeAnsweredQuestions();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("\norte.fms: ")) && asked[0].contains(QStringLiteral("\nrufname.fms: Byte-Order-Mark")))
        << asked[0].toStdString();
    EXPECT_EQ(Backup("orte.fms"), orte);
    EXPECT_EQ(Backup("rufname.fms"), rufname);
    EXPECT_EQ(Window().ConvertFmsCode("6-9 05-09-83"), "Florian K\xf6ln 02/85/09");
    EXPECT_FALSE(Child<QLabel>(Window(), "listHint")->isVisible());
}

// A missing pol.fms is told at start as what it does; the window creates it.
TEST_F(ListWarningTest, AMissingPoliceListIsToldAtStartAndInItsTab)
{
    fs::remove(work_->Data() / "pol.fms");
    gui::PresetAnswers({Answer::Cancel});
    StartAndAnswer();
    const QStringList asked = gui::TakeAnsweredQuestions();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("pol.fms fehlt: Polizeicodes brechen mit „Datei nicht gefunden“ ab")))
        << asked[0].toStdString();
    EXPECT_TRUE(Child<QLabel>(Window(), "listHint")->isVisible());
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        const auto* tabs = d.findChild<QTabWidget*>(QStringLiteral("listTabs"));
        EXPECT_EQ(tabs->tabText(1), QStringLiteral("&Polizei (!)"));
        auto* findings = d.findChild<QPlainTextEdit*>(QStringLiteral("policeFindings"));
        EXPECT_TRUE(findings->toPlainText().contains(QStringLiteral("pol.fms: fehlt: Polizeicodes brechen"))) << findings->toPlainText().toStdString();
        View(d, ListKind::Police);
        EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("policeBanner"))->isVisibleTo(&d));
        // Creating it stays one click, and one undo step.
        QPushButton* create = Button(&d, "createPoliceButton");
        create->click();
        EXPECT_TRUE(d.Lists().Present(ListKind::Police));
        TypeIntoList(d, ListKind::Police, 5, QStringLiteral("Bussard"));
        auto* code = d.findChild<QLineEdit*>(QStringLiteral("previewCodeEdit"));
        code->setText(QStringLiteral("1-9 05-08-15"));
        EXPECT_EQ(Text(&d, "editedNameLabel"), QStringLiteral("Bussard 8/15"));
        EXPECT_EQ(Text(&d, "savedNameLabel"), QStringLiteral("(Datei nicht gefunden.)"));
        EXPECT_TRUE(d.SaveLists());
    });
    Lines expected(100);
    expected[5] = "Bussard";
    EXPECT_EQ(LinesOf(Read("pol.fms")), expected);
    EXPECT_FALSE(HasBackup("pol.fms"));
    EXPECT_FALSE(Child<QLabel>(Window(), "listHint")->isVisible());
}

TEST_F(ReferenceListsTest, SoundListsAskNothingAndTheWindowShowsTheDataFolder)
{
    // A block in both groups is a note beside its lines, no damage.
    Write("kfz1.fms", Read("kfz1.fms") + "12 12\r\n");
    EXPECT_TRUE(driver_->seen.empty());
    auto* hint = Window().findChild<QLabel*>(QStringLiteral("listHint"));
    EXPECT_TRUE(!hint || !hint->isVisible());
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Referenzlisten"));
        EXPECT_EQ(d.parentWidget(), &Window());
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("dataDirEdit"))->text().toStdString(), work_->DataDirText());
        gui::ListModelBase& places = d.ModelOf(ListKind::Places);
        EXPECT_EQ(Cell(places, 5, 0), QStringLiteral("Köln"));
        EXPECT_EQ(places.headerData(5, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("05"));
        // Which codes read a place, and their police name.
        EXPECT_TRUE(Cell(places, 5, 1).contains(QStringLiteral("Polizei: ") + QString::fromStdString(Cp1252ToUtf8(LinesOf(Read("pol.fms"))[5]))))
            << Cell(places, 5, 1).toStdString();
        // Organisations side by side; the rows with a role say so.
        gui::ListModelBase& org = d.ModelOf(ListKind::OrgShortNames);
        EXPECT_EQ(Cell(org, 6, 0) + "|" + Cell(org, 6, 1) + "|" + Cell(org, 6, 2), QStringLiteral("Florian|FW|Feuerwehr"));
        EXPECT_TRUE(Cell(org, 1, 3).startsWith(QStringLiteral("Polizei")));
        EXPECT_TRUE(Cell(org, 13, 3).contains(QStringLiteral("wie die Feuerwehr"))) << Cell(org, 13, 3).toStdString();
        // The vehicle blocks as they stand, with their groups and the notes.
        gui::ListModelBase& kfz = d.ModelOf(ListKind::VehicleBlocks);
        EXPECT_EQ(kfz.rowCount(), 26);
        EXPECT_EQ(Cell(kfz, 4, 0) + "|" + Cell(kfz, 4, 1) + "|" + Cell(kfz, 4, 2) + "|" + Cell(kfz, 4, 3),
                  QStringLiteral("12 12|1–4|12|12"));
        EXPECT_EQ(Cell(kfz, 4, 4), QStringLiteral("überdeckt von Zeile 26"));
        EXPECT_EQ(Cell(kfz, 25, 1), QStringLiteral("5–8"));
        EXPECT_EQ(Cell(kfz, 25, 4), QStringLiteral("gilt"));
        EXPECT_EQ(Text(&d, "editedNameLabel"), QStringLiteral("Florian Köln 02/85/09"));
        EXPECT_FALSE(d.HasUnsavedChanges());
        QTest::keyClick(&d, Qt::Key_Escape); // nothing to ask
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(gui::TakeAnsweredQuestions().isEmpty());
}

TEST_F(ReferenceListsTest, TypedNamesPreviewUnderTheMainOptionsAndSaveOnCtrlS)
{
    Action("noPoliceNamesAction")->trigger(); // police codes take the organisation table and the place
    // A line no code reaches, kept as it stands.
    Write("orte.fms", Read("orte.fms") + "\xdc" "berhang\r\n");
    const std::string orte = Read("orte.fms");
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        TypeIntoList(d, ListKind::Places, 5, QStringLiteral("  Köln-Deutz "));
        EXPECT_EQ(Cell(d, ListKind::Places, 5), QStringLiteral("Köln-Deutz")) << "blanks at either end are taken off";
        EXPECT_TRUE(Text(&d, "stateLabel").contains(QStringLiteral("Leerzeichen am Anfang oder Ende entfernt")));
        EXPECT_EQ(Text(&d, "editedNameLabel"), QStringLiteral("Florian Köln-Deutz 02/85/09"));
        EXPECT_EQ(Text(&d, "savedNameLabel"), QStringLiteral("Florian Köln 02/85/09"));
        auto* code = d.findChild<QLineEdit*>(QStringLiteral("previewCodeEdit"));
        code->setText(QStringLiteral("1-9 05-08-15"));
        EXPECT_EQ(Text(&d, "editedNameLabel"), QStringLiteral("Polizei Köln-Deutz 8/15"));
        code->setText(QStringLiteral("6-9 05-A4-83"));
        EXPECT_EQ(Text(&d, "editedNameLabel"), QStringLiteral("('A4' ist kein gültiger Integerwert.)"));
        EXPECT_TRUE(d.HasUnsavedChanges());
        EXPECT_EQ(Read("orte.fms"), orte);

        QTest::keyClick(View(d, ListKind::Places), Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(d.HasUnsavedChanges());
        const QString state = Text(&d, "stateLabel");
        EXPECT_TRUE(QString(state).remove(QChar(0x2060)).startsWith(QStringLiteral("Gespeichert: orte.fms (alte Datei: orte.fms.")))
            << state.toStdString();
        // However narrow the window, the backup's name is not broken across lines.
        const auto backups = ListBackups((work_->Data() / "orte.fms").string());
        ASSERT_FALSE(backups.empty());
        const QString backupName = QString::fromStdString(fs::path(backups.back()).filename().string());
        const QFont font = d.findChild<QLabel*>(QStringLiteral("stateLabel"))->font();
        for (int width = 20; width <= 600; width += 4) {
            const QString shown = WrappedLabelLines(state, font, width).join(QLatin1Char('\n')).remove(QChar(0x2060));
            EXPECT_TRUE(shown.contains(backupName)) << width << " pixels:\n" << shown.toStdString();
        }
        code->setText(QStringLiteral("6-9 05-09-83"));
        EXPECT_EQ(Text(&d, "savedNameLabel"), QStringLiteral("Florian Köln-Deutz 02/85/09"));
    });
    Lines expected = LinesOf(orte);
    expected[5] = "K\xf6ln-Deutz";
    EXPECT_EQ(LinesOf(Read("orte.fms")), expected);
    EXPECT_EQ(Read("orte.fms").substr(Read("orte.fms").size() - 2), "\r\n");
    EXPECT_EQ(Backup("orte.fms"), orte);
    // The next conversion uses it.
    EXPECT_EQ(Window().ConvertFmsCode("6-9 05-09-83"), "Florian K\xf6ln-Deutz 02/85/09");
}

TEST_F(ReferenceListsTest, AllSixListsAreEditedAndSavedWithTheOtherLinesInPlace)
{
    std::map<std::string, Lines> expected;
    for (const char* name : {"orte.fms", "pol.fms", "rufname.fms", "hiorgk.fms", "hiorgl.fms", "kfz1.fms"})
        expected[name] = LinesOf(Read(name));
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        TypeIntoList(d, ListKind::Places, 99, QStringLiteral("Ganz hinten"));
        TypeIntoList(d, ListKind::Police, 5, QStringLiteral("Bussard-Süd"));
        TypeIntoList(d, ListKind::OrgCallNames, 15, QStringLiteral("Fernwirk"));
        TypeIntoList(d, ListKind::OrgShortNames, 15, QStringLiteral("FW²"));
        TypeIntoList(d, ListKind::OrgLongNames, 15, QStringLiteral("Fernwirktelegramme €"));

        QTableView* kfz = View(d, ListKind::VehicleBlocks);
        const auto& model = d.ModelOf(ListKind::VehicleBlocks);
        TypeIntoCell(kfz, 3, gui::VehicleBlockModel::kType, QStringLiteral("11")); // "10 10" -> "10 11"
        // A new entry below row 3, through the small dialog.
        kfz->setCurrentIndex(model.index(3, 0));
        driver_->Then([](QWidget* w) {
            w->findChild<QLineEdit*>(QStringLiteral("blockEdit"))->setText(QStringLiteral("1B"));
            w->findChild<QLineEdit*>(QStringLiteral("typeEdit"))->setText(QStringLiteral("33"));
            AcceptDialog(w);
        });
        Button(&d, "addEntryButton")->click();
        AnswerQueued();
        EXPECT_EQ(Cell(model, 4, 0) + "|" + Cell(model, 4, 1), QStringLiteral("1B 33|1–4"));
        EXPECT_EQ(kfz->currentIndex().row(), 4);
        // "12 12" (now row 5) into the group 5-8, "1A 59" (row 11) removed.
        kfz->setCurrentIndex(model.index(5, 0));
        Button(&d, "moveEntryButton")->click();
        EXPECT_EQ(Cell(model, kfz->currentIndex().row(), 0) + "|" + Cell(model, kfz->currentIndex().row(), 1),
                  QStringLiteral("12 12|5–8"));
        kfz->setCurrentIndex(model.index(10, 0));
        ASSERT_EQ(Cell(model, 10, 0), QStringLiteral("1A 59"));
        Button(&d, "removeEntryButton")->click();

        auto* code = d.findChild<QLineEdit*>(QStringLiteral("previewCodeEdit"));
        code->setText(QStringLiteral("6-9 05-09-1B"));
        EXPECT_EQ(Text(&d, "editedNameLabel"), QStringLiteral("Florian Köln 02/33/02"));
        EXPECT_EQ(Text(&d, "savedNameLabel"), QStringLiteral("Florian Köln 02/?" "?/?" "?"));
        Button(&d, "saveButton")->click();
        EXPECT_FALSE(d.HasUnsavedChanges());
    });
    expected["orte.fms"][99] = "Ganz hinten";
    expected["pol.fms"][5] = "Bussard-S\xfc" "d";
    expected["rufname.fms"][15] = "Fernwirk";
    expected["hiorgk.fms"][15] = "FW\xb2";
    expected["hiorgl.fms"][15] = "Fernwirktelegramme \x80";
    Lines& kfz = expected["kfz1.fms"];
    kfz[3] = "10 11";
    kfz.insert(kfz.begin() + 4, "1B 33");
    const std::string moved = kfz[5];
    kfz.erase(kfz.begin() + 5);
    kfz.erase(kfz.begin() + 10); // "1A 59"
    kfz.push_back(moved);            // after the last entry of group 5-8, the file's last line
    for (const auto& [name, lines] : expected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LinesOf(Read(name.c_str())), lines);
        EXPECT_TRUE(HasBackup(name));
    }
    EXPECT_EQ(Window().ConvertFmsCode("6-9 05-09-1B"), "Florian K\xf6ln 02/33/02");
}

// What decoders write is upper case: a block typed in lower case is taken in
// upper case and said so, in the add dialog and in a block's cell.
TEST_F(ReferenceListsTest, ATypedBlockIsTakenInUpperCaseAsCodesWriteIt)
{
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        QTableView* kfz = View(d, ListKind::VehicleBlocks);
        const auto& model = d.ModelOf(ListKind::VehicleBlocks);
        kfz->setCurrentIndex(model.index(0, 0)); // the heading: the entry goes after the group's last entry
        driver_->Then([](QWidget* w) {
            w->findChild<QLineEdit*>(QStringLiteral("blockEdit"))->setText(QStringLiteral("1c"));
            w->findChild<QLineEdit*>(QStringLiteral("typeEdit"))->setText(QStringLiteral("62"));
            AcceptDialog(w);
        });
        Button(&d, "addEntryButton")->click();
        AnswerQueued();
        const int row = kfz->currentIndex().row();
        EXPECT_EQ(Cell(model, row, 0), QStringLiteral("1C 62"));
        EXPECT_GT(row, 1) << "never between the heading lines";
        EXPECT_TRUE(Text(&d, "stateLabel").contains(QStringLiteral("Block 1c als 1C übernommen"))) << Text(&d, "stateLabel").toStdString();
        auto* code = d.findChild<QLineEdit*>(QStringLiteral("previewCodeEdit"));
        code->setText(QStringLiteral("6-9 05-21-1C"));
        EXPECT_EQ(Text(&d, "editedNameLabel"), QStringLiteral("Florian Köln 05/62/02"));
        // The same in a block's cell.
        TypeIntoCell(kfz, row, gui::VehicleBlockModel::kBlock, QStringLiteral("1d"));
        EXPECT_EQ(Cell(model, row, 0), QStringLiteral("1D 62"));
        // And in the line's cell, where the whole entry is typed.
        auto& blocks = d.ModelOf(ListKind::VehicleBlocks);
        EXPECT_TRUE(blocks.setData(blocks.index(row, gui::VehicleBlockModel::kLine), QStringLiteral("1e 63"), Qt::EditRole));
        EXPECT_EQ(Cell(model, row, gui::VehicleBlockModel::kLine), QStringLiteral("1E 63"));
        EXPECT_EQ(Cell(model, row, gui::VehicleBlockModel::kBlock), QStringLiteral("1E"));
        EXPECT_TRUE(Text(&d, "stateLabel").contains(QStringLiteral("Block 1e als 1E übernommen"))) << Text(&d, "stateLabel").toStdString();
        code->setText(QStringLiteral("6-9 05-21-1E"));
        EXPECT_TRUE(Text(&d, "editedNameLabel").contains(QStringLiteral("/63/"))) << Text(&d, "editedNameLabel").toStdString();
        // A line that is no entry stays as typed.
        EXPECT_TRUE(blocks.setData(blocks.index(row, gui::VehicleBlockModel::kLine), QStringLiteral("; ab hier neu"), Qt::EditRole));
        EXPECT_EQ(Cell(model, row, gui::VehicleBlockModel::kLine), QStringLiteral("; ab hier neu"));
    });
}

TEST_F(ReferenceListsTest, PastedLinesFillTheRowsDownAndRefusedTextChangesNothing)
{
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        QTableView* places = View(d, ListKind::Places);
        places->setFocus();
        places->setCurrentIndex(places->model()->index(10, 0));
        QGuiApplication::clipboard()->setText(QStringLiteral("Hagen-Nord\r\nHamm-Süd\r\nDortmund-Ost\r\n"));
        QTest::keySequence(places, QKeySequence::Paste);
        EXPECT_EQ(Cell(d, ListKind::Places, 10) + "|" + Cell(d, ListKind::Places, 11) + "|" + Cell(d, ListKind::Places, 12)
                      + "|" + Cell(d, ListKind::Places, 13),
                  QStringLiteral("Hagen-Nord|Hamm-Süd|Dortmund-Ost|Herne"));
        // One step of undo.
        QTest::keyClick(places, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Cell(d, ListKind::Places, 10), QStringLiteral("Hagen"));
        QTest::keyClick(places, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Cell(d, ListKind::Places, 12), QStringLiteral("Dortmund-Ost"));

        // Three columns from a spreadsheet into the organisations.
        QTableView* org = View(d, ListKind::OrgCallNames);
        org->setFocus();
        org->setCurrentIndex(org->model()->index(14, 0));
        QGuiApplication::clipboard()->setText(QStringLiteral("Kater\tZS\tZivilschutz Nord\nFern\tFWT\tFernwirken\n"));
        QTest::keySequence(org, QKeySequence::Paste);
        EXPECT_EQ(Cell(d, ListKind::OrgLongNames, 15), QStringLiteral("Fernwirken"));
        EXPECT_EQ(Cell(d, ListKind::OrgLongNames, 14), QStringLiteral("Zivilschutz Nord"));

        // Refused whole, each with a message that says why: a line break, rows
        // beyond 99, a column that only shows.
        for (int i = 0; i < 3; ++i)
            driver_->ThenOk();
        places = View(d, ListKind::Places);
        places->setFocus();
        places->setCurrentIndex(places->model()->index(20, 0));
        QGuiApplication::clipboard()->setText(QStringLiteral("Ohm\nA\u2424B\n"));
        QTest::keySequence(places, QKeySequence::Paste);
        places->setCurrentIndex(places->model()->index(98, 0));
        QGuiApplication::clipboard()->setText(QStringLiteral("a\nb\nc\n"));
        QTest::keySequence(places, QKeySequence::Paste);
        places->setCurrentIndex(places->model()->index(20, 1));
        QGuiApplication::clipboard()->setText(QStringLiteral("Ohm\n"));
        QTest::keySequence(places, QKeySequence::Paste);
        AnswerQueued();
        const size_t n = driver_->seen.size();
        EXPECT_EQ(driver_->seen[n - 3].text,
                  QStringLiteral("Eingefügte Zeile 2: Ein Name enthält keinen Zeilenumbruch. Es wurde nichts eingefügt."));
        EXPECT_TRUE(driver_->seen[n - 2].text.contains(QStringLiteral("über die letzte Zeile der Tabelle hinaus")));
        EXPECT_EQ(driver_->seen[n - 1].text, QStringLiteral("Die Spalte „Verwendung“ zeigt nur an und nimmt nichts auf; "
                                                            "wählen Sie eine Zelle der Namen. Es wurde nichts eingefügt."));
        EXPECT_EQ(Cell(d, ListKind::Places, 20), QStringLiteral("Oberhausen"));
        EXPECT_EQ(Cell(d, ListKind::Places, 99), QString());
        EXPECT_EQ(Text(&d, "stateLabel"),
                  QStringLiteral("Geändert, nicht gespeichert: orte.fms, rufname.fms, hiorgl.fms")); // hiorgk.fms held these texts

    });
}

struct TypedRefusal {
    const char* name;
    ListKind list;
    int row;
    int column;
    QString typed;
    const char* says;
};

void PrintTo(const TypedRefusal& r, std::ostream* os)
{
    *os << r.name;
}

class TypedRefusalTest : public ReferenceListsTest, public ::testing::WithParamInterface<TypedRefusal> {};

TEST_P(TypedRefusalTest, KeepsTheCellAsItWasAndSaysWhy)
{
    const TypedRefusal& r = GetParam();
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        QTableView* view = View(d, r.list);
        const QString before = view->model()->index(r.row, r.column).data().toString();
        driver_->ThenOk();
        TypeIntoCell(view, r.row, r.column, r.typed);
        AnswerQueued();
        EXPECT_TRUE(driver_->seen.back().text.contains(QString::fromUtf8(r.says))) << driver_->seen.back().text.toStdString();
        EXPECT_EQ(view->model()->index(r.row, r.column).data().toString(), before);
        EXPECT_FALSE(d.HasUnsavedChanges());
    });
}

INSTANTIATE_TEST_SUITE_P(
    Cells, TypedRefusalTest,
    ::testing::Values(TypedRefusal{"LineFeed", ListKind::Police, 3, 0, QStringLiteral("A\u2424B"), "keinen Zeilenumbruch"},
                      TypedRefusal{"CtrlZ", ListKind::Places, 1, 0, QStringLiteral("A\x1a"), "Strg+Z"},
                      TypedRefusal{"BlockNotHex", ListKind::VehicleBlocks, 3, 2, QStringLiteral("1G"), "zwei Hexadezimalziffern"},
                      TypedRefusal{"BuiltInBlock", ListKind::VehicleBlocks, 3, 2, QStringLiteral("83"), "kennt das Programm selbst"},
                      TypedRefusal{"TypeNotDigits", ListKind::VehicleBlocks, 3, 3, QStringLiteral("5x"), "zwei Ziffern"}),
    [](const ::testing::TestParamInfo<TypedRefusal>& info) { return std::string(info.param.name); });

// No dead end: characters code page 1252 lacks are kept in their cell,
// marked and named, and the save asks before it writes "?" for them.
TEST_F(ReferenceListsTest, CharactersTheCodePageLacksAreMarkedAndTheSaveAsks)
{
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        TypeIntoList(d, ListKind::Places, 5, QStringLiteral("Ωhm"));
        EXPECT_EQ(Cell(d, ListKind::Places, 5), QStringLiteral("Ωhm"));
        EXPECT_TRUE(Marked(d, ListKind::Places, 5));
        EXPECT_TRUE(d.findChild<QPlainTextEdit*>(QStringLiteral("placesFindings"))->toPlainText().contains(QStringLiteral("Zeile 6 (Code 05) „Ω“ (U+03A9)")));
        // Back to replace it: the cell is shown.
        View(d, ListKind::Places)->setCurrentIndex(d.ModelOf(ListKind::Places).index(0, 0));
        gui::PresetAnswers({Answer::Cancel});
        EXPECT_FALSE(d.SaveLists());
        EXPECT_TRUE(gui::TakeAnsweredQuestions().front().contains(QStringLiteral("orte.fms Zeile 6 (Code 05): „Ω“ (U+03A9)")));
        EXPECT_EQ(View(d, ListKind::Places)->currentIndex().row(), 5);
        EXPECT_TRUE(d.HasUnsavedChanges());
        gui::PresetAnswers({Answer::Proceed});
        EXPECT_TRUE(d.SaveLists());
        gui::TakeAnsweredQuestions();
    });
    EXPECT_EQ(LinesOf(Read("orte.fms"))[5], "?hm");
}

// The question's way back says what it is for: back to replace the
// characters, not "Abbrechen"; Escape takes it and shows the cell.
TEST_F(ReferenceListsTest, TheQuestionMarkQuestionOffersToGoBackToReplace)
{
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        TypeIntoList(d, ListKind::Places, 5, QStringLiteral("Ωhm"));
        View(d, ListKind::Places)->setCurrentIndex(d.ModelOf(ListKind::Places).index(0, 0));
        driver_->Then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        Button(&d, "saveButton")->click();
        AnswerQueued();
        ASSERT_FALSE(driver_->seen.empty());
        const QStringList buttons = driver_->seen.back().buttons;
        EXPECT_TRUE(buttons.contains(QStringLiteral("&Zurück zum Ersetzen"))) << buttons.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(buttons.contains(QStringLiteral("Mit „?“ &speichern")));
        EXPECT_FALSE(buttons.contains(QStringLiteral("Abbrechen")));
        EXPECT_EQ(View(d, ListKind::Places)->currentIndex().row(), 5);
        EXPECT_TRUE(d.HasUnsavedChanges());
    });
    EXPECT_EQ(LinesOf(Read("orte.fms"))[5].find('?'), std::string::npos);
}

// The mark for a line feed inside a name is one the font has: the symbol
// for a newline where the font has it, else an arrow.
TEST(LineFeedMarkChoice, IsTheFirstMarkTheFontHas)
{
    const struct {
        std::vector<char32_t> inFont;
        char16_t mark;
    } cases[] = {
        {{U'\u2424', U'\u21b5', U'\u23ce', U'\u2193'}, u'\u2424'},
        {{U'\u21b5', U'\u2193'}, u'\u21b5'}, // Windows' standard fonts lack U+2424
        {{U'\u23ce'}, u'\u23ce'},
        {{U'\u2193', U'A'}, u'\u2193'},
        {{}, u'\u2424'},
    };
    for (const auto& c : cases) {
        const QChar mark = gui::LineFeedMarkFor([&](char32_t ch) {
            return std::find(c.inFont.begin(), c.inFont.end(), ch) != c.inFont.end();
        });
        EXPECT_EQ(mark.unicode(), c.mark);
        EXPECT_LT(UnicodeToCp1252(mark.unicode()), 0) << "never a character a list can hold";
    }
}

// A line feed inside a name shows as that mark, and the mark given back in a
// cell is the line feed: refused like one.
TEST_F(ReferenceListsTest, ALineFeedInsideANameShowsAsAMarkTheFontHas)
{
    Lines lines = LinesOf(Read("orte.fms"));
    lines[3] = "Bad\nHonnef";
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    Write("orte.fms", bytes);
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        const QString cell = Cell(d, ListKind::Places, 3);
        EXPECT_EQ(cell, QStringLiteral("Bad") + gui::LineFeedMark() + QStringLiteral("Honnef"));
        const QFontMetrics metrics(View(d, ListKind::Places)->font());
        bool fontHasOne = false;
        for (const char32_t c : {U'\u2424', U'\u21b5', U'\u23ce', U'\u2193'})
            fontHasOne = fontHasOne || metrics.inFontUcs4(c);
        if (fontHasOne) {
            EXPECT_TRUE(metrics.inFontUcs4(gui::LineFeedMark().unicode()));
        }

        gui::ListModelBase& model = d.ModelOf(ListKind::Places);
        gui::PresetAnswers({Answer::Ok});
        EXPECT_FALSE(model.setData(model.index(3, model.ColumnOfList(ListKind::Places)), cell + QStringLiteral(" Ost"),
                                   Qt::EditRole));
        QStringList told;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            told += gui::TakeAnsweredQuestions();
            return !told.isEmpty();
        }));
        EXPECT_TRUE(!told.isEmpty() && told.front().contains(QStringLiteral("Zeilenumbruch"))) << told.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(d.HasUnsavedChanges());
    });
}

// A list the repair refuses (characters it cannot convert) is edited here
// instead, and saved sound.
TEST_F(ReferenceListsTest, AUtf8ListWithCharactersTheRepairRefusesIsEditedAndSavedSound)
{
    Lines lines = LinesOf(Read("orte.fms"));
    lines[96] = "Wroc\xc5\x82" "aw";   // UTF-8 already
    lines[97] = "\xce\xa9-Leitstelle";
    std::string utf8;
    for (size_t i = 0; i < lines.size(); ++i)
        utf8 += (i == 96 || i == 97 ? lines[i] : Cp1252ToUtf8(lines[i])) + "\n";
    Write("orte.fms", utf8);
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        EXPECT_EQ(Cell(d, ListKind::Places, 5), QStringLiteral("Köln"));
        EXPECT_EQ(Cell(d, ListKind::Places, 96), QStringLiteral("Wrocław"));
        EXPECT_TRUE(Marked(d, ListKind::Places, 96));
        driver_->ThenOk();
        Button(&d, "repairButton")->click();
        AnswerQueued();
        EXPECT_TRUE(driver_->seen.back().text.contains(QStringLiteral("Zeile 97 (Code 96) enthält „ł“ (U+0142)")))
            << driver_->seen.back().text.toStdString();
        EXPECT_TRUE(driver_->seen.back().text.contains(QStringLiteral("Bearbeiten Sie die markierten Zeilen hier")));
        // Shown in the lists window: no advice to open it.
        EXPECT_FALSE(driver_->seen.back().text.contains(QStringLiteral("F12"))) << driver_->seen.back().text.toStdString();
        EXPECT_FALSE(driver_->seen.back().text.contains(QStringLiteral("Tools > Referenzlisten")));
        TypeIntoList(d, ListKind::Places, 96, QStringLiteral("Breslau"));
        TypeIntoList(d, ListKind::Places, 97, QStringLiteral("Leitstelle"));
        EXPECT_TRUE(d.SaveLists());
        EXPECT_TRUE(gui::TakeAnsweredQuestions().isEmpty());
    });
    lines[96] = "Breslau";
    lines[97] = "Leitstelle";
    EXPECT_EQ(LinesOf(Read("orte.fms")), lines);
    EXPECT_EQ(Read("orte.fms").find('\n'), Read("orte.fms").find("\r\n") + 1);
    EXPECT_EQ(Window().ConvertFmsCode("6-9 05-09-83"), "Florian K\xf6ln 02/85/09");
}

// Every way of closing takes the text of a cell still being edited first.
class OpenEditorCloseTest : public ReferenceListsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OpenEditorCloseTest, TheOpenEditTakenThenTheQuestionSavesIt)
{
    const std::string way = GetParam();
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        TypeWithoutEnter(View(d, ListKind::Places), 10, 0, QStringLiteral("Hagen-Haspe"));
        gui::PresetAnswers({Answer::Save});
        if (way == "CloseButtonOfTheWindow")
            d.close(); // Alt+F4 and the title bar's button
        else if (way == "Schliessen")
            Button(&d, "closeButton")->click();
        else if (way == "MainWindowCloses")
            Window().close();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(gui::TakeAnsweredQuestions(), QStringList{"Die Referenzlisten wurden geändert. Vor dem Schließen speichern?"});
    });
    EXPECT_EQ(LinesOf(Read("orte.fms"))[10], "Hagen-Haspe");
}

INSTANTIATE_TEST_SUITE_P(Ways, OpenEditorCloseTest, ::testing::Values("CloseButtonOfTheWindow", "Schliessen", "MainWindowCloses"));

TEST_F(ReferenceListsTest, ClosingWithChangesAsksAndSavesDiscardsOrStays)
{
    const std::string orte = Read("orte.fms");
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        TypeIntoList(d, ListKind::Places, 5, QStringLiteral("Colonia"));
        gui::PresetAnswers({Answer::Cancel});
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(gui::TakeAnsweredQuestions(),
                  QStringList{"Die Referenzlisten wurden geändert. Vor dem Schließen speichern?"});
        gui::PresetAnswers({Answer::Discard});
        Button(&d, "closeButton")->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Read("orte.fms"), orte);
    EXPECT_FALSE(HasBackup("orte.fms"));
}

TEST_F(ReferenceListsTest, AListChangedOnDiskIsOverwrittenOnlyWhenTheUserAgrees)
{
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        TypeIntoList(d, ListKind::Places, 5, QStringLiteral("Colonia"));
        const std::string other = "von einem anderen Programm\r\n";
        Write("orte.fms", other);
        gui::PresetAnswers({Answer::No});
        EXPECT_FALSE(d.SaveLists());
        const QStringList asked = gui::TakeAnsweredQuestions();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].startsWith(QStringLiteral("orte.fms wurde geändert, seit dieses Fenster die Liste gelesen hat")));
        EXPECT_EQ(Read("orte.fms"), other);
        EXPECT_TRUE(d.HasUnsavedChanges());

        gui::PresetAnswers({Answer::Yes});
        EXPECT_TRUE(d.SaveLists());
        EXPECT_EQ(LinesOf(Read("orte.fms"))[5], "Colonia");
        EXPECT_EQ(Backup("orte.fms"), other);
        EXPECT_EQ(gui::TakeAnsweredQuestions().size(), 1);
        // Saved once, the list is the window's again: no question.
        TypeIntoList(d, ListKind::Places, 6, QStringLiteral("Bottrop-Mitte"));
        EXPECT_TRUE(d.SaveLists());
        EXPECT_TRUE(gui::TakeAnsweredQuestions().isEmpty());
    });
}

// A list keeper's tools: undo and redo (keys and context menu), search, the
// full text of a long cell, and the removal of an entry undone.
TEST_F(ReferenceListsTest, UndoRedoSearchAndTheContextMenu)
{
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        QTableView* kfz = View(d, ListKind::VehicleBlocks);
        const auto& model = d.ModelOf(ListKind::VehicleBlocks);
        const int rows = model.rowCount();
        kfz->setCurrentIndex(model.index(3, 0));
        const QString removed = Cell(model, 3, 0);
        Button(&d, "removeEntryButton")->click();
        EXPECT_EQ(model.rowCount(), rows - 1);
        kfz->setFocus();
        QTest::keyClick(kfz, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(model.rowCount(), rows);
        EXPECT_EQ(Cell(model, 3, 0), removed);
        EXPECT_FALSE(d.HasUnsavedChanges());

        // The context menu holds undo and redo, search, the cell's commands
        // and the entry commands.
        QStringList menu;
        QTimer::singleShot(50, [&menu] {
            if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* a : popup->actions())
                    if (!a->isSeparator())
                        menu << a->text();
                popup->close();
            }
        });
        emit kfz->customContextMenuRequested(kfz->visualRect(model.index(3, 0)).center());
        EXPECT_TRUE(menu.contains(QStringLiteral("&Wiederherstellen: Eintrag entfernen"))) << menu.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(menu.contains(QStringLiteral("&Suchen...")));
        EXPECT_TRUE(menu.contains(QStringLiteral("Eintrag &hinzufügen...")));
        EXPECT_TRUE(menu.contains(QStringLiteral("&Einfügen")));

        // Strg+F, a text, Enter: the next cell holding it, in any tab.
        QTest::keyClick(kfz, Qt::Key_F, Qt::ControlModifier);
        auto* find = d.findChild<QLineEdit*>(QStringLiteral("findEdit"));
        ASSERT_TRUE(find->isVisible());
        QTest::keyClicks(find, QStringLiteral("gelsen"));
        QTest::keyClick(find, Qt::Key_Return);
        QTableView* places = d.TabOf(ListKind::Places).Table();
        EXPECT_EQ(d.findChild<QTabWidget*>(QStringLiteral("listTabs"))->currentWidget(), &d.TabOf(ListKind::Places));
        EXPECT_EQ(places->currentIndex().row(), 9);
        EXPECT_TRUE(Text(&d, "stateLabel").startsWith(QStringLiteral("Gefunden: Orte, Zeile 09")));
        QTest::keyClick(find, Qt::Key_Escape); // closes the search, not the window
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(find->isVisible());

        // A long text can be read whole.
        const QString longName = QString(60, QLatin1Char('x')) + QStringLiteral(" Ende");
        TypeIntoList(d, ListKind::Places, 7, longName);
        EXPECT_TRUE(Cell(d.ModelOf(ListKind::Places), 7, 0, Qt::ToolTipRole).startsWith(longName));
    });
}

// Searching keeps the keys in the search field, also when a hit lies in
// another tab: Enter goes on to the next hit, and Esc there closes the search
// only, never the window with its unsaved change.
TEST_F(ReferenceListsTest, TheSearchFieldKeepsTheKeysAndEscClosesOnlyTheSearch)
{
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        TypeIntoList(d, ListKind::Places, 5, QStringLiteral("Colonia"));
        ASSERT_TRUE(d.HasUnsavedChanges());
        QTableView* places = View(d, ListKind::Places);
        places->setCurrentIndex(d.ModelOf(ListKind::Places).index(0, 0));
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        places->setFocus();
        QTest::keyClick(places, Qt::Key_F, Qt::ControlModifier);
        auto* find = d.findChild<QLineEdit*>(QStringLiteral("findEdit"));
        ASSERT_TRUE(find->isVisible());
        ASSERT_EQ(QApplication::focusWidget(), find);
        QTest::keyClicks(find, QStringLiteral("Lippe"));

        // Enter where the keys are, hit after hit: Orte first, then Polizei.
        auto* tabs = d.findChild<QTabWidget*>(QStringLiteral("listTabs"));
        QList<QWidget*> tabsOfHits;
        for (int hit = 0; hit < 6 && tabs->currentWidget() != &d.TabOf(ListKind::Police); ++hit) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            tabsOfHits << tabs->currentWidget();
            EXPECT_EQ(QApplication::focusWidget(), find) << "after hit " << hit + 1;
        }
        ASSERT_FALSE(tabsOfHits.isEmpty());
        EXPECT_EQ(tabsOfHits.front(), &d.TabOf(ListKind::Places));
        EXPECT_EQ(tabs->currentWidget(), &d.TabOf(ListKind::Police));
        EXPECT_TRUE(Text(&d, "stateLabel").startsWith(QStringLiteral("Gefunden: Polizei"))) << Text(&d, "stateLabel").toStdString();

        // Esc where the keys are: the search closes; nothing is asked, and
        // the window stays with its change.
        gui::PresetAnswers({Answer::Cancel});
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(gui::TakeAnsweredQuestions().isEmpty());
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(find->isVisible());
        EXPECT_EQ(Cell(d, ListKind::Places, 5), QStringLiteral("Colonia"));
        EXPECT_TRUE(d.HasUnsavedChanges());
    });
}

// After the lists change, the open file's names are made with older lists:
// the window says so and "Neu umsetzen" gives the codes not edited by hand
// their new names, in one undo step.
TEST_F(ReferenceListsTest, NamesMadeWithOlderListsAreConvertedAnewKeepingHandEdits)
{
    const fs::path source = work_->Path() / "wache.bos";
    WriteFile(source, CodeFile({"[Rufnamen]", "6-9 05-09-83", "9-9 06-03-83", "6-9 07-07-10", "[Selektiv]"}));
    Window().OpenCodeFile(QString::fromStdString(source.string()));
    auto* names = Child<QPlainTextEdit>(Window(), "callNameList");
    ASSERT_EQ(ListLines(names).size(), 4);
    // A hand edit of the third name.
    QTextCursor cursor(names->document()->findBlockByNumber(3));
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(QStringLiteral(" (Reserve)"));
    const QString handEdited = ListLines(names)[3];
    const QString before = ListLines(names)[1];

    InListsWindow([&](gui::ReferenceListsDialog& d) {
        TypeIntoList(d, ListKind::Places, 5, QStringLiteral("Köln-Mitte"));
        TypeIntoList(d, ListKind::Places, 7, QStringLiteral("Duisburg-Süd"));
        gui::PresetAnswers({Answer::Proceed});
        Button(&d, "saveButton")->click();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    const QStringList asked = gui::TakeAnsweredQuestions();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("Die Rufnamen der geöffneten Datei wurden mit den vorigen Referenzlisten")));
    EXPECT_EQ(ListLines(names)[1], QStringLiteral("Florian Köln-Mitte 02/85/09"));
    EXPECT_EQ(ListLines(names)[3], handEdited) << "hand edits are kept";
    EXPECT_TRUE(StatusText().startsWith(QStringLiteral("1 Rufname neu umgesetzt, 1 von Hand geänderter behalten")))
        << StatusText().toStdString();
    // One undo step back.
    names->undo();
    EXPECT_EQ(ListLines(names)[1], before);
    EXPECT_EQ(ListLines(names)[3], handEdited);

    // Changed on disk by another program: the hint, and the command in the Datei menu.
    std::string orte = Read("orte.fms");
    orte.replace(orte.find("K\xf6ln-Mitte\r\n"), 10, "Colonia");
    Write("orte.fms", orte);
    ActivateMain();
    auto* hint = Child<QLabel>(Window(), "namesHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    ASSERT_TRUE(Action("reconvertAction")->isEnabled());
    Action("reconvertAction")->trigger();
    EXPECT_EQ(ListLines(names)[1], QStringLiteral("Florian Colonia 02/85/09"));
    EXPECT_FALSE(hint->isVisible());
}

} // namespace
} // namespace vorlux::test
