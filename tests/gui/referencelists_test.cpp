// The reference lists in the window: the question at start about a damaged
// list and its repair, the hint in the status strip, and the lists window
// (F12): typing, pasting and refusing, the preview, the save of all six lists,
// and the two questions (closing with changes, a list changed on disk).
#include "guitest.h"

#include "common/cp1252.h"
#include "dialogs/referencelistsdialog.h"
#include "gui/guard.h"
#include "refdata/listfile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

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

QTableWidget* Table(QWidget* dialog, const char* name)
{
    auto* table = dialog->findChild<QTableWidget*>(QString::fromLatin1(name));
    EXPECT_NE(table, nullptr) << name;
    return table;
}

QString Text(QWidget* dialog, const char* name)
{
    auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(label, nullptr) << name;
    return label ? label->text() : QString();
}

QPushButton* Button(QWidget* dialog, const char* name)
{
    auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

void ShowTab(QWidget* dialog, int index)
{
    dialog->findChild<QTabWidget*>(QStringLiteral("listTabs"))->setCurrentIndex(index);
}

// Enter in a cell's editor: the view takes the text and closes the editor
// once the event loop has run (Qt queues it).
void PressEnterIn(QWidget* editor)
{
    QPointer<QWidget> open(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != editor || !open; }, 2000));
}

// As the user edits a cell: F2 opens the editor, the old text is selected
// and replaced by what is typed (through the input method, for any
// character), Enter takes it.
void TypeIntoCell(QTableWidget* table, int row, int column, const QString& text)
{
    table->setFocus();
    table->setCurrentCell(row, column);
    QTest::keyClick(table, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "no cell editor";
    editor->selectAll();
    TypeText(editor, text);
    PressEnterIn(editor);
}

QString Cell(QTableWidget* table, int row, int column)
{
    return table->item(row, column)->text();
}

class ReferenceListsTest : public GuiTest {
protected:
    std::string Read(const char* name) const { return ReadFile(work_->Data() / name); }
    // The newest dated backup of a list; empty when there is none.
    std::string Backup(const std::string& name) const
    {
        const auto backups = ListBackups((work_->Data() / name).string());
        return backups.empty() ? std::string() : ReadFile(backups.back());
    }
    bool HasBackup(const std::string& name) const { return !ListBackups((work_->Data() / name).string()).empty(); }
    void Write(const char* name, const std::string& bytes) const { WriteFile(work_->Data() / name, bytes); }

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

TEST_F(ListWarningTest, LaterLeavesTheHintAndTheWindowRepairsTheList)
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

    // In the window the damaged list is shown, but not edited before the repair.
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        QTableWidget* places = Table(&d, "placesTable");
        EXPECT_FALSE(places->item(5, 0)->flags() & Qt::ItemIsEditable);
        EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("placesBanner"))->isVisibleTo(&d));
        EXPECT_TRUE(Button(&d, "repairButton")->isEnabled());
        driver_->ThenOk(); // the repair's report
        Button(&d, "repairButton")->click();
        AnswerQueued();
        EXPECT_TRUE(driver_->seen.back().text.startsWith(QStringLiteral("orte.fms: repariert"))) << driver_->seen.back().text.toStdString();
        EXPECT_TRUE(places->item(5, 0)->flags() & Qt::ItemIsEditable);
        EXPECT_EQ(Cell(places, 5, 0), QStringLiteral("Köln"));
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
        EXPECT_EQ(Cell(Table(&d, "placesTable"), 5, 0), QStringLiteral("Köln"));
        EXPECT_EQ(Table(&d, "placesTable")->verticalHeaderItem(5)->text(), QStringLiteral("05"));
        // Organisations side by side, the rows with a role say so.
        QTableWidget* org = Table(&d, "organisationsTable");
        EXPECT_EQ(Cell(org, 6, 0) + "|" + Cell(org, 6, 1) + "|" + Cell(org, 6, 2), QStringLiteral("Florian|FW|Feuerwehr"));
        EXPECT_TRUE(Cell(org, 1, 3).startsWith(QStringLiteral("Polizei")));
        EXPECT_TRUE(Cell(org, 13, 3).contains(QStringLiteral("wie die Feuerwehr"))) << Cell(org, 13, 3).toStdString();
        // The vehicle blocks as they stand, with their groups and the notes.
        QTableWidget* kfz = Table(&d, "vehicleBlocksTable");
        EXPECT_EQ(kfz->rowCount(), 26);
        EXPECT_EQ(Cell(kfz, 4, 0) + "|" + Cell(kfz, 4, 1) + "|" + Cell(kfz, 4, 2) + "|" + Cell(kfz, 4, 3),
                  QStringLiteral("12 12|1–4|12|12"));
        EXPECT_EQ(Cell(kfz, 4, 4), QStringLiteral("überdeckt von Zeile 26"));
        EXPECT_EQ(Cell(kfz, 25, 1), QStringLiteral("5–8"));
        EXPECT_EQ(Cell(kfz, 25, 4), QStringLiteral("gilt"));
        EXPECT_TRUE(Text(&d, "editedNameLabel") == QStringLiteral("Florian Köln 02/85/09"));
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
        TypeIntoCell(Table(&d, "placesTable"), 5, 0, QStringLiteral("Köln-Deutz"));
        EXPECT_EQ(Text(&d, "editedNameLabel"), QStringLiteral("Florian Köln-Deutz 02/85/09"));
        EXPECT_EQ(Text(&d, "savedNameLabel"), QStringLiteral("Florian Köln 02/85/09"));
        auto* code = d.findChild<QLineEdit*>(QStringLiteral("previewCodeEdit"));
        code->setText(QStringLiteral("1-9 05-08-15"));
        EXPECT_EQ(Text(&d, "editedNameLabel"), QStringLiteral("Polizei Köln-Deutz 8/15"));
        code->setText(QStringLiteral("6-9 05-A4-83"));
        EXPECT_EQ(Text(&d, "editedNameLabel"), QStringLiteral("('A4' ist kein gültiger Integerwert.)"));
        EXPECT_TRUE(d.HasUnsavedChanges());
        EXPECT_EQ(Read("orte.fms"), orte);

        QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(d.HasUnsavedChanges());
        EXPECT_EQ(Text(&d, "stateLabel"), QStringLiteral("Gespeichert: orte.fms"));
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
        TypeIntoCell(Table(&d, "placesTable"), 99, 0, QStringLiteral("Ganz hinten"));
        ShowTab(&d, 1);
        TypeIntoCell(Table(&d, "policeTable"), 5, 0, QStringLiteral("Bussard-Süd"));
        ShowTab(&d, 2);
        QTableWidget* org = Table(&d, "organisationsTable");
        TypeIntoCell(org, 15, 0, QStringLiteral("Fernwirk"));
        TypeIntoCell(org, 15, 1, QStringLiteral("FW²"));
        TypeIntoCell(org, 15, 2, QStringLiteral("Fernwirktelegramme €"));

        ShowTab(&d, 3);
        QTableWidget* kfz = Table(&d, "vehicleBlocksTable");
        TypeIntoCell(kfz, 3, 3, QStringLiteral("11")); // "10 10" -> "10 11"
        kfz->setCurrentCell(3, 2);
        Button(&d, "addEntryButton")->click(); // below it; the block's editor opens
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        TypeText(editor, QStringLiteral("1B"));
        PressEnterIn(editor);
        TypeIntoCell(kfz, 4, 3, QStringLiteral("33"));
        EXPECT_EQ(Cell(kfz, 4, 0) + "|" + Cell(kfz, 4, 1), QStringLiteral("1B 33|1–4"));
        // "12 12" (now row 5) into the group 5-8, "1A 59" (row 11) removed.
        kfz->setCurrentCell(5, 0);
        Button(&d, "moveEntryButton")->click();
        EXPECT_EQ(Cell(kfz, kfz->currentRow(), 0) + "|" + Cell(kfz, kfz->currentRow(), 1), QStringLiteral("12 12|5–8"));
        kfz->setCurrentCell(10, 0);
        ASSERT_EQ(Cell(kfz, 10, 0), QStringLiteral("1A 59"));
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

