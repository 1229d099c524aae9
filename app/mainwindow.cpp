#include "app/mainwindow.h"

#include "app/guard.h"
#include "app/hints.h"
#include "app/pictures.h"
#include "dialogs/aboutbox.h"
#include "dialogs/converterdialog.h"
#include "dialogs/frequencydialog.h"
#include "dialogs/guidedialog.h"
#include "refdata/refdata.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>

namespace vorlux::gui {

namespace {

const QString kVersionText = QStringLiteral("Version 2.0");

void SetupList(QPlainTextEdit* edit, const QColor& textColor, int pixelSize, bool readOnly)
{
    QPalette pal = edit->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, Qt::black);
        pal.setColor(group, QPalette::Text, textColor);
    }
    edit->setPalette(pal);
    QFont font = edit->font();
    font.setPixelSize(pixelSize);
    edit->setFont(font);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setReadOnly(readOnly);
    edit->setUndoRedoEnabled(!readOnly);
    edit->hide();
}

QString SuffixOfFilter(const QString& filter)
{
    // "Vorlux Codedatei (*.bos)" -> "bos"
    const qsizetype dot = filter.lastIndexOf(QStringLiteral("*."));
    if (dot < 0)
        return QString();
    QString suffix = filter.mid(dot + 2);
    suffix.chop(1);
    return suffix;
}

void SetGermanLabels(QFileDialog* dialog, const QString& accept)
{
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog->setLabelText(QFileDialog::Accept, accept);
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
}

std::string PathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// A file dialog that gives a name typed without extension the extension of
// the file type chosen at that moment.
class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        setDefaultSuffix(SuffixOfFilter(selectedNameFilter()));
        QFileDialog::accept();
    }
};

} // namespace

// The display elements of the code-file session on the main window's controls.
class TForm1::WindowDisplay : public DisplayElements {
public:
    explicit WindowDisplay(TForm1& form) : form_(form), left_(*form.Memo1), right_(*form.Memo2), third_(*form.Memo3) {}

    ListElement& LeftList() override { return left_; }
    ListElement& RightList() override { return right_; }
    ListElement& ThirdList() override { return third_; }
    void HideTitlePicture() override { form_.Image1->hide(); }
    void SetStatus(std::string_view text) override
    {
        form_.Status->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        // Let a long operation show where it is.
        if (form_.Status->isVisible())
            form_.Status->repaint();
    }
    void EnableSaveCommand() override { form_.Speichernunter1->setEnabled(true); }
    void ShowMessage(std::string_view text) override { gui::ShowMessage(text); }

private:
    TForm1& form_;
    MemoList left_;
    MemoList right_;
    MemoList third_;
};

