#!/usr/bin/env bash
# Installs into a temporary DESTDIR and runs the installed programs as a user
# would: a fresh HOME, started from a folder without data/ or with a data/
# folder of something else; then installs twice with the prefix ~/.local, the
# README's own example, with the user's lists edited in between.
set -euo pipefail
# Byte-wise matching: the lists and code files are code page 1252.
export LC_ALL=C
BUILD=$1
SRC=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vorlux-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FEHLER: $*" >&2; exit 1; }

DESTDIR="$tmp/root" cmake --install "$BUILD" --prefix /usr >/dev/null
# The installed tree is moved: nothing may depend on where it was installed.
mv "$tmp/root/usr" "$tmp/moved"
bin="$tmp/moved/bin"
samples="$tmp/moved/share/vorlux-file-converter/samples"
for f in kfz1.fms rufname.fms orte.fms hiorgl.fms hiorgk.fms pol.fms help.txt; do
  [ -f "$samples/$f" ] || fail "$f fehlt in share/vorlux-file-converter/samples"
done

export HOME="$tmp/home"
unset XDG_DATA_HOME
mkdir -p "$HOME" "$tmp/work"
cp "$SRC/examples/koeln.bos" "$tmp/koeln.bos"
user="$HOME/.local/share/vorlux-file-converter/data"
cd "$tmp/work"

# The window program, offscreen, seeds the per-user folder, opens the file
# given relative to the start folder and saves what its lists show through its
# own save command.
# A message box (a file not found, say) would wait for OK: the timeout ends it.
win() {
  QT_QPA_PLATFORM=offscreen VORLUX_TEST_SAVE="$1" timeout 15 "$bin/vorlux-file-converter" "${@:2}" 2>/dev/null \
    || fail "das Fensterprogramm endete nicht von selbst oder mit Fehler (${*:2})"
}
win "$tmp/work/window.bos" ../koeln.bos
cmp -s "$user/orte.fms" "$samples/orte.fms" || fail "Benutzerordner nicht mit den Beispiellisten gefüllt"
[ ! -e "$tmp/work/data" ] || fail "im Startordner wurde data/ angelegt"
[ -f "$user/fmsconv2.tmp" ] || fail "die Zwischendateien liegen nicht im Benutzerordner"
grep -q "^6-9 05-09-83 1 Florian K.ln 02/85/09" window.bos || fail "Fenster: Rufname fehlt in window.bos"

# Started on a file, as the file manager starts it: the save dialog begins in
# the file's folder (a name typed there lands beside the file, not in the
# per-user folder the program works in), and the file goes on the list of the
# files used last, kept per user.
mkdir -p "$tmp/Einsätze"
cp "$tmp/koeln.bos" "$tmp/Einsätze/köln.bos"
QT_QPA_PLATFORM=offscreen VORLUX_TEST_SAVE_AS="neu.bos" timeout 15 "$bin/vorlux-file-converter" "$tmp/Einsätze/köln.bos" \
  2>/dev/null || fail "das Fensterprogramm endete nicht von selbst oder mit Fehler (Speichern-Dialog)"
cmp -s "$tmp/Einsätze/neu.bos" window.bos || fail "der Speichern-Dialog beginnt nicht im Ordner der Codedatei"
grep -q '^ZuletztVerwendet=' "$HOME/.config/vorlux-file-converter.conf" \
  || fail "keine zuletzt verwendeten Dateien in ~/.config/vorlux-file-converter.conf"

# fmsconv without --data uses the same per-user lists; a relative output name
# stays relative to the start folder.
"$bin/fmsconv" convert ../koeln.bos -o cli.bos 2>/dev/null
[ -f cli.bos ] || fail "fmsconv hat cli.bos nicht im Startordner geschrieben"
cmp window.bos cli.bos || fail "Fenster und fmsconv speichern verschiedene Dateien"
"$bin/fmsconv" paths | grep -qF "Datenordner: $user/" || fail "fmsconv paths nennt den Benutzerordner nicht"
# fmsconv seeds a per-user folder of its own, below XDG_DATA_HOME when set.
XDG_DATA_HOME="$tmp/xdg" "$bin/fmsconv" code "6-9 05-09-83" >/dev/null
cmp -s "$tmp/xdg/vorlux-file-converter/data/help.txt" "$samples/help.txt" || fail "fmsconv füllt \$XDG_DATA_HOME nicht"

# A start folder whose data/ belongs to something else, or lacks one of the
# reference files the start check needs: both installed programs work in the
# per-user folder and leave that data/ as it is.
for other in "notizen.txt bilder/" "orte.fms rufname.fms hiorgl.fms hiorgk.fms pol.fms"; do
  rm -rf "$tmp/other" && mkdir -p "$tmp/other/data"
  for f in $other; do
    case $f in */) mkdir "$tmp/other/data/$f" ;; *) printf 'fremd\r\n' >"$tmp/other/data/$f" ;; esac
  done
  before=$(ls -lR "$tmp/other/data" | md5sum)
  (cd "$tmp/other" && "$bin/fmsconv" paths) | grep -qF "Datenordner: $user/" \
    || fail "fmsconv nimmt data/ ($other) statt des Benutzerordners"
  (cd "$tmp/other" && "$bin/fmsconv" convert ../koeln.bos -o cli.bos 2>/dev/null) \
    || fail "fmsconv scheitert in einem Ordner mit data/ ($other)"
  (cd "$tmp/other" && win "$tmp/other/window.bos" ../koeln.bos)
  cmp -s "$tmp/other/cli.bos" window.bos || fail "fmsconv mit data/ ($other): andere Datei"
  cmp -s "$tmp/other/window.bos" window.bos || fail "Fenster mit data/ ($other): andere Datei"
  [ "$(ls -lR "$tmp/other/data" | md5sum)" = "$before" ] || fail "data/ ($other) wurde verändert"
