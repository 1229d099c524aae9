// The main window: status strip, title picture, the three lists, the status
// bar that shows hints, the main menu with the option check marks, and the file
// dialogs. It owns the conversion options and the code-file session, and binds
// the session's display elements to its controls.
//
// mainwindow.cpp builds the window and answers its events, mainmenu.cpp builds
// the menu and derives its check marks from the options, filecommands.cpp holds
// the file menu's commands (open, save, export for BOSWatch, exit),
// optionhandlers.cpp the settings, tools and help menu handlers and
// listcommands.cpp what the window does about the reference lists.
#pragma once

#include "codefile/codefile.h"
#include "convert/convert.h"
#include "gui/plaintextlist.h"
#include "refdata/listfile.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QFileDialog;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace vorlux {
struct DamagedList;
}

namespace vorlux::gui {

class AboutDialog;
class CodeConverterDialog;
class FrequencyCalculatorDialog;
class GuideDialog;
class HintTracker;
class ReferenceListsDialog;
class RecentFiles;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // The tool windows the menu opens; created after the main window.
    void SetToolWindows(AboutDialog* about, CodeConverterDialog* codeConverter, GuideDialog* guide,
                        FrequencyCalculatorDialog* frequencyCalculator);

    // The call name of a code text (code page 1252) under the current options.
    std::string ConvertFmsCode(std::string_view code) const;
    // The options the settings menu has set, which its check marks show.
    ConversionOptions CurrentOptions() const { return options_; }

    const std::string& DataDir() const { return dataDir_; }
    const std::string& SourceFileName() const { return session_->SourceFileName(); }
    HintTracker& Hints() { return *hints_; }

    // The open and the save once a dialog has given the path. The save
    // returns true when it wrote the target. An open that fails tells why in
    // the error box; one that fails at a reference list offers the lists
    // window instead.
    void OpenCodeFile(const QString& path);
    bool SaveCodeFile(const QString& target);
    // True when the call names in the right list were edited since the last
    // open that refilled the lists, or the last save, and not undone back to
    // the names as converted.
    bool NamesEdited() const;
    // The export of the lists as BOSWatch's description table once the export
    // dialog has given the path.
    void ExportBoswatchTable(const QString& target);

signals:
    // The main window has been closed: the program ends.
    void closed();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class WindowDisplay;

