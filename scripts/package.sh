#!/usr/bin/env bash
# Builds the Debian package from the build folder (default build/, or the
# folder given as $BUILD_DIR): build/vorlux-file-converter_2.0_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR"
(cd "$BUILD_DIR" && cpack -G DEB)
ls "$BUILD_DIR"/vorlux-file-converter_*.deb
