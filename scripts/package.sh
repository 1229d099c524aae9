#!/usr/bin/env bash
# Builds the Debian package from the build folder (default build/, or the
# folder given as $BUILD_DIR): build/vorlux-file-converter_2.0_<arch>.deb.
# Installs what is missing and sets up the build folder first, as start.sh does,
# so the package has the same files whichever script set up the build.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
export BUILD_DIR
bash scripts/build.sh
# A build folder set up while rsvg-convert was missing looks for it again.
if grep -q '^RSVG_CONVERT:FILEPATH=.*NOTFOUND' "$BUILD_DIR/CMakeCache.txt"; then
  cmake "$BUILD_DIR" >/dev/null
  if grep -q '^RSVG_CONVERT:FILEPATH=.*NOTFOUND' "$BUILD_DIR/CMakeCache.txt"; then
    echo "rsvg-convert fehlt (Paket librsvg2-bin): das Paket hätte keine PNG-Symbole." >&2
    exit 1
  fi
fi
cmake --build "$BUILD_DIR"
(cd "$BUILD_DIR" && cpack -G DEB)
ls "$BUILD_DIR"/vorlux-file-converter_*.deb
