#!/usr/bin/env bash
# The Windows deliveries under wine, in a fresh wine prefix of its own. The
# zip (when given): unpacked into a folder with umlauts and started from
# another folder, as "Öffnen mit" on a .bos file starts it, it works with the
# data\ beside it, its save dialog starts in the folder of the .bos file, and
# it leaves the registry as it was (what it remembers is beside it). The
# installer: a silent installation (which removes the data\ folder an earlier
# installation left beside the program); its files, Start-menu entry and
# registry entries, the program folder added to the user's PATH after the
# entries there (fmsconv is then called by its name); the installed program
# started on a .bos file as Windows starts it for a double-click, saving
# through its own save command the same bytes that fmsconv writes on Linux,
# and through its save dialog into the .bos file's folder; while a program of
# the installation runs, installing again and uninstalling end with a
# non-zero exit code and change nothing; a silent uninstallation that leaves
# no program file, no registration and no PATH entry behind, the user's other
# PATH entries exactly as they were, and keeps the user's lists. LIESMICH.txt
# begins with a UTF-8 byte-order mark, for every Notepad.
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

  # Started on the .bos file, its save dialog starts in the file's folder (a
  # name typed there lands beside the file), and the registry stays as it was:
  # Qt's file dialogs store nothing (HKCU\Software\QtProject), and the files
  # used last are kept beside the program.
  registry() { w reg query 'HKCU\Software' /s | tr -d '\r'; }
  before=$(registry)
  (cd "$docs" && VORLUX_TEST_SAVE_AS="Zip neu ΩΣ.bos" timeout 120 "$WINE64" \
    "$(win_path "$portable")\\vorlux-file-converter.exe" "$docs_win\\Köln Liste ΩΣ.bos" >/dev/null 2>&1) \
    || fail "Zip: das Programm endete nicht von selbst oder mit Fehler (Speichern-Dialog)"
  cmp "$docs/Zip neu ΩΣ.bos" "$tmp/linux.bos" || fail "Zip: der Speichern-Dialog beginnt nicht im Ordner der Codedatei"
  after=$(registry)
  [ "$after" = "$before" ] || fail "Zip: die Registrierung wurde verändert: $(diff <(echo "$before") <(echo "$after"))"
  grep -q '^ZuletztVerwendet=' "$portable/vorlux-file-converter.ini" \
    || fail "Zip: die zuletzt verwendeten Dateien stehen nicht neben dem Programm"
  [ "$(head -c3 "$portable/LIESMICH.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] \
    || fail "Zip: LIESMICH.txt beginnt nicht mit einer UTF-8-Byte-Order-Mark"
  rm -f "$docs/Zip neu ΩΣ.bos"
fi

# An earlier installation put the sample lists into data\ beside the program,
# where they would now count as the program's own lists.
mkdir -p "$inst/data"
cp "$SRC"/data/*.fms "$SRC/data/help.txt" "$inst/data/"

# The user's PATH, with entries of the user's own (one to be expanded, and a
# ";" at the end as some tools leave it).
user_path='C:\Werkzeuge;%USERPROFILE%\bin;'
w reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$user_path" /f >/dev/null
path_entry() { w reg query 'HKCU\Environment' /v Path | tr -d '\r' | sed -n 's/^ *Path *//p' || true; }

# Silent installation into the default folder, without administrator rights.
timeout 120 "$WINE64" "$SETUP" /S 2>/dev/null || fail "Installation fehlgeschlagen"
wineserver -w
[ "$(path_entry)" = "REG_EXPAND_SZ    $user_path$inst_win;" ] \
  || fail "PATH nach der Installation: $(path_entry)"
# A console started now calls fmsconv by its name, in any folder.
version=$(cd "$tmp" && w cmd /c "fmsconv --version" | tr -d '\r')
case $version in "fmsconv 2.0"*) ;; *) fail "fmsconv im PATH nicht aufrufbar: $version" ;; esac
[ "$(head -c3 "$inst/LIESMICH.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] \
  || fail "LIESMICH.txt beginnt nicht mit einer UTF-8-Byte-Order-Mark"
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
# Its save dialog starts in the .bos file's folder, not in the per-user
# folder the program works in; the file goes on the list of the files used
# last, kept for the user in the registry.
(cd "$docs" && VORLUX_TEST_SAVE_AS="Doppelklick ΩΣ.bos" timeout 120 "$WINE64" "$exe_win" "$docs_win\\Köln Liste ΩΣ.bos" \
  >/dev/null 2>&1) || fail "das installierte Programm endete nicht von selbst oder mit Fehler (Speichern-Dialog)"
