#!/usr/bin/env bash
# The Windows deliveries under wine, in a fresh wine prefix of its own. The
# zip (when given): unpacked into a folder with umlauts and started from
# another folder, as "Öffnen mit" on a .bos file starts it, it works with the
# data\ beside it. The installer: a silent installation (which removes the
# data\ folder an earlier installation left beside the program); its files,
# Start-menu entry and registry entries; the installed program started on a
# .bos file as Windows starts it for a double-click, saving through its own
# save command the same bytes that fmsconv writes on Linux; while a program
# of the installation runs, installing again and uninstalling end with a
# non-zero exit code and change nothing; a silent uninstallation that leaves
# no program file and no registration behind and keeps the user's lists.
#   windows_installer_test.sh SETUP.EXE LINUX-FMSCONV [ZIP]
set -euo pipefail
# UTF-8: wine turns the Unix file names and arguments into Windows ones by it.
export LC_ALL=C.UTF-8
SETUP=$(realpath "$1")
FMSCONV=$(realpath "$2")
ZIP=${3:+$(realpath "$3")}
SRC=$(cd "$(dirname "$0")/../.." && pwd)
WINE64=$(command -v wine64 || echo /usr/lib/wine/wine64)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vorlux-setup.XXXXXX")
fail() { echo "FEHLER: $*" >&2; exit 1; }

export WINEPREFIX="$tmp/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k 2>/dev/null || true; rm -rf "$tmp"' EXIT
"$WINE64" cmd /c exit >/dev/null 2>&1 || true
# Windows' own dialog font as Debian's fonts-wine ships it (wine does not look
# there by itself), for the installer's pages when they are looked at.
cp /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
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

docs="$tmp/Einsätze Ωμέγα"
mkdir -p "$docs"
cp "$SRC/examples/koeln.bos" "$docs/Köln Liste ΩΣ.bos"
docs_win=$(win_path "$docs")
"$FMSCONV" convert "$SRC/examples/koeln.bos" --data "$SRC/data" -o "$tmp/linux.bos" 2>/dev/null