    void CreateWindowContents();
    // The display elements on the window's controls.
    DisplayElements& Display();
    void BuildControls();
    void BuildMenu();
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const QString& hint,
                     const QKeySequence& key = {}, const QString& keyText = {});
    // A submenu whose menu is named `name` + "Menu" and whose item `name` + "Action".
    QMenu* AddSubmenu(QMenu* parent, const char* name, const QString& caption, const QString& hint);
    void OnTriggered(QAction* action, void (MainWindow::*handler)());

    // Sets every check mark of the settings menu from the options: clicking
    // an item never changes a mark by itself, the handlers change the options.
    void UpdateMenuMarks();

    // The open itself: throws the Error that ended it.
    void OpenCodeFileOrThrow(const QString& path);
    // An error of the open or of "Neu umsetzen" (with the code that failed,
    // empty for none): told in the error box with the file it concerns; one
    // about a reference list offers the lists window instead
    // ("Referenzlisten öffnen" or "Abbrechen").
    void TellError(const Error& error, std::string_view cp1252Code);
    // Runs the open or the save dialog; the chosen full path, or empty on cancel.
    QString RunFileDialog(bool save);
    // Runs the export dialog for the BOSWatch table; the chosen full path, or
    // empty on cancel.
    QString RunExportDialog();
    // Runs a save or export dialog until the user cancels (empty) or chooses a
    // file that may be written; "Nein" to replacing an existing file shows
    // the dialog again.
    QString RunTargetDialog(QFileDialog& dialog);
    // Before an existing file is replaced: asks. True to go on.
    bool MayReplaceFile(const QString& path);
    void ShowAppHint(const QString& hint);
    void CheckReferenceFiles();
    // The reference lists (listcommands.cpp): the question at start when a
    // list is damaged, its repair, and the hint in the status strip that
    // stays while a list is damaged.
    void WarnAboutDamagedLists();
    void RepairDamagedLists();
    void UpdateListHint();
    void ShowListHint(const std::vector<DamagedList>& damaged);
    // The call names and the lists they were made with (listcommands.cpp):
    // the lists noted at an open, the hint while they differ on disk, and
    // "Neu umsetzen", which gives the codes not edited by hand their names
    // under the lists and options as they are now, in one undo step.
    void NoteListsOfNames();
    bool NamesMadeWithOlderLists() const;
    void ShowNamesHint(bool show);
    void Reconvert();
    // Closes the lists window first when the main window closes; false when
    // it stays open (the user kept its unsaved changes).
    bool MayCloseListsWindow();
    // Keeps the code list and the call-name list at the same line.
    void ScrollListsTogether();

    // The save through its dialog; true when the target was written.
    bool SaveThroughDialog();
    // Before hand edits would be lost: asks whether to save them first.
    // True when the caller may go on (saved, discarded, or nothing edited).
    bool MayDropEditedNames(const QString& question);
    // When the lists hold a different number of names and codes, asks whether
    // to write all the same (`question`: "Trotzdem speichern?"). True to go on.
    bool MayPairUnevenLists(const QString& question);
    // When names hold characters the code file cannot (code page 1252), asks
    // whether to save them as "?". True to go on.
    bool MaySaveCharactersAsQuestionMarks();
    // When hand-edited names would not be written because their record line
    // has a name already and existing names are not overwritten, asks. True
    // to go on.
    bool MayKeepExistingNamesOverEdits();
    // The right list's lines (code page 1252).
    std::vector<std::string> CallNameLines();

    // Menu handlers.
    void OnOpen();
    // A file chosen under "Zuletzt verwendet".
    void OnOpenRecent(const QString& path);
    void OnSaveAs();
    void OnExportBoswatch();
    void OnReconvert();
    void OnExit();
    void OnCallName();
    void OnOrganisationShort();
    void OnOrganisationLong();
    void OnNoOrganisation();
    void OnSuppressPlaceForPolice();
    void OnPlaceWithPolice();
    void OnNoPoliceNames();
    void OnShowPlace();
    void OnOthersAsFireBrigade();
    void OnOverwriteExistingNames();
    void OnTwoDigitNumbers();
    void OnCodeConverter();
    void OnFrequencyCalculator();
    void OnReferenceLists();
    void OnGuide();
    void OnAbout();

    // Program-wide values.
    std::string dataDir_;
    ConversionOptions options_; // as at every start: the defaults

    // Controls.
    QFrame* statusFrame_ = nullptr;
    QLabel* statusCaption_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* titlePicture_ = nullptr;
    QPlainTextEdit* codeList_ = nullptr;     // the codes, left
    QPlainTextEdit* callNameList_ = nullptr; // the call names, right; the user may edit them
    QPlainTextEdit* mergedList_ = nullptr;   // what the saves wrote, over both
    QLabel* hintPanel_ = nullptr;
    QLabel* listHint_ = nullptr; // in the status strip while a reference list is damaged
    QLabel* namesHint_ = nullptr; // in the status strip while the names come from older lists
    QPointer<ReferenceListsDialog> listsDialog_; // while it is open
    ListFolderState namesLists_; // the lists as they were when the names were converted
    // What the open and the save dialog keep between showings.
    QString openFilter_;
    QString openPath_;
    QString saveFilter_;
    QString savePath_;
    QString exportFolder_; // where the last export went

    // Menu items.
    QAction* fileAction_ = nullptr;
    QAction* openAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* exportBoswatchAction_ = nullptr;
    QAction* reconvertAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QAction* settingsAction_ = nullptr;
    QAction* showOrganisationAction_ = nullptr;
    QAction* callNameAction_ = nullptr;
    QAction* organisationNameAction_ = nullptr;
    QAction* organisationShortAction_ = nullptr;
    QAction* organisationLongAction_ = nullptr;
    QAction* noOrganisationAction_ = nullptr;
    QAction* policeNamesAction_ = nullptr;
    QAction* suppressPlaceForPoliceAction_ = nullptr;
    QAction* placeWithPoliceAction_ = nullptr;
    QAction* noPoliceNamesAction_ = nullptr;
    QAction* showPlaceAction_ = nullptr;
    QAction* othersAsFireBrigadeAction_ = nullptr;
    QAction* overwriteExistingNamesAction_ = nullptr;
    QAction* twoDigitNumbersAction_ = nullptr;
    QAction* toolsAction_ = nullptr;
    QAction* codeConverterAction_ = nullptr;
    QAction* frequencyCalculatorAction_ = nullptr;
    QAction* referenceListsAction_ = nullptr;
    QAction* helpAction_ = nullptr;
    QAction* guideAction_ = nullptr;
    QAction* aboutAction_ = nullptr;

    HintTracker* hints_ = nullptr;
    RecentFiles* recentFiles_ = nullptr; // the code files opened last
    std::unique_ptr<WindowDisplay> display_;
    std::unique_ptr<CodeFileSession> session_;
    bool activated_ = false;
    // The right list as the last open filled it, and as every "Neu umsetzen"
    // since gave it: a name that is none of these is a hand edit.
    std::vector<std::string> convertedNames_;
    std::vector<std::vector<std::string>> earlierNames_;
    bool HandEdited(size_t line, const std::string& name) const;
    bool scrollingTogether_ = false;

    AboutDialog* about_ = nullptr;
    CodeConverterDialog* codeConverter_ = nullptr;
    GuideDialog* guide_ = nullptr;
    FrequencyCalculatorDialog* frequencyCalculator_ = nullptr;
};

} // namespace vorlux::gui
