#include "app/mainwindow.h"

#include "gui/guard.h"
#include "gui/hints.h"
#include "gui/pictures.h"
#include "refdata/refdata.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTextDocument>

namespace vorlux::gui {

namespace {

const QString kVersionText = QStringLiteral("Version 2.0");

// The ways to a data folder, for a start that found none: the program reads
// the lists from data/ below the folder it is started from.
QString NoDataFolderAdvice()
{
    const QString data = QStringLiteral("data") + QString::fromStdString(DirSeparator());
    return QStringLiteral("Das Programm liest die Referenzlisten aus dem Ordner %1 des Ordners, aus dem es gestartet "
                          "wird. Starten Sie es aus dem Ordner, der %1 mit den Referenzlisten enthält, oder verwenden "
                          "Sie das installierte Programm (es legt sich beim ersten Start einen eigenen Datenordner an). "
                          "„fmsconv paths“ zeigt, welchen Datenordner die Programme verwenden.")
        .arg(data);
}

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

} // namespace

// The display elements of the code-file session on the main window's controls.
class MainWindow::WindowDisplay : public DisplayElements {
public:
    explicit WindowDisplay(MainWindow& window)
        : window_(window), left_(*window.codeList_), right_(*window.callNameList_), third_(*window.mergedList_)
    {
    }

    ListElement& LeftList() override { return left_; }
    ListElement& RightList() override { return right_; }
    ListElement& ThirdList() override { return third_; }
    void HideTitlePicture() override { window_.titlePicture_->hide(); }
    void SetStatus(std::string_view text) override
    {
        window_.status_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        // Let a long operation show where it is.
        if (window_.status_->isVisible())
            window_.status_->repaint();
    }
    void EnableSaveCommand() override
    {
        window_.saveAsAction_->setEnabled(true);
        window_.exportBoswatchAction_->setEnabled(true);
        window_.reconvertAction_->setEnabled(true);
    }
    void ShowMessage(std::string_view text) override { gui::ShowMessage(text); }

private:
    MainWindow& window_;
    PlainTextList left_;
    PlainTextList right_;
    PlainTextList third_;
};

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Vorlux File Converter NRW V2.0 Beta"));
    // The window has a fixed size: a title bar with the minimise and close
    // buttons, no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);

    BuildMenu();
    BuildControls();
    SetMainWindow(this);
    display_ = std::make_unique<WindowDisplay>(*this);

    Guarded([this] { CreateWindowContents(); });
}

MainWindow::~MainWindow() = default;

bool MainWindow::NamesEdited() const
{
    // The document counts as modified from the last open or save on; with
    // every edit undone it shows the names as converted again, which an open
    // gives back.
    const QTextDocument* doc = callNameList_->document();
    return doc->isModified() && doc->isUndoAvailable();
}

DisplayElements& MainWindow::Display()
{
    return *display_;
}

void MainWindow::CreateWindowContents()
{
    hints_ = new HintTracker(this);
    hints_->WatchMenuBar(menuBar());
    connect(hints_, &HintTracker::hintChanged, this, &MainWindow::ShowAppHint);
    dataDir_ = vorlux::DataDir();
    session_ = std::make_unique<CodeFileSession>(*display_, dataDir_);
}

void MainWindow::SetToolWindows(AboutDialog* about, CodeConverterDialog* codeConverter, GuideDialog* guide,
                                FrequencyCalculatorDialog* frequencyCalculator)
{
    about_ = about;
    codeConverter_ = codeConverter;
    guide_ = guide;
    frequencyCalculator_ = frequencyCalculator;
}