TForm1::TForm1()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vorlux File Converter NRW V2.0 Beta"));
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);

    BuildMenu();
    BuildControls();
    display_ = std::make_unique<WindowDisplay>(*this);

    Guarded([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    hints_ = new HintTracker(this);
    hints_->WatchMenuBar(menuBar());
    connect(hints_, &HintTracker::hintChanged, this, &TForm1::ShowAppHint);
    dataDir_ = vorlux::DataDir();
    hiOrgFileName_ = "rufname.fms";
    showOrt_ = Mark(Stadt1);
    session_ = std::make_unique<CodeFileSession>(*display_, dataDir_);
}

void TForm1::SetToolWindows(TInfoBox* infoBox, TForm7* form7, TForm2* form2, TForm4* form4)
{
    infoBox_ = infoBox;
    form7_ = form7;
    form2_ = form2;
    form4_ = form4;
}

void TForm1::BuildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(514, 341);
    setCentralWidget(client);

    Bevel1 = new QFrame(client);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Bevel1->setGeometry(0, 0, 513, 33);

    StaticText1 = new QLabel(QStringLiteral("Status:"), client);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->move(8, 8);
    StaticText1->adjustSize();

    Status = new QLabel(QStringLiteral("Bereit..."), client);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setGeometry(48, 8, 460, StaticText1->height());
    Status->setTextFormat(Qt::PlainText);

    Image1 = new QLabel(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(56, 40, 401, 297);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(TitlePicture());

    Memo1 = new QPlainTextEdit(client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(0, 40, 249, 297);
    SetupList(Memo1, Qt::red, 11, true);
    Memo1->setToolTip(QStringLiteral("Unkonvertierte FMS-Daten."));
    Memo1->setProperty(kHintProperty, Memo1->toolTip());

    Memo2 = new QPlainTextEdit(client);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setGeometry(264, 40, 249, 297);
    SetupList(Memo2, QColor(0x00, 0xff, 0x00), 11, false);
    Memo2->setToolTip(QStringLiteral("Rufnamen (konvertiert)."));
    Memo2->setProperty(kHintProperty, Memo2->toolTip());

    Memo3 = new QPlainTextEdit(client);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Memo3->setGeometry(0, 40, 513, 297);
    SetupList(Memo3, Qt::yellow, 13, true);
    Memo3->raise(); // lies over both other lists

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(19);
    StatusPanel = new QLabel(kVersionText, bar);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel0"));
    // 250 pixels wide, and like the last panel of a status bar it reaches to
    // the window's edge, so that long hints can be read in full.
    StatusPanel->setMinimumWidth(250);
    StatusPanel->setTextFormat(Qt::PlainText);
    bar->addWidget(StatusPanel, 1);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
    const QSize size = sizeHint();
    if (screen.isValid())
        move(screen.center() - QPoint(size.width() / 2, size.height() / 2));
}

QAction* TForm1::AddItem(QMenu* menu, const char* name, const QString& caption, const QString& hint,
                         const QKeySequence& key, const QString& keyText)
{
    // The menu shows the text after a tab as the shortcut: the German names
    // of the modifier keys ("Strg+O"), not Qt's own.
    auto* action = new QAction(keyText.isEmpty() ? caption : caption + QChar(u'\t') + keyText, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setStatusTip(hint);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action); // the window sees its keys also while no menu is open
    }
    menu->addAction(action);
    return action;
}

QMenu* TForm1::AddSubmenu(QMenu* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* sub = new QMenu(caption, this);
    sub->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
    QAction* action = sub->menuAction();
    action->setObjectName(QString::fromLatin1(name));
    action->setStatusTip(hint);
    action->setCheckable(true);
    if (parent)
        parent->addAction(action);
    else
        menuBar()->addMenu(sub);
    return sub;
}

void TForm1::OnTriggered(QAction* action, void (TForm1::*handler)())
{
    connect(action, &QAction::triggered, this, [this, handler] {
        ApplyMarks(); // undo the mark Qt flipped on the click
        Guarded([this, handler] { (this->*handler)(); });
    });
}

void TForm1::MakeRadio(QAction* action, QAction* parent, int group)
{
    radio_.insert(action, RadioPlace{parent, group});
    action->setCheckable(true);
    marks_.insert(action, false);
}

void TForm1::BuildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* datei = AddSubmenu(nullptr, "Datei1", QStringLiteral("&Datei"), QStringLiteral("Dateimenü..."));
    Datei1 = datei->menuAction();
    Datei1->setCheckable(false);
    Oeffnen1 = AddItem(datei, "Oeffnen1", QStringLiteral("&Öffnen"), QStringLiteral("Öffnet eine vorhandene Codedatei."),
                       QKeySequence(Qt::CTRL | Qt::Key_O), QStringLiteral("Strg+O"));
    Speichernunter1 = AddItem(datei, "Speichernunter1", QStringLiteral("Speichern &unter..."),
                              QStringLiteral("Speichert die konvertierte Datei unter einem angegebenen Namen."),
                              QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Strg+S"));
    Speichernunter1->setEnabled(false);
    datei->addSeparator()->setObjectName(QStringLiteral("N1"));
    Beenden1 = AddItem(datei, "Beenden1", QStringLiteral("&Beenden"), QStringLiteral("Beendet das Programm."),
                       QKeySequence(Qt::CTRL | Qt::Key_Q), QStringLiteral("Strg+Q"));

    QMenu* einst = AddSubmenu(nullptr, "Einstellungen1", QStringLiteral("&Einstellungen"),
                              QStringLiteral("Programmeinstellungen"));
    Einstellungen1 = einst->menuAction();
    Einstellungen1->setCheckable(false);

    QMenu* hiOrg = AddSubmenu(einst, "HiOrg1", QStringLiteral("&Hilfsorganisation anzeigen"),
                              QStringLiteral("Bei der Konvertierung wird der Rufname der zuständigen Organisation "
                                             "mitgespeichert."));
    HiOrg1 = hiOrg->menuAction();
    Rufname1 = AddItem(hiOrg, "Rufname1", QStringLiteral("4m-&Rufnamen anzeigen"),
                       QStringLiteral("Bezieht den Rufnamen der Organisation in die Konvertierung mit ein."),
                       QKeySequence(Qt::Key_F4), QStringLiteral("F4"));
    QMenu* orgName = AddSubmenu(hiOrg, "OrgName1", QStringLiteral("&Organisation anzeigen"), QString());
    OrgName1 = orgName->menuAction();
    OrgKurz1 = AddItem(orgName, "OrgKurz1", QStringLiteral("Ab&kürzung"),
                       QStringLiteral("Bezieht den Namen der Organisation in der Kurzform in die Konvertierung ein."),
                       QKeySequence(Qt::Key_F5), QStringLiteral("F5"));
    OrgLang1 = AddItem(orgName, "OrgLang1", QStringLiteral("&Langform"),
                       QStringLiteral("Bezieht den Namen der Organisation in der Langform in die Konvertierung ein."),
                       QKeySequence(Qt::Key_F6), QStringLiteral("F6"));
    hiOrg->addSeparator()->setObjectName(QStringLiteral("N2"));
    NoHiOrg1 = AddItem(hiOrg, "NoHiOrg1", QStringLiteral("&keine HiOrg anzeigen"),
                       QStringLiteral("Deaktiviert die Konvertierung des Ruf-/Organisationsnamens."),
                       QKeySequence(Qt::ALT | Qt::Key_F4), QStringLiteral("Alt+F4"));

    QMenu* pol = AddSubmenu(einst, "IndividuellePolizeirufnamen1", QStringLiteral("&Individuelle Polizeirufnamen"),
                            QStringLiteral("Zeigt den individuellen Rufnamen der Polizei je nach Stadt/Kreis an."));
    IndividuellePolizeirufnamen1 = pol->menuAction();
    Ortsanzeigeunterdrcken1 =
        AddItem(pol, "Ortsanzeigeunterdrcken1", QStringLiteral("Ortsanzeige bei Polizeirufnamen &unterdrücken"),
                QStringLiteral("Unterdrückt die Anzeige des Ortes augrund der eindeutigen Rufnamen der Polizei."));
    OrtauchbeiPolanzeigen1 = AddItem(pol, "OrtauchbeiPolanzeigen1",
                                     QStringLiteral("Ort auch bei Rufnamenzuordnung &anzeigen"),
                                     QStringLiteral("Zeigt Ort trotz eindeutigen Rufnamens an."));
    pol->addSeparator()->setObjectName(QStringLiteral("N4"));
    NoPolNames = AddItem(pol, "NoPolNames", QStringLiteral("&Keine individuellen Polizeirufnamen"),
                         QStringLiteral("Unterdrückt individuelle Rufnamen."));

    Stadt1 = AddItem(einst, "Stadt1", QStringLiteral("&Ort anzeigen"),
                     QStringLiteral("Bei der Konvertierung wird der Ort mitgespeichert."));
    SonstFeuerwehr1 = AddItem(einst, "SonstFeuerwehr1", QStringLiteral("&Sonst.=Feuerwehr"),
                              QStringLiteral("Den Code für sonstige Organisationen im Rettungsdienst der Feuerwehr "
                                             "zuordnen."));
    OverwriteAlias1 = AddItem(einst, "OverwriteAlias1", QStringLiteral("Vorhandene Rufnamen überschreiben"),
                              QStringLiteral("Überschreibt einen eventuell voreingestellten Fahrzeugnamen in der "
                                             "Codedatei."));
    Zweistellig1 = AddItem(einst, "Zweistellig1", QStringLiteral("&Zweistellige Darstellung"),
                           QStringLiteral("Ergänzt einstellige TeilCodes (z.B.\"1/83/1\") zu zweistelligen "
                                          "(\"01/83/01\")."));

    QMenu* tools = AddSubmenu(nullptr, "Tools1", QStringLiteral("&Tools"), QStringLiteral("Hilfsprogramme..."));
    Tools1 = tools->menuAction();
    Tools1->setCheckable(false);
    Converter1 = AddItem(tools, "Converter1", QStringLiteral("Einzel&converter"),
                         QStringLiteral("Konvertiert per Hand eingegebene FMS-Codes."), QKeySequence(Qt::Key_F10),
                         QStringLiteral("F10"));
    Frequenzrechner1 = AddItem(tools, "Frequenzrechner1", QStringLiteral("&Frequenzrechner"),
                               QStringLiteral("Errechnet nach Eingabe des BOS-Kanals die zugehörigen Frequenzen."),
                               QKeySequence(Qt::Key_F11), QStringLiteral("F11"));

    QMenu* hilfe = AddSubmenu(nullptr, "Hilfe1", QStringLiteral("&Hilfe"), QStringLiteral("Hinweise..."));
    Hilfe1 = hilfe->menuAction();
    Hilfe1->setCheckable(false);
    HinweisezurBenutzungdiesesProgramms1 = AddItem(hilfe, "HinweisezurBenutzungdiesesProgramms1",
                                                   QStringLiteral("&Info"), QStringLiteral("Hinweise zum Programm."));
    Info1 = AddItem(hilfe, "Info1", QStringLiteral("&Copyright"), QStringLiteral("Copyright-Hinweise..."));

    // Check marks and radio groups.
    for (QAction* a : {HiOrg1, IndividuellePolizeirufnamen1, Stadt1, SonstFeuerwehr1, OverwriteAlias1, Zweistellig1}) {
        a->setCheckable(true);
        marks_.insert(a, false);
    }
    MakeRadio(Rufname1, HiOrg1, 0);
    MakeRadio(OrgName1, HiOrg1, 0);
    MakeRadio(NoHiOrg1, HiOrg1, 0);
    MakeRadio(OrgKurz1, OrgName1, 1);
    MakeRadio(OrgLang1, OrgName1, 1);
    MakeRadio(Ortsanzeigeunterdrcken1, IndividuellePolizeirufnamen1, 1);
    MakeRadio(OrtauchbeiPolanzeigen1, IndividuellePolizeirufnamen1, 1);
    MakeRadio(NoPolNames, IndividuellePolizeirufnamen1, 1);
    // Radio items are drawn as such: one exclusive group per radio group.
    for (const auto& members : {QList<QAction*>{Rufname1, OrgName1, NoHiOrg1}, QList<QAction*>{OrgKurz1, OrgLang1},
                                QList<QAction*>{Ortsanzeigeunterdrcken1, OrtauchbeiPolanzeigen1, NoPolNames}}) {
        auto* group = new QActionGroup(this);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        for (QAction* a : members)
            group->addAction(a);
    }
    // Start state from the form.
    for (QAction* a : {HiOrg1, Rufname1, IndividuellePolizeirufnamen1, Ortsanzeigeunterdrcken1, Stadt1, SonstFeuerwehr1,
                       OverwriteAlias1, Zweistellig1})
        marks_[a] = true;
    ApplyMarks();

    OnTriggered(Oeffnen1, &TForm1::Oeffnen1Click);
    OnTriggered(Speichernunter1, &TForm1::Speichernunter1Click);
    OnTriggered(Beenden1, &TForm1::Beenden1Click);
    OnTriggered(Rufname1, &TForm1::Rufname1Click);
    OnTriggered(OrgKurz1, &TForm1::OrgKurz1Click);
    OnTriggered(OrgLang1, &TForm1::OrgLang1Click);
    OnTriggered(NoHiOrg1, &TForm1::NoHiOrg1Click);
    OnTriggered(Ortsanzeigeunterdrcken1, &TForm1::Ortsanzeigeunterdrcken1Click);
    OnTriggered(OrtauchbeiPolanzeigen1, &TForm1::OrtauchbeiPolanzeigen1Click);
    OnTriggered(NoPolNames, &TForm1::NoPolNamesClick);
    OnTriggered(Stadt1, &TForm1::Stadt1Click);
    OnTriggered(SonstFeuerwehr1, &TForm1::SonstFeuerwehr1Click);
    OnTriggered(OverwriteAlias1, &TForm1::OverwriteAlias1Click);
    OnTriggered(Zweistellig1, &TForm1::Zweistellig1Click);
    OnTriggered(Converter1, &TForm1::Converter1Click);
    OnTriggered(Frequenzrechner1, &TForm1::Frequenzrechner1Click);
    OnTriggered(HinweisezurBenutzungdiesesProgramms1, &TForm1::HinweisezurBenutzungdiesesProgramms1Click);
    OnTriggered(Info1, &TForm1::Info1Click);
}

void TForm1::SetMark(QAction* action, bool on)
{
    marks_[action] = on;
    const auto place = radio_.constFind(action);
    if (on && place != radio_.constEnd()) {
        for (auto it = radio_.constBegin(); it != radio_.constEnd(); ++it) {
            if (it.key() != action && it->parent == place->parent && it->group == place->group)
                marks_[it.key()] = false;
        }
    }
    ApplyMarks();
}

void TForm1::ApplyMarks()
{
    // Marks that go off first, so that an exclusive group never sees two on.
    for (auto it = marks_.constBegin(); it != marks_.constEnd(); ++it) {
        if (!it.value())
            it.key()->setChecked(false);
    }
    for (auto it = marks_.constBegin(); it != marks_.constEnd(); ++it) {
        if (it.value())
            it.key()->setChecked(true);
    }
}

ConversionOptions TForm1::CurrentOptions() const
{
    ConversionOptions options;
    options.HiOrg1 = Mark(HiOrg1);
    options.HiOrgFileName = hiOrgFileName_;
    if (Mark(NoPolNames))
        options.police = PoliceChoice::NoPolNames;
    else if (Mark(OrtauchbeiPolanzeigen1))
        options.police = PoliceChoice::WithPlace;
    else
        options.police = PoliceChoice::SuppressPlace;
    options.ShowOrt = showOrt_;
    options.SonstFeuerwehr1 = Mark(SonstFeuerwehr1);
    options.Zweistellig1 = Mark(Zweistellig1);
    options.OverwriteAlias1 = Mark(OverwriteAlias1);
    return options;
}

std::string TForm1::ConvertFmsCode(std::string_view code) const
{
    return vorlux::ConvertFmsCode(code, CurrentOptions(), dataDir_);
}

bool TForm1::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::StatusTip:
        // Menu items' hints reach the status bar through ShowAppHint only.
        return true;
    case QEvent::WindowActivate:
        if (!activated_) {
            activated_ = true;
            const bool handled = QMainWindow::event(event);
            Guarded([this] { DateiCheck(); });
            return handled;
        }
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closed();
}

