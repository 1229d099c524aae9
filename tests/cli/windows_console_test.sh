#!/usr/bin/env bash
# fmsconv.exe writing to a real Windows console under wine: `script` gives
# wine a terminal, so wine runs cmd.exe and fmsconv.exe in a console of its
# own and shows that console's characters on the terminal as UTF-8. In a
# console set to code page 850 (as cmd.exe in Germany), the call names with
# umlauts, the arrow of `live` (no character of code page 850), the messages on
# stderr and the help must come out right, and the console's code page must
# still be 850 afterwards; redirected to a file, the output stays UTF-8.
# Wine cannot show how a Windows console font draws the characters.
#   windows_console_test.sh WINE64 FMSCONV.EXE SOURCE-DIR
# (WINEPREFIX as the test run sets it.)
set -euo pipefail
export LC_ALL=C.UTF-8
WINE64=$1
EXE=$(realpath "$2")
SRC=$(realpath "$3")
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vorlux-console.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export WINEDEBUG=-all
fail() { echo "FEHLER: $*" >&2; exit 1; }

cp "$EXE" "$tmp/fmsconv.exe"
cp -r "$SRC/data" "$tmp/data"
printf 'FMS: 148338905096 CRC correct\n' >"$tmp/telegramme.txt"
# The batch file is ASCII: cmd.exe reads it in the console's code page.
printf '%s\r\n' '@echo off' 'chcp 850 >nul' \
  'fmsconv.exe code "6-9 05-09-83" "6-9 05-09-8"' \
  'echo Status code: %ERRORLEVEL%' \
  'fmsconv.exe freq 9999' \
  'fmsconv.exe live < telegramme.txt' \
  'fmsconv.exe --help' \
  'fmsconv.exe code "6-9 05-09-83" > datei.txt 2> fehler.txt' \
  'fmsconv.exe freq 9999 2> fehler2.txt' \
  'chcp' >"$tmp/probe.cmd"

(cd "$tmp" && timeout 120 script -qec "$WINE64 cmd /c probe.cmd" /dev/null </dev/null >terminal.txt) \
  || fail "cmd.exe in der Konsole endete mit Fehler"
# The terminal shows the console's lines (80 characters wide) with cursor
# sequences: a step to the right stands for blanks, the others are dropped.
perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g' "$tmp/terminal.txt" >"$tmp/console.txt"
shown() {
  grep -qF -- "$1" "$tmp/console.txt" || { cat "$tmp/console.txt" >&2; fail "nicht in der Konsole: $1"; }
}
shown "Florian Köln 02/85/09"
shown 'fmsconv: "6-9 05-09-8" ist kein FMS-Code der Form X-X XX-XX-XX.'
shown "Status code: 1"
shown "fmsconv: Kein gültiger BOS-Kanal! Gültig: Kanal 347-510."
shown "6-9 05-09-83 Florian Köln 02/85/09 →LST 3 Einsatzauftrag übernommen"
shown "Rückgabewert: 0 Erfolg, 1 Fehler, 2 Aufruffehler."
shown "in der Konsole als Unicode-Text"
# The code page is the user's, also for the commands after fmsconv.
[ "$(grep -c ': 850$' "$tmp/console.txt")" -ge 1 ] && ! grep -q '65001' "$tmp/console.txt" \
  || { cat "$tmp/console.txt" >&2; fail "die Codepage der Konsole wurde geändert"; }
# Redirected: the UTF-8 bytes, LF line ends.
[ "$(cat "$tmp/datei.txt")" = "Florian Köln 02/85/09" ] && [ "$(od -An -c "$tmp/datei.txt" | tr -d ' \n')" = 'FlorianK303266ln02/85/09\n' ] \
  || fail "umgeleitete Ausgabe nicht UTF-8: $(od -c "$tmp/datei.txt")"
[ ! -s "$tmp/fehler.txt" ] || fail "Fehlerausgabe trotz Erfolg: $(cat "$tmp/fehler.txt")"
[ "$(cat "$tmp/fehler2.txt")" = "fmsconv: Kein gültiger BOS-Kanal! Gültig: Kanal 347-510." ] \
  || fail "umgeleitete Fehlerausgabe nicht UTF-8: $(od -c "$tmp/fehler2.txt")"
echo "fmsconv.exe in der Konsole (Codepage 850): Umlaute richtig, Codepage unverändert, umgeleitet UTF-8"