void MainWindow::BuildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    client->setFixedSize(514, 341);
    setCentralWidget(client);

    statusFrame_ = new QFrame(client);
    statusFrame_->setObjectName(QStringLiteral("statusFrame"));
    statusFrame_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusFrame_->setGeometry(0, 0, 513, 33);

    statusCaption_ = new QLabel(QStringLiteral("Status:"), client);
    statusCaption_->setObjectName(QStringLiteral("statusCaption"));
    statusCaption_->move(8, 8);
    statusCaption_->adjustSize();

    status_ = new QLabel(QStringLiteral("Bereit..."), client);
    status_->setObjectName(QStringLiteral("status"));
    status_->setGeometry(48, 8, 460, statusCaption_->height());
    status_->setTextFormat(Qt::PlainText);

    titlePicture_ = new QLabel(client);
    titlePicture_->setObjectName(QStringLiteral("titlePicture"));
    titlePicture_->setGeometry(56, 40, 401, 297);
    titlePicture_->setAlignment(Qt::AlignCenter);
    titlePicture_->setPixmap(TitlePicture());

    codeList_ = new QPlainTextEdit(client);
    codeList_->setObjectName(QStringLiteral("codeList"));
    codeList_->setGeometry(0, 40, 249, 297);
    SetupList(codeList_, Qt::red, 11, true);
    codeList_->setToolTip(QStringLiteral("Unkonvertierte FMS-Daten."));
    codeList_->setProperty(kHintProperty, codeList_->toolTip());

    callNameList_ = new QPlainTextEdit(client);
    callNameList_->setObjectName(QStringLiteral("callNameList"));
    callNameList_->setGeometry(264, 40, 249, 297);
    SetupList(callNameList_, QColor(0x00, 0xff, 0x00), 11, false);
    callNameList_->setToolTip(QStringLiteral("Rufnamen (konvertiert)."));
    callNameList_->setProperty(kHintProperty, callNameList_->toolTip());
    // Edits are undone and redone step by step (Strg+Z, Strg+Y, the context
    // menu); filling the list at an open is no step of its own. Qt binds
    // Strg+Y to redo only with Windows' keys (elsewhere Strg+Umsch+Z): where
    // the list takes the key itself, this shortcut never fires.
    auto* redo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), callNameList_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(redo, &QShortcut::activated, callNameList_, &QPlainTextEdit::redo);
    ScrollListsTogether();

    mergedList_ = new QPlainTextEdit(client);
    mergedList_->setObjectName(QStringLiteral("mergedList"));
    mergedList_->setGeometry(0, 40, 513, 297);
    SetupList(mergedList_, Qt::yellow, 13, true);
    mergedList_->raise(); // lies over both other lists

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(19);
    hintPanel_ = new QLabel(kVersionText, bar);
    hintPanel_->setObjectName(QStringLiteral("hintPanel"));
    // 250 pixels wide, and like the last panel of a status bar it reaches to
    // the window's edge, so that long hints can be read in full.
    hintPanel_->setMinimumWidth(250);
    hintPanel_->setTextFormat(Qt::PlainText);
    bar->addWidget(hintPanel_, 1);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
    const QSize size = sizeHint();
    if (screen.isValid())
        move(screen.center() - QPoint(size.width() / 2, size.height() / 2));
}

std::string MainWindow::ConvertFmsCode(std::string_view code) const
{
    return vorlux::ConvertFmsCode(code, options_, dataDir_);
}

bool MainWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::StatusTip:
        // Menu items' hints reach the status bar through ShowAppHint only.
        return true;
    case QEvent::WindowActivate:
        if (!activated_) {
            activated_ = true;
            const bool handled = QMainWindow::event(event);
            Guarded([this] { CheckReferenceFiles(); });
            return handled;
        }
        // Back in the window: a list may have been mended meanwhile.
        Guarded([this] { UpdateListHint(); });
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // "Beenden", the close button and the desktop's close request alike.
    bool mayClose = false;
    Guarded([&] {
        mayClose = MayCloseListsWindow()
                   && MayDropEditedNames(QStringLiteral("Die Rufnamen wurden geändert. Vor dem Schließen speichern?"));
    });
    if (!mayClose) {
        event->ignore();
        return;
    }
    event->accept();
    emit closed();
}

void MainWindow::ScrollListsTogether()
{
    // Both lists show lines of the same height, so the same scroll value is
    // the same line. A list that cannot scroll so far stops at its end
    // without pulling the other one back.
    const auto link = [this](QPlainTextEdit* from, QPlainTextEdit* to) {
        const auto follow = [this, from, to] {
            if (scrollingTogether_)
                return;
            scrollingTogether_ = true;
            to->verticalScrollBar()->setValue(from->verticalScrollBar()->value());
            scrollingTogether_ = false;
        };
        connect(from->verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
        // A list that scrolls to keep its cursor in view (typing, arrow
        // keys) moves its scroll bar without telling: it reports the move.
        connect(from, &QPlainTextEdit::updateRequest, this, [follow](const QRect&, int dy) {
            if (dy != 0)
                follow();
        });
    };
    link(codeList_, callNameList_);
    link(callNameList_, codeList_);
}

void MainWindow::ShowAppHint(const QString& hint)
{
    hintPanel_->setText(hint);
}

void MainWindow::CheckReferenceFiles()
{
    // No data folder at all: the folder looked in and the ways to one, rather
    // than its first list as if only that one were missing.
    if (const std::string problem = DataFolderProblem(dataDir_); !problem.empty()) {
        gui::ShowMessage(QString::fromStdString(problem) + QStringLiteral("\n\n") + NoDataFolderAdvice());
        gui::ShowMessage(QStringLiteral("Programm wird beendet!"));
        close();
        return;
    }
    const std::vector<std::string> missing = vorlux::MissingReferenceFiles(dataDir_);
    if (missing.empty()) {
        WarnAboutDamagedLists();
        return;
    }
    // Once the close request is made the program ends; the messages of a
    // further missing file would close by themselves, so they are not shown.
    gui::ShowMessage(MissingFileMessage(missing.front()));
    gui::ShowMessage(QStringLiteral("Programm wird beendet!"));
    close();
}

} // namespace vorlux::gui