cmp "$docs/Doppelklick ΩΣ.bos" "$tmp/linux.bos" || fail "der Speichern-Dialog beginnt nicht im Ordner der Codedatei"
settings_key='HKCU\Software\Vorlux File Converter NRW'
w reg query "$settings_key" /v ZuletztVerwendet >/dev/null || fail "keine zuletzt verwendeten Dateien in der Registrierung"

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
[ "$(path_entry)" = "REG_EXPAND_SZ    $user_path$inst_win;" ] \
  || fail "PATH nach der zweiten Installation: $(path_entry)"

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
[ "$(path_entry)" = "REG_EXPAND_SZ    $user_path" ] || fail "PATH nach der Deinstallation: $(path_entry)"
w reg query "$settings_key" >/dev/null && fail "zuletzt verwendete Dateien noch in der Registrierung"

# A PATH that already names the folder (the user put it there) keeps it, once,
# also after uninstalling; without a PATH, the installation makes one and the
# uninstallation takes it away again.
install_uninstall() {
  timeout 120 "$WINE64" "$SETUP" /S 2>/dev/null || fail "Installation fehlgeschlagen ($1)"
  wineserver -w
  local installed
  installed=$(path_entry)
  timeout 120 "$WINE64" "$inst_win\\uninstall.exe" /S 2>/dev/null || fail "Deinstallation fehlgeschlagen ($1)"
  timeout 120 wineserver -w
  echo "$installed|$(path_entry)"
}
w reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "C:\Werkzeuge;$inst_win" /f >/dev/null
[ "$(install_uninstall "Ordner schon im PATH")" = "REG_EXPAND_SZ    C:\Werkzeuge;$inst_win|REG_EXPAND_SZ    C:\Werkzeuge;$inst_win" ] \
  || fail "PATH mit dem Ordner schon darin: $(install_uninstall "Ordner schon im PATH")"
w reg delete 'HKCU\Environment' /v Path /f >/dev/null
[ "$(install_uninstall "ohne PATH")" = "REG_EXPAND_SZ    $inst_win|" ] || fail "ohne PATH: $(install_uninstall "ohne PATH")"

# The pages as a user clicks through them, in a prefix of its own on a
# virtual display (when Xvfb and mingw-w64's compiler are there): every page
# names the product and its version at its foot, the welcome and the finish
# page too; the PATH choice is a check box, on at first. Cleared, the
# installation leaves the PATH alone.
if command -v xvfb-run >/dev/null && command -v x86_64-w64-mingw32-gcc >/dev/null; then
  x86_64-w64-mingw32-gcc -O1 -municode -o "$tmp/seiten.exe" "$SRC/tests/install/installer_pages.c" -luser32
  wineserver -k 2>/dev/null || true
  export WINEPREFIX="$tmp/wine-seiten"
  pages=$(timeout 300 xvfb-run -a bash -c '"$0" cmd /c exit >/dev/null 2>&1
    cp /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    "$0" reg add "HKCU\Environment" /v Path /t REG_EXPAND_SZ /d "C:\Werkzeuge" /f >/dev/null 2>&1
    "$0" "$1" "$2" "Suchpfad"; status=$?; wineserver -w; exit $status' \
    "$WINE64" "$tmp/seiten.exe" "Z:${SETUP//\//\\}" 2>/dev/null | tr -d '\r') \
    || fail "Installer-Seiten: das Durchklicken scheiterte: $pages"
  count=$(grep -c '^== Seite' <<<"$pages")
  [ "$count" -ge 5 ] || fail "Installer-Seiten: nur $count Seiten: $pages"
  versions=$(awk '/^== Seite/ { if (n) print seen; n++; seen = 0 } /^Static\|Vorlux File Converter NRW 2\.0/ { seen = 1 }
    END { print seen }' <<<"$pages" | grep -c 1)
  [ "$versions" -eq "$count" ] || fail "Installer-Seiten: nicht jede Seite nennt die Version: $pages"
  grep -qxF 'Button|[x] &Programmordner in den Suchpfad (PATH) aufnehmen' <<<"$pages" \
    || fail "Installer-Seiten: kein vorgewähltes Häkchen für den PATH: $pages"
  [ "$(path_entry)" = "REG_EXPAND_SZ    C:\Werkzeuge" ] || fail "PATH ohne Häkchen verändert: $(path_entry)"
  wineserver -k 2>/dev/null || true
fi
echo "Installer unter wine: Installation, PATH, Start mit .bos-Datei, Speichern, Deinstallation und Seiten in Ordnung"