TEST_F(ReferenceListsTest, PastedLinesFillTheRowsDownAndRefusedTextChangesNothing)
{
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        QTableWidget* places = Table(&d, "placesTable");
        places->setFocus();
        places->setCurrentCell(10, 0);
        QGuiApplication::clipboard()->setText(QStringLiteral("Hagen-Nord\r\nHamm-Süd\r\nDortmund-Ost\r\n"));
        QTest::keySequence(places, QKeySequence::Paste);
        EXPECT_EQ(Cell(places, 10, 0) + "|" + Cell(places, 11, 0) + "|" + Cell(places, 12, 0) + "|" + Cell(places, 13, 0),
                  QStringLiteral("Hagen-Nord|Hamm-Süd|Dortmund-Ost|Herne"));

        // Three columns from a spreadsheet into the organisations.
        ShowTab(&d, 2);
        QTableWidget* org = Table(&d, "organisationsTable");
        org->setFocus();
        org->setCurrentCell(14, 0);
        QGuiApplication::clipboard()->setText(QStringLiteral("Kater\tZS\tZivilschutz Nord\nFern\tFWT\tFernwirken\n"));
        QTest::keySequence(org, QKeySequence::Paste);
        EXPECT_EQ(Cell(org, 15, 2), QStringLiteral("Fernwirken"));
        EXPECT_EQ(Cell(org, 14, 2), QStringLiteral("Zivilschutz Nord"));

        // Refused whole: a character outside the code page, rows beyond 99.
        driver_->ThenOk();
        driver_->ThenOk();
        places->setFocus();
        places->setCurrentCell(20, 0);
        QGuiApplication::clipboard()->setText(QStringLiteral("Ohm\nΩ-Stadt\n"));
        QTest::keySequence(places, QKeySequence::Paste);
        places->setCurrentCell(98, 0);
        QGuiApplication::clipboard()->setText(QStringLiteral("a\nb\nc\n"));
        QTest::keySequence(places, QKeySequence::Paste);
        AnswerQueued();
        const size_t n = driver_->seen.size();
        EXPECT_EQ(driver_->seen[n - 2].text,
                  QStringLiteral("Eingefügte Zeile 2: „Ω“ (U+03A9) gibt es in Codepage 1252 nicht, in der die "
                                 "Referenzlisten gespeichert sind. Die Eingabe wurde nicht übernommen."));
        EXPECT_TRUE(driver_->seen[n - 1].text.contains(QStringLiteral("über den letzten Code hinaus")));
        EXPECT_EQ(Cell(places, 20, 0), QStringLiteral("Oberhausen"));
        EXPECT_EQ(Cell(places, 99, 0), QString());
        EXPECT_EQ(Text(&d, "stateLabel"),
                  QStringLiteral("Geändert, nicht gespeichert: orte.fms, rufname.fms, hiorgk.fms, hiorgl.fms"));
    });
}

