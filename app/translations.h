// Qt's own texts (file dialogs, the lists' context menus, standard buttons) in
// German.
#pragma once

namespace vorlux::gui {

// Loads Qt's German translations: compiled into the Windows program, else
// where the system's Qt keeps them (Debian:
// qt6-translations-l10n). The whole interface is German, so they are loaded
// whatever the system language. Needs the application object.
void InstallGermanQtTranslations();

} // namespace vorlux::gui
