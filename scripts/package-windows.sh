#!/usr/bin/env bash
# Builds the Windows deliveries into build-win64/ (installs what is missing,
# builds the Qt for Windows once, then the two programs):
#   build-win64/vorlux-file-converter-2.0-win64.zip    portable: unpack, double-click
#   build-win64/vorlux-file-converter-2.0-setup.exe    installer (NSIS), per user
# The last two lines name the two files. As the release script it also
# compiles the 32-bit build (scripts/build-win32.sh) first, unless called with
# --without-win32 (scripts/test.sh, which decides about that build itself).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
bash scripts/setup.sh test >&2
case "${1:-}" in
  --without-win32) ;;
  "") bash scripts/build-win32.sh >&2 ;;
  *) echo "Aufruf: package-windows.sh [--without-win32]" >&2; exit 2 ;;
esac

version=2.0
name=vorlux-file-converter-$version
bash scripts/build-qt-windows.sh >&2
qt_prefix=$(bash scripts/build-qt-windows.sh --prefix)
WINE64=$(command -v wine64 || echo /usr/lib/wine/wine64)
# The configuration of the test run (scripts/test.sh), so the builds agree.
cmake -S . -B build-win64 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw-x86_64.cmake" -DVORLUX_QT_PREFIX="$qt_prefix" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$WINE64" -DVORLUX_BENCH=OFF -DVORLUX_WERROR=ON -DVORLUX_UNITY_BUILD=ON >/dev/null
cmake --build build-win64 --target vorlux-file-converter fmsconv >&2

# The folder as it is shipped: both programs (without debug information), the
# sample lists in data\, a short German guide and the licence, with CR LF. The
# guide is UTF-8 with a byte-order mark: Notepad before Windows 10 reads UTF-8
# right only with it (without, "für" shows as "fÃ¼r").
stage=build-win64/package/$name-win64
rm -rf build-win64/package
mkdir -p "$stage/data"
for exe in vorlux-file-converter.exe fmsconv.exe; do
  x86_64-w64-mingw32-strip -o "$stage/$exe" "build-win64/bin/$exe"
done
cp data/kfz1.fms data/rufname.fms data/orte.fms data/hiorgl.fms data/hiorgk.fms data/pol.fms data/help.txt \
  "$stage/data/"
crlf() { sed 's/\r$//; s/$/\r/' "$1"; }
{ printf '\xef\xbb\xbf'; crlf packaging/windows/LIESMICH.txt; } >"$stage/LIESMICH.txt"
crlf LICENSE >"$stage/LICENSE.txt"

zip=build-win64/$name-win64.zip
rm -f "$zip"
(cd build-win64/package && cmake -E tar cf "../$name-win64.zip" --format=zip "$name-win64")

setup=build-win64/$name-setup.exe
rm -f "$setup"
makensis -V2 -INPUTCHARSET UTF8 \
  -DVERSION="$version" -DSTAGE="$ROOT/$stage" -DICON="$ROOT/build-win64/icon/vorlux-file-converter.ico" \
  -DOUTFILE="$ROOT/$setup" packaging/windows/installer.nsi >&2

echo "$ROOT/$zip"
echo "$ROOT/$setup"