# The zip on the desktop, its program started in the folder of a .bos file:
# it works with its own data\ (the save's temporary files land there), not in
# the per-user folder and not in the file's folder; fmsconv.exe beside it too.
if [ -n "$ZIP" ]; then
  desk="$tmp/Desktop/Funk-Werkzeuge Ä Ö"
  mkdir -p "$desk"
  (cd "$desk" && cmake -E tar xf "$ZIP")
  portable=$(find "$desk" -name vorlux-file-converter.exe -printf '%h\n' | head -1)
  [ -f "$portable/data/orte.fms" ] || fail "Zip: kein data\\ neben dem Programm"
  (cd "$docs" && VORLUX_TEST_SAVE="$docs_win\\Zip ΩΣ.bos" timeout 120 "$WINE64" "$(win_path "$portable")\\vorlux-file-converter.exe" \
    "$docs_win\\Köln Liste ΩΣ.bos" >/dev/null 2>&1) || fail "Zip: das Programm endete nicht von selbst oder mit Fehler"
  cmp "$docs/Zip ΩΣ.bos" "$tmp/linux.bos" || fail "Zip: das Programm speichert andere Bytes als fmsconv unter Linux"
  [ -f "$portable/data/fmsconv2.tmp" ] || fail "Zip: das Programm arbeitet nicht mit dem data\\ neben sich"
  [ ! -e "$docs/data" ] || fail "Zip: im Ordner der Codedatei wurde data\\ angelegt"
  [ ! -e "$user" ] || fail "Zip: das Programm hat den Benutzerordner angelegt"
  paths=$(cd "$docs" && w "$(win_path "$portable")\\fmsconv.exe" paths | tr -d '\r')
  [ "$paths" = "Datenordner: $(win_path "$portable")\\data\\
Ordner des Programms (kein data\\ mit den Referenzlisten im aktuellen Ordner)" ] \
    || fail "Zip: fmsconv paths sagt: $paths"
  rm -f "$docs/Zip ΩΣ.bos"
fi

# An earlier installation put the sample lists into data\ beside the program,
# where they would now count as the program's own lists.
mkdir -p "$inst/data"
cp "$SRC"/data/*.fms "$SRC/data/help.txt" "$inst/data/"

# Silent installation into the default folder, without administrator rights.
timeout 120 "$WINE64" "$SETUP" /S 2>/dev/null || fail "Installation fehlgeschlagen"
wineserver -w
for f in vorlux-file-converter.exe fmsconv.exe uninstall.exe LIESMICH.txt LICENSE.txt Beispiellisten/kfz1.fms \
  Beispiellisten/rufname.fms Beispiellisten/orte.fms Beispiellisten/hiorgl.fms Beispiellisten/hiorgk.fms \
  Beispiellisten/pol.fms Beispiellisten/help.txt; do
  [ -f "$inst/$f" ] || fail "$f fehlt im Installationsordner"
done
cmp -s "$inst/Beispiellisten/orte.fms" "$SRC/data/orte.fms" || fail "Beispiellisten\\orte.fms ist nicht die Beispielliste"
[ ! -e "$inst/data" ] || fail "data\\ einer früheren Installation noch da: $(ls "$inst/data")"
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
target_win="$docs_win\\Gespeichert ΩΣ.bos"
exe_win=${command#\"}
exe_win=${exe_win%%\"*}
(cd "$docs" && VORLUX_TEST_SAVE="$target_win" timeout 120 "$WINE64" "$exe_win" "$docs_win\\Köln Liste ΩΣ.bos" \
  >/dev/null 2>&1) || fail "das installierte Programm endete nicht von selbst oder mit Fehler"
for f in kfz1.fms rufname.fms orte.fms hiorgl.fms hiorgk.fms pol.fms help.txt; do
  cmp -s "$user/$f" "$SRC/data/$f" || fail "Benutzerordner: $f nicht aus den Beispiellisten gefüllt"
done
[ ! -e "$docs/data" ] || fail "im Ordner der Codedatei wurde data\\ angelegt"
cmp "$docs/Gespeichert ΩΣ.bos" "$tmp/linux.bos" || fail "das Programm speichert andere Bytes als fmsconv unter Linux"

# The user's own list, changed after the first start.
printf 'Meine Stadt\r\n' >>"$user/orte.fms"
cp "$user/orte.fms" "$tmp/orte.eigene"

# A program of the installation running (the window program, then fmsconv
# waiting for input): installing again and uninstalling (silent, so the
# question is answered with Abbrechen) end with exit code 2 and change
# nothing. The uninstaller runs in place (_?=) to return its own exit code,
# from a batch file, which hands its command line over unquoted.
state() {
  (cd "$inst" && find . -printf '%p %s %T@\n' | sort)
  w reg query "$key" /v DisplayVersion | tr -d '\r'
  ls "$menu"
}
find "$inst" -exec touch -d '2001-02-03 04:05' {} +
w reg add "$key" /v DisplayVersion /d 1.9 /f >/dev/null
before=$(state)
printf '@"%s\\uninstall.exe" /S _?=%s\r\n@exit /b %%ERRORLEVEL%%\r\n' "$inst_win" "$inst_win" >"$tmp/deinstallieren.cmd"
running=
stop_running() { [ -z "$running" ] || { kill "$running" 2>/dev/null; wait "$running" 2>/dev/null || true; running=; }; }
trap 'stop_running; wineserver -k 2>/dev/null || true; rm -rf "$tmp"' EXIT
# Starts a program in the background (with the caller's standard input, which
# bash would otherwise replace by /dev/null) and waits until it runs: wine's
# process then bears the program's name instead of wine's.
start_running() {
  "$WINE64" "$@" <&0 >/dev/null 2>&1 &
  running=$!
  for _ in $(seq 300); do
    ps -o args= -p "$running" | grep -qv "^$WINE64 " && break
    sleep 0.1
  done
  sleep 1
}
try_both() { # what is running
  set +e
  timeout 120 "$WINE64" "$SETUP" /S 2>/dev/null
  local rc_setup=$?
  (cd "$tmp" && timeout 120 "$WINE64" cmd /c deinstallieren.cmd >/dev/null 2>&1)
  local rc_uninstall=$?
  set -e
  [ "$rc_setup" -eq 2 ] || fail "Installation bei laufendem $1: Rückgabewert $rc_setup statt 2"
  [ "$rc_uninstall" -eq 2 ] || fail "Deinstallation bei laufendem $1: Rückgabewert $rc_uninstall statt 2"
  [ "$(state)" = "$before" ] || fail "bei laufendem $1 wurde etwas geändert: $(diff <(echo "$before") <(state))"
}
start_running "$inst_win\\vorlux-file-converter.exe"
try_both vorlux-file-converter.exe
stop_running
mkfifo "$tmp/eingabe"
exec 3<>"$tmp/eingabe"
start_running "$inst_win\\fmsconv.exe" live <"$tmp/eingabe"
try_both fmsconv.exe
stop_running
exec 3>&-
# Closed, the program is replaced.
timeout 120 "$WINE64" "$SETUP" /S 2>/dev/null || fail "Installation nach dem Schließen fehlgeschlagen"
wineserver -w
[ "$(reg_value "$key" DisplayVersion)" = "2.0" ] || fail "Installation nach dem Schließen: keine Version"
cmp -s "$user/orte.fms" "$tmp/orte.eigene" || fail "die Installation hat die eigenen Listen geändert"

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