void TForm1::ShowAppHint(const QString& hint)
{
    StatusPanel->setText(hint);
}

void TForm1::DateiCheck()
{
    const std::vector<std::string> missing = vorlux::DateiCheck(dataDir_);
    if (missing.empty())
        return;
    // Once the close request is made the program ends; the messages of a
    // further missing file would close by themselves, so they are not shown.
    gui::ShowMessage(MissingFileMessage(missing.front()));
    gui::ShowMessage(QStringLiteral("Programm wird beendet!"));
    close();
}

void TForm1::OpenCodeFile(const QString& path)
{
    session_->Open(PathBytes(path), CurrentOptions());
}

void TForm1::SaveCodeFile(const QString& target)
{
    session_->SaveConverted(PathBytes(target), CurrentOptions());
}

QString TForm1::RunFileDialog(bool save)
{
    // A fresh dialog each time (nothing of an earlier showing, such as a
    // completion list, can outlive it), handed the type and the path chosen
    // in it last.
    FileDialog dialog(this);
    QString& lastFilter = save ? saveFilter_ : openFilter_;
    QString& lastPath = save ? savePath_ : openPath_;
    dialog.setObjectName(save ? QStringLiteral("SaveDialog1") : QStringLiteral("OpenDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (save) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters({QStringLiteral("Vorlux Codedatei (*.bos)"), QStringLiteral("Textdatei (*.txt)")});
        dialog.setWindowTitle(QStringLiteral("Speichern unter"));
        SetGermanLabels(&dialog, QStringLiteral("&Speichern"));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters({QStringLiteral("Vorlux Codedatei (*.bos)")});
        dialog.setWindowTitle(QStringLiteral("Öffnen"));
        SetGermanLabels(&dialog, QStringLiteral("Ö&ffnen"));
        // The initial folder: the user's home folder (the drive root on Windows).
        dialog.setDirectory(QDir::homePath());
    }
    if (!lastFilter.isEmpty())
        dialog.selectNameFilter(lastFilter);
    if (!lastPath.isEmpty())
        dialog.selectFile(lastPath);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return QString();
    lastFilter = dialog.selectedNameFilter();
    lastPath = QDir::toNativeSeparators(files.front());
    return lastPath;
}

void TForm1::Oeffnen1Click()
{
    const QString path = RunFileDialog(false);
    if (!path.isEmpty())
        OpenCodeFile(path);
}

void TForm1::Speichernunter1Click()
{
    if (!Speichernunter1->isEnabled())
        return;
    const QString target = RunFileDialog(true);
    if (!target.isEmpty())
        SaveCodeFile(target);
}

void TForm1::Beenden1Click()
{
    close();
}

void TForm1::Rufname1Click()
{
    SetMark(HiOrg1, true);
    SetMark(Rufname1, true);
    SetMark(OrgName1, false);
    SetMark(OrgKurz1, false);
    SetMark(OrgLang1, false);
    hiOrgFileName_ = "rufname.fms";
}

void TForm1::OrgKurz1Click()
{
    SetMark(HiOrg1, true);
    SetMark(OrgName1, true);
    SetMark(OrgKurz1, true);
    hiOrgFileName_ = "hiorgk.fms";
}

void TForm1::OrgLang1Click()
{
    SetMark(HiOrg1, true);
    SetMark(OrgName1, true);
    SetMark(OrgLang1, true);
    hiOrgFileName_ = "hiorgl.fms";
}

void TForm1::NoHiOrg1Click()
{
    SetMark(HiOrg1, false);
    SetMark(OrgKurz1, false);
    SetMark(OrgLang1, false);
    SetMark(NoHiOrg1, true);
}

void TForm1::Ortsanzeigeunterdrcken1Click()
{
    SetMark(IndividuellePolizeirufnamen1, true);
    SetMark(Ortsanzeigeunterdrcken1, true);
}

void TForm1::OrtauchbeiPolanzeigen1Click()
{
    SetMark(IndividuellePolizeirufnamen1, true);
    SetMark(OrtauchbeiPolanzeigen1, true);
}

void TForm1::NoPolNamesClick()
{
    SetMark(IndividuellePolizeirufnamen1, false);
    SetMark(NoPolNames, true);
}

void TForm1::Stadt1Click()
{
    SetMark(Stadt1, !Mark(Stadt1));
    showOrt_ = Mark(Stadt1);
}

void TForm1::SonstFeuerwehr1Click()
{
    SetMark(SonstFeuerwehr1, !Mark(SonstFeuerwehr1));
}

void TForm1::OverwriteAlias1Click()
{
    SetMark(OverwriteAlias1, !Mark(OverwriteAlias1));
}

void TForm1::Zweistellig1Click()
{
    SetMark(Zweistellig1, !Mark(Zweistellig1));
}

void TForm1::Converter1Click()
{
    if (form7_)
        form7_->exec();
}

void TForm1::Frequenzrechner1Click()
{
    if (form4_)
        form4_->exec();
}

void TForm1::HinweisezurBenutzungdiesesProgramms1Click()
{
    if (form2_)
        form2_->exec();
}

void TForm1::Info1Click()
{
    if (infoBox_)
        infoBox_->exec();
}

} // namespace vorlux::gui
