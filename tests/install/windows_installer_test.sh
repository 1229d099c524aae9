#!/usr/bin/env bash
# The Windows installer under wine, in a fresh wine prefix of its own: a
# silent installation; its files, Start-menu entry and registry entries; the
# installed program started on a .bos file as Windows starts it for a
# double-click, saving through its own save command the same bytes that
# fmsconv writes on Linux; a silent uninstallation that leaves no program file
# and no registration behind and keeps the user's lists.
#   windows_installer_test.sh SETUP.EXE LINUX-FMSCONV
set -euo pipefail
# UTF-8: wine turns the Unix file names and arguments into Windows ones by it.
export LC_ALL=C.UTF-8
SETUP=$(realpath "$1")
FMSCONV=$(realpath "$2")
SRC=$(cd "$(dirname "$0")/../.." && pwd)
WINE64=$(command -v wine64 || echo /usr/lib/wine/wine64)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vorlux-setup.XXXXXX")
fail() { echo "FEHLER: $*" >&2; exit 1; }

export WINEPREFIX="$tmp/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k 2>/dev/null || true; rm -rf "$tmp"' EXIT
"$WINE64" cmd /c exit >/dev/null 2>&1 || true
w() { "$WINE64" "$@" 2>/dev/null; }
# The program runs offscreen. Wine does not hand QT_* variables on to Windows
# programs, so the variable is set the Windows way, in the user's environment.
w reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null
unix() { "$WINE64" winepath.exe -u "$1" 2>/dev/null | tr -d '\r'; }
win_path() { "$WINE64" winepath.exe -w "$1" 2>/dev/null | tr -d '\r'; }
reg_value() { # key, value name (empty: the default value)
  local args=(/ve)
  [ -n "$2" ] && args=(/v "$2")
  w reg query "$1" "${args[@]}" | tr -d '\r' | sed -n 's/^ *[^ ].*REG_[A-Z_]* *//p' | head -1
}

local_app=$(w cmd /c echo %LOCALAPPDATA% | tr -d '\r')
inst_win="$local_app\\Programs\\Vorlux File Converter NRW"
inst=$(unix "$inst_win")
user=$(unix "$local_app\\vorlux-file-converter")/data
menu=$(unix "$(w cmd /c echo %APPDATA% | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs")

# Silent installation into the default folder, without administrator rights.
timeout 120 "$WINE64" "$SETUP" /S 2>/dev/null || fail "Installation fehlgeschlagen"
wineserver -w
for f in vorlux-file-converter.exe fmsconv.exe uninstall.exe LIESMICH.txt LICENSE.txt \
  data/kfz1.fms data/rufname.fms data/orte.fms data/hiorgl.fms data/hiorgk.fms data/pol.fms data/help.txt; do
  [ -f "$inst/$f" ] || fail "$f fehlt im Installationsordner"
done
cmp -s "$inst/data/orte.fms" "$SRC/data/orte.fms" || fail "data\\orte.fms ist nicht die Beispielliste"
[ -f "$menu/Vorlux File Converter NRW.lnk" ] || fail "kein Eintrag im Startmenü"
[ ! -e "$user" ] || fail "die Installation hat den Benutzerordner angelegt"

progid=$(reg_value 'HKCU\Software\Classes\.bos' '')
[ "$progid" = VorluxFileConverterNRW.bos ] || fail ".bos ist nicht registriert ($progid)"
command=$(reg_value "HKCU\\Software\\Classes\\$progid\\shell\\open\\command" '')
[ "$command" = "\"$inst_win\\vorlux-file-converter.exe\" \"%1\"" ] || fail "falscher Öffnen-Befehl: $command"
[ "$(reg_value "HKCU\\Software\\Classes\\$progid\\DefaultIcon" '')" = "$inst_win\\vorlux-file-converter.exe,0" ] \
  || fail "kein Symbol für .bos"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\VorluxFileConverterNRW'
[ "$(reg_value "$key" DisplayName)" = "Vorlux File Converter NRW" ] || fail "Deinstallation: kein Name"
[ "$(reg_value "$key" DisplayVersion)" = "2.0" ] || fail "Deinstallation: keine Version"
[ "$(reg_value "$key" Publisher)" = "Vorlux File Converter NRW" ] || fail "Deinstallation: kein Herausgeber"
[ "$(reg_value "$key" DisplayIcon)" = "$inst_win\\vorlux-file-converter.exe,0" ] || fail "Deinstallation: kein Symbol"
size=$(reg_value "$key" EstimatedSize)
[ $((size)) -gt 1000 ] || fail "Deinstallation: Größe fehlt ($size)"

# A double-click on a .bos file: Windows runs the registered command with the
# file's path for %1, in the file's folder. The names hold umlauts and
# characters outside code page 1252.
docs="$tmp/Einsätze Ωμέγα"
mkdir -p "$docs"
cp "$SRC/examples/koeln.bos" "$docs/Köln Liste ΩΣ.bos"
docs_win=$(win_path "$docs")
target_win="$docs_win\\Gespeichert ΩΣ.bos"
exe_win=${command#\"}
exe_win=${exe_win%%\"*}
(cd "$docs" && VORLUX_TEST_SAVE="$target_win" timeout 120 "$WINE64" "$exe_win" "$docs_win\\Köln Liste ΩΣ.bos" \
  >/dev/null 2>&1) || fail "das installierte Programm endete nicht von selbst oder mit Fehler"
for f in kfz1.fms rufname.fms orte.fms hiorgl.fms hiorgk.fms pol.fms help.txt; do
  cmp -s "$user/$f" "$SRC/data/$f" || fail "Benutzerordner: $f nicht aus den Beispiellisten gefüllt"
done
[ ! -e "$docs/data" ] || fail "im Ordner der Codedatei wurde data\\ angelegt"
"$FMSCONV" convert "$SRC/examples/koeln.bos" --data "$SRC/data" -o "$tmp/linux.bos" 2>/dev/null
cmp "$docs/Gespeichert ΩΣ.bos" "$tmp/linux.bos" || fail "das Programm speichert andere Bytes als fmsconv unter Linux"

# The user's own list, changed after the first start.
printf 'Meine Stadt\r\n' >>"$user/orte.fms"
cp "$user/orte.fms" "$tmp/orte.eigene"

# Silent uninstallation: the uninstaller copies itself away and returns at
# once, so the wait is for every wine process of this prefix.
timeout 120 "$WINE64" "$inst_win\\uninstall.exe" /S 2>/dev/null || fail "Deinstallation fehlgeschlagen"
timeout 120 wineserver -w
[ ! -e "$inst" ] || fail "Installationsordner noch da: $(find "$inst" | head -5)"
[ ! -e "$menu/Vorlux File Converter NRW.lnk" ] || fail "Startmenü-Eintrag noch da"
w reg query "HKCU\\Software\\Classes\\$progid" >/dev/null && fail "Dateityp noch registriert"
[ -z "$(reg_value 'HKCU\Software\Classes\.bos' '')" ] || fail ".bos noch zugeordnet"
w reg query "$key" >/dev/null && fail "Deinstallationseintrag noch da"
cmp -s "$user/orte.fms" "$tmp/orte.eigene" || fail "die eigenen Listen des Benutzers sind verloren"
echo "Installer unter wine: Installation, Start mit .bos-Datei, Speichern und Deinstallation in Ordnung"