struct TypedRefusal {
    const char* name;
    const char* table;
    int tab;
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
        ShowTab(&d, r.tab);
        QTableWidget* table = Table(&d, r.table);
        const QString before = Cell(table, r.row, r.column);
        driver_->ThenOk();
        TypeIntoCell(table, r.row, r.column, r.typed);
        AnswerQueued();
        EXPECT_TRUE(driver_->seen.back().text.contains(QString::fromUtf8(r.says))) << driver_->seen.back().text.toStdString();
        EXPECT_EQ(Cell(table, r.row, r.column), before);
        EXPECT_FALSE(d.HasUnsavedChanges());
    });
}

INSTANTIATE_TEST_SUITE_P(
    Cells, TypedRefusalTest,
    ::testing::Values(
        TypedRefusal{"Omega", "placesTable", 0, 5, 0, QStringLiteral("Ωhm"), "„Ω“ (U+03A9) gibt es in Codepage 1252 nicht"},
        TypedRefusal{"Emoji", "organisationsTable", 2, 6, 2, QStringLiteral("Feuerwehr 🚒"), "(U+1F692)"},
        TypedRefusal{"LineFeed", "policeTable", 1, 3, 0, QStringLiteral("A\u2424B"), "keinen Zeilenumbruch"},
        TypedRefusal{"CtrlZ", "placesTable", 0, 1, 0, QStringLiteral("A\x1a"), "Strg+Z"},
        TypedRefusal{"BlockNotHex", "vehicleBlocksTable", 3, 3, 2, QStringLiteral("1G"), "zwei Hexadezimalziffern"},
        TypedRefusal{"TypeNotDigits", "vehicleBlocksTable", 3, 3, 3, QStringLiteral("5"), "zwei Ziffern"}),
    [](const ::testing::TestParamInfo<TypedRefusal>& info) { return std::string(info.param.name); });

TEST_F(ReferenceListsTest, ClosingWithChangesAsksAndSavesDiscardsOrStays)
{
    const std::string orte = Read("orte.fms");
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        TypeIntoCell(Table(&d, "placesTable"), 5, 0, QStringLiteral("Colonia"));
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

    InListsWindow([&](gui::ReferenceListsDialog& d) {
        TypeIntoCell(Table(&d, "placesTable"), 5, 0, QStringLiteral("Colonia"));
        gui::PresetAnswers({Answer::Save});
        d.close();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(LinesOf(Read("orte.fms"))[5], "Colonia");
}

TEST_F(ReferenceListsTest, AListChangedOnDiskIsOverwrittenOnlyWhenTheUserAgrees)
{
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        TypeIntoCell(Table(&d, "placesTable"), 5, 0, QStringLiteral("Colonia"));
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
        TypeIntoCell(Table(&d, "placesTable"), 6, 0, QStringLiteral("Bottrop-Mitte"));
        EXPECT_TRUE(d.SaveLists());
        EXPECT_TRUE(gui::TakeAnsweredQuestions().isEmpty());
    });
}

TEST_F(ReferenceListsTest, AMissingPoliceListIsCreatedWithALinePerCode)
{
    fs::remove(work_->Data() / "pol.fms");
    InListsWindow([&](gui::ReferenceListsDialog& d) {
        ShowTab(&d, 1);
        QTableWidget* police = Table(&d, "policeTable");
        EXPECT_FALSE(police->item(5, 0)->flags() & Qt::ItemIsEditable);
        QPushButton* create = Button(&d, "createPoliceButton");
        ASSERT_TRUE(create->isVisibleTo(&d));
        create->click();
        EXPECT_FALSE(create->isVisibleTo(&d));
        TypeIntoCell(police, 5, 0, QStringLiteral("Bussard"));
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
}

} // namespace
} // namespace vorlux::test
