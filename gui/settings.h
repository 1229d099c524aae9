// What the window program remembers between runs (the code files used last),
// and where it keeps it.
//
// An installed program keeps it per user: on Windows in the registry under
// HKEY_CURRENT_USER\Software\Vorlux File Converter NRW, elsewhere in
// vorlux-file-converter.conf in the user's configuration folder (~/.config).
// A portable program (the zip: its own folder holds the reference lists)
// keeps it beside itself in vorlux-file-converter.ini, and Qt's file dialogs,
// which store their history per user on their own (on Windows in the registry
// key HKEY_CURRENT_USER\Software\QtProject), leave nothing behind: what a
// dialog writes there is put back as it was when the dialog goes.
#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace vorlux::gui {

// Makes the program portable: its settings go to `folder`, Qt's own to
// nowhere. An empty folder makes it an installed program again. Called once
// at start, before the first window.
void KeepSettingsBeside(const QString& folder);

// The program's settings where this run keeps them.
std::unique_ptr<QSettings> ProgramSettings();

// While it lives, what Qt's file dialogs store per user is restored when the
// object goes, if the program is portable; otherwise it does nothing. A file
// dialog holds one from before its construction to after its destruction.
class QtSettingsRestorer {
public:
    QtSettingsRestorer();
    ~QtSettingsRestorer();
    QtSettingsRestorer(const QtSettingsRestorer&) = delete;
    QtSettingsRestorer& operator=(const QtSettingsRestorer&) = delete;

private:
    struct Snapshot;
    std::unique_ptr<Snapshot> snapshot_;
};

} // namespace vorlux::gui
