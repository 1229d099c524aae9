// The main window TForm1: status strip, title picture, the three lists, the
// status bar that shows hints, the main menu with the option check marks, and
// the file dialogs. It owns the option state and the code-file session, and
// binds the session's display elements to its controls.
#pragma once

#include "app/memolist.h"
#include "codefile/codefile.h"
#include "convert/convert.h"

#include <QHash>
#include <QMainWindow>

#include <memory>
#include <string>
#include <string_view>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace vorlux::gui {

class HintTracker;
class TForm2;
class TForm4;
class TForm7;
class TInfoBox;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    // The tool windows the menu opens; created after the main window.
    void SetToolWindows(TInfoBox* infoBox, TForm7* form7, TForm2* form2, TForm4* form4);

    // The call name of a code text (code page 1252) under the current options.
    std::string ConvertFmsCode(std::string_view code) const;
    // The options as the check marks, HiOrgFileName and ShowOrt now stand.
    ConversionOptions CurrentOptions() const;

    const std::string& DataDir() const { return dataDir_; }
    const std::string& HiOrgFileName() const { return hiOrgFileName_; }
    bool ShowOrt() const { return showOrt_; }
    const std::string& SourceFileName() const { return session_->SourceFileName(); }
    HintTracker& Hints() { return *hints_; }

    // The open and the save once a dialog has given the path.
    void OpenCodeFile(const QString& path);
    void SaveCodeFile(const QString& target);

signals:
    // The main window has been closed: the program ends.
    void closed();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class WindowDisplay;

    void FormCreate();
    void BuildControls();
    void BuildMenu();
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const QString& hint,
                     const QKeySequence& key = {}, const QString& keyText = {});
    QMenu* AddSubmenu(QMenu* parent, const char* name, const QString& caption, const QString& hint);
    void OnTriggered(QAction* action, void (TForm1::*handler)());
    void MakeRadio(QAction* action, QAction* parent, int group);

    // Check marks: clicking an item never changes a mark by itself; the
    // handlers set them, and a radio item's mark clears the other radio items
    // of the same parent and group.
    bool Mark(QAction* action) const { return marks_.value(action, false); }
    void SetMark(QAction* action, bool on);
    void ApplyMarks();

    // Runs OpenDialog1 or SaveDialog1; the chosen full path, or empty on cancel.
    QString RunFileDialog(bool save);
    void ShowAppHint(const QString& hint);
    void DateiCheck();

    // Menu handlers.
    void Oeffnen1Click();
    void Speichernunter1Click();
    void Beenden1Click();
    void Rufname1Click();
    void OrgKurz1Click();
    void OrgLang1Click();
    void NoHiOrg1Click();
    void Ortsanzeigeunterdrcken1Click();
    void OrtauchbeiPolanzeigen1Click();
    void NoPolNamesClick();
    void Stadt1Click();
    void SonstFeuerwehr1Click();
    void OverwriteAlias1Click();
    void Zweistellig1Click();
    void Converter1Click();
    void Frequenzrechner1Click();
    void HinweisezurBenutzungdiesesProgramms1Click();
    void Info1Click();

    // Program-wide values.
    std::string dataDir_;
    std::string hiOrgFileName_;
    bool showOrt_ = true;

    // Controls.
    QFrame* Bevel1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* Status = nullptr;
    QLabel* Image1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QPlainTextEdit* Memo3 = nullptr;
    QLabel* StatusPanel = nullptr;
    // What the file dialogs OpenDialog1 and SaveDialog1 keep between showings.
    QString openFilter_;
    QString openPath_;
    QString saveFilter_;
    QString savePath_;

    // Menu items.
    QAction* Datei1 = nullptr;
    QAction* Oeffnen1 = nullptr;
    QAction* Speichernunter1 = nullptr;
    QAction* Beenden1 = nullptr;
    QAction* Einstellungen1 = nullptr;
    QAction* HiOrg1 = nullptr;
    QAction* Rufname1 = nullptr;
    QAction* OrgName1 = nullptr;
    QAction* OrgKurz1 = nullptr;
    QAction* OrgLang1 = nullptr;
    QAction* NoHiOrg1 = nullptr;
    QAction* IndividuellePolizeirufnamen1 = nullptr;
    QAction* Ortsanzeigeunterdrcken1 = nullptr;
    QAction* OrtauchbeiPolanzeigen1 = nullptr;
    QAction* NoPolNames = nullptr;
    QAction* Stadt1 = nullptr;
    QAction* SonstFeuerwehr1 = nullptr;
    QAction* OverwriteAlias1 = nullptr;
    QAction* Zweistellig1 = nullptr;
    QAction* Tools1 = nullptr;
    QAction* Converter1 = nullptr;
    QAction* Frequenzrechner1 = nullptr;
    QAction* Hilfe1 = nullptr;
    QAction* HinweisezurBenutzungdiesesProgramms1 = nullptr;
    QAction* Info1 = nullptr;

    struct RadioPlace {
        QAction* parent;
        int group;
    };
    QHash<QAction*, bool> marks_;
    QHash<QAction*, RadioPlace> radio_;

    HintTracker* hints_ = nullptr;
    std::unique_ptr<WindowDisplay> display_;
    std::unique_ptr<CodeFileSession> session_;
    bool activated_ = false;

    TInfoBox* infoBox_ = nullptr;
    TForm7* form7_ = nullptr;
    TForm2* form2_ = nullptr;
    TForm4* form4_ = nullptr;
};

} // namespace vorlux::gui
