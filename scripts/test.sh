#!/usr/bin/env bash
# Builds everything and runs every test: the normal build (warnings as errors)
# and a second build of the core, code-file, command-line and replay tests under
# AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
bash scripts/setup.sh test

jobs=$(nproc 2>/dev/null || echo 2)

# As root, file permissions do not stop anything, so the tests that need a
# write-protected file would be skipped. Run them as an unprivileged user where
# that user can read the checkout.
run_ctest() {
  local dir=$1
  shift
  if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    chmod -R a+rwX "$dir"
    if setpriv --reuid=65534 --regid=65534 --clear-groups test -r "$ROOT/data/orte.fms" -a -w "$dir" 2>/dev/null; then
      setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/tmp TMPDIR=/tmp \
        ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@"
      return
    fi
    echo "Hinweis: Tests laufen als root; Tests mit schreibgeschützten Dateien werden übersprungen."
  fi
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@"
}

# Configures a build folder with the given -D options unless its cache holds
# them all already. cmake --build configures anew by itself when a CMake file
# has changed, so a run after start.sh (which builds build/ as it finds it) or
# after an earlier test.sh reuses the build as it is.
configure() {
  local dir=$1 opt name value set=yes
  shift
  [ -f "$dir/CMakeCache.txt" ] && [ -f "$dir/build.ninja" ] || set=no
  for opt in "$@"; do
    [ $set = yes ] || break
    name=${opt#-D}
    value=${name#*=}
    name=${name%%=*}
    [ "$(sed -n "s/^$name:[A-Z]*=//p" "$dir/CMakeCache.txt")" = "$value" ] || set=no
  done
  [ $set = yes ] || cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

echo "== Build und Tests =="
configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLUX_WERROR=ON -DVORLUX_TESTS=ON -DVORLUX_BENCH=ON
cmake --build build
run_ctest build

echo "== Build und Tests mit AddressSanitizer und UBSan =="
configure build-asan -DCMAKE_BUILD_TYPE=Debug -DVORLUX_SANITIZE=ON -DVORLUX_GUI=OFF \
  -DVORLUX_TESTS=ON -DVORLUX_BENCH=OFF -DVORLUX_WERROR=ON
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_ctest build-asan

# Windows: the 64-bit build (with the window program, against a static Qt
# built once from Debian's qt6-base source and then taken from the cache) runs
# the core, code-file, fmsconv and window tests under wine, with its own wine
# prefix in the build folder and one wineserver kept running for the whole
# run; the 32-bit build (core and fmsconv) is compiled and linked only. Wine
# runs as the user who owns the prefix (not through setpriv), without a
# display (the window tests run offscreen), and without the Mono/Gecko
# installers. Then the zip and the installer are built, and both are
# tried in a fresh wine prefix of its own.
echo "== Windows-Build (mingw-w64) und Tests unter wine =="
win_start=$(date +%s)
bash scripts/build-qt-windows.sh
qt_prefix=$(bash scripts/build-qt-windows.sh --prefix)
echo "Qt für Windows: $(( $(date +%s) - win_start )) s"
WINE64=$(command -v wine64 || echo /usr/lib/wine/wine64)
for arch in x86_64 i686; do
  dir=build-win64
  qt=(-DVORLUX_QT_PREFIX="$qt_prefix")
  [ "$arch" = i686 ] && dir=build-win32 && qt=()
  configure "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw-$arch.cmake" "${qt[@]}" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$WINE64" -DVORLUX_BENCH=OFF -DVORLUX_WERROR=ON
  cmake --build "$dir"
done
(
  # (The window tests choose the offscreen platform themselves: wine does not
  # hand QT_* variables on to Windows programs.)
  export WINEPREFIX="$ROOT/build-win64/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  unset DISPLAY WAYLAND_DISPLAY
  trap 'wineserver -k 2>/dev/null || true' EXIT
  wineserver -p || true # (one may be running for this prefix already)
  "$WINE64" cmd /c exit >/dev/null 2>&1 || true # creates the prefix once
  # A test whose wine process fails to start (seen rarely, with no output) is
  # run once more; a test that fails on its own fails both times.
  ctest --test-dir build-win64 --output-on-failure -j "$jobs" --repeat until-pass:2
)
echo "== Windows-Pakete: Zip und Installer, Installer unter wine =="
mapfile -t deliveries < <(bash scripts/package-windows.sh | tail -2)
ls -l "${deliveries[@]}"
bash tests/install/windows_installer_test.sh "${deliveries[1]}" "$ROOT/build/cli/fmsconv" "${deliveries[0]}"
echo "Windows-Teil: $(( $(date +%s) - win_start )) s"