done

# The user's own list is kept at the next start, and used; a missing single
# file is not put back.
sed -i 's/^K.ln\r$/Meine Stadt\r/' "$user/orte.fms"
grep -q "^Meine Stadt" "$user/orte.fms" || fail "Testvorbereitung: orte.fms nicht geändert"
win "$tmp/work/window2.bos" "$tmp/koeln.bos"
grep -q "^Meine Stadt" "$user/orte.fms" || fail "eigene orte.fms wurde überschrieben"
grep -q "^6-9 05-09-83 1 Florian Meine Stadt 02/85/09" window2.bos || fail "eigene Liste nicht verwendet"
rm "$user/pol.fms"
"$bin/fmsconv" code "6-9 05-09-83" >/dev/null
[ ! -e "$user/pol.fms" ] || fail "fehlende pol.fms wurde wieder angelegt"

# A start folder with data/ is used as it is, and nothing is seeded.
mkdir -p "$tmp/checkout" && cp -r "$SRC/data" "$tmp/checkout/"
(cd "$tmp/checkout" && HOME="$tmp/home2" "$bin/fmsconv" paths) | grep -qF "Datenordner: $tmp/checkout/data/" \
  || fail "data/ im Startordner nicht verwendet"
(cd "$tmp/checkout" && HOME="$tmp/home2" "$bin/fmsconv" code "6-9 05-09-83" >/dev/null)
[ ! -e "$tmp/home2" ] || fail "Benutzerordner trotz data/ im Startordner angelegt"

# The per-user folder cannot be created (a file in its place): a message
# naming the path, exit 1, nothing else created.
mkdir -p "$tmp/home3/.local/share"
touch "$tmp/home3/.local/share/vorlux-file-converter"
set +e
err=$(HOME="$tmp/home3" "$bin/fmsconv" code "6-9 05-09-83" 2>&1 >/dev/null); rc=$?
set -e
[ "$rc" -eq 1 ] || fail "fmsconv ohne Benutzerordner: Rückgabewert $rc statt 1"
[ "$err" = "fmsconv: Der Datenordner $tmp/home3/.local/share/vorlux-file-converter/data kann nicht angelegt werden." ] \
  || fail "falsche Meldung: $err"
[ "$(ls -A "$tmp/home3/.local/share")" = "vorlux-file-converter" ] || fail "neben der Datei wurde etwas angelegt"

# Command line of the window program without a display: --help, --version,
# usage errors (exit 2, usage text on stderr, no window).
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/vorlux-file-converter" "$@"; }
nodisplay --help | grep -q "^Aufruf: vorlux-file-converter \[DATEI\]" || fail "--help"
nodisplay --version | grep -q "2.0" || fail "--version"
for args in "a.bos b.bos" "--gibtsnicht"; do
  set +e
  # shellcheck disable=SC2086
  err=$(nodisplay $args 2>&1 >/dev/null); rc=$?
  set -e
  [ "$rc" -eq 2 ] || fail "$args: Rückgabewert $rc statt 2"
  grep -q "^Aufruf: vorlux-file-converter" <<<"$err" || fail "$args: kein Aufruftext"
done
# Installing again with the prefix ~/.local never touches the user's lists:
# the samples go to share/vorlux-file-converter/samples, the user's lists are
# in share/vorlux-file-converter/data.
local_home="$tmp/home4"
prefix="$local_home/.local"
mine="$prefix/share/vorlux-file-converter/data/orte.fms"
cmake --install "$BUILD" --prefix "$prefix" >/dev/null
(cd "$tmp/work" && HOME="$local_home" "$prefix/bin/fmsconv" code "6-9 05-09-83" >/dev/null)
cmp -s "$mine" "$prefix/share/vorlux-file-converter/samples/orte.fms" || fail "~/.local: Benutzerordner nicht gefüllt"
sed -i 's/^K.ln\r$/Meine Stadt\r/' "$mine"
cp "$mine" "$tmp/orte.edited"
cmake --install "$BUILD" --prefix "$prefix" >/dev/null
cmp -s "$mine" "$tmp/orte.edited" || fail "~/.local: die erneute Installation hat orte.fms überschrieben"
(cd "$tmp/work" && HOME="$local_home" "$prefix/bin/fmsconv" code "6-9 05-09-83") | grep -q "Florian Meine Stadt 02/85/09" \
  || fail "~/.local: eigene Liste nach der erneuten Installation nicht verwendet"
echo "Installation geprüft."
