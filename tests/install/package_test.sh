#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and checks it: its file
# list against package-files.txt, lintian (errors and, in a hardened build,
# hardening tags fail), hardening-check on both programs, desktop-file-validate and appstreamcli
# validate, the licence text of the copyright file; then installs it with dpkg
# into a private root (no root rights needed), edits a list in the per-user
# folder and installs the package again: the edit stays.
set -euo pipefail
export LC_ALL=C
BUILD=$1
SRC=$2
HARDENED=${3:-1}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vorlux-package.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FEHLER: $*" >&2; exit 1; }

cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$tmp" >/dev/null
deb=$(ls "$tmp"/vorlux-file-converter_2.0_*.deb)
dpkg-deb -x "$deb" "$tmp/root"

# The same files whichever script set up the build (the icon's PNG sizes need
# rsvg-convert, which the set-up of start.sh installs too).
dpkg-deb -c "$deb" | awk '{ print $6 }' | sort >"$tmp/files"
diff -u "$SRC/tests/install/package-files.txt" "$tmp/files" || fail "die Dateiliste des Pakets weicht ab"

desktop-file-validate "$tmp/root/usr/share/applications/de.vorlux_nrw.FileConverter.desktop"
appstreamcli validate --no-net "$tmp/root/usr/share/metainfo/de.vorlux_nrw.FileConverter.metainfo.xml"
# Errors fail the test; every other tag is printed. A hardened build (any but
# Debug) shows no hardening tag and passes hardening-check.
lintian_out=$(lintian --pedantic -I --fail-on error "$deb") || { echo "$lintian_out"; fail "lintian"; }
[ -z "$lintian_out" ] || echo "$lintian_out"
if [ "$HARDENED" = 1 ]; then
  ! grep -q "hardening" <<<"$lintian_out" || fail "lintian meldet fehlende Härtung"
  # Control-flow protection is not asked for: Debian 12's C library start files
  # are not marked for it, so no program linked there can be (dpkg itself neither).
  hardening-check --nocfprotection "$tmp/root/usr/bin/fmsconv" "$tmp/root/usr/bin/vorlux-file-converter" \
    || fail "hardening-check"
fi

# The copyright file carries the text of LICENSE (its last paragraph, without
# the one-blank indent and the "." of empty lines).
awk 'BEGIN { RS = "" } END { print }' "$tmp/root/usr/share/doc/vorlux-file-converter/copyright" \
  | tail -n +2 | sed 's/^ //; s/^\.$//' >"$tmp/copyright-licence"
sed -n '/^Permission/,$p' "$SRC/LICENSE" | diff -u - "$tmp/copyright-licence" || fail "copyright und LICENSE weichen ab"

# Install, edit the user's list, install again.
sys="$tmp/sys"
mkdir -p "$sys/var/lib/dpkg/updates" "$sys/var/lib/dpkg/info"
touch "$sys/var/lib/dpkg/status"
install_deb() {
  PATH="$PATH:/usr/sbin:/sbin" dpkg --force-not-root --force-depends --root="$sys" --log=/dev/null -i "$deb" \
    >/dev/null 2>"$tmp/dpkg.err" || { cat "$tmp/dpkg.err"; fail "dpkg -i"; }
}
export HOME="$tmp/home"
unset XDG_DATA_HOME
mkdir -p "$HOME" "$tmp/work"
cd "$tmp/work"
mine="$HOME/.local/share/vorlux-file-converter/data/orte.fms"
install_deb
"$sys/usr/bin/fmsconv" code "6-9 05-09-83" >/dev/null
cmp -s "$mine" "$sys/usr/share/vorlux-file-converter/samples/orte.fms" || fail "Benutzerordner nicht gefüllt"
sed -i 's/^K.ln\r$/Meine Stadt\r/' "$mine"
cp "$mine" "$tmp/orte.edited"
install_deb
cmp -s "$mine" "$tmp/orte.edited" || fail "die erneute Installation hat orte.fms verändert"
"$sys/usr/bin/fmsconv" code "6-9 05-09-83" | grep -q "Florian Meine Stadt 02/85/09" \
  || fail "eigene Liste nach der erneuten Installation nicht verwendet"
echo "Paket geprüft: $(basename "$deb")"
