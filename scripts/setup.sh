#!/usr/bin/env bash
# Installs what is missing on Debian 12 (as root, or through sudo).
#   setup.sh        what building and running the two programs needs
#   setup.sh test   that plus what the tests, the fuzz targets and the package checks need
set -euo pipefail

# Building and running vorlux-file-converter and fmsconv. Qt's German
# translations belong here: the program's file dialogs and standard buttons
# would be English without them. rsvg-convert renders the program's pictures
# and the icon's PNG sizes at build time, so that an installation and the
# package (scripts/package.sh) are complete whichever script set up the build.
packages=(
  build-essential cmake ninja-build pkg-config
  libcli11-dev
  qt6-base-dev libgl-dev
  fonts-dejavu-core qt6-translations-l10n
  librsvg2-bin
)

# The tests: GoogleTest, the offscreen/X11 window tests, clang for the fuzz
# targets and the checks of the Debian package.
test_packages=(
  libgtest-dev libgmock-dev googletest
  xvfb xauth
  clang libclang-rt-14-dev
  util-linux time
  lintian desktop-file-utils appstream
  # hardening-check for the programs of the package.
  devscripts
  # The FMS decoder that fmsconv live is tested against, and the spreadsheet
  # its CSV is opened in (LibreOffice Calc, headless).
  multimon-ng libreoffice-calc-nogui
  # The Windows cross-build and its tests under wine; the Qt for Windows is
  # built from Debian's qt6-base source (dpkg-dev unpacks it); the .exe's icon
  # (icoutils) and the installer (nsis); Windows' dialog font Tahoma for the
  # installer test's wine prefix (fonts-wine).
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64
  dpkg-dev icoutils nsis fonts-wine
)

case "${1:-}" in
  "") ;;
  test) packages+=("${test_packages[@]}") ;;
  *) echo "Aufruf: setup.sh [test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installiere fehlende Pakete: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "Fehlende Pakete und keine Root-Rechte: ${missing[*]}" >&2
  exit 1
fi
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
