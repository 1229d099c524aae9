#!/usr/bin/env bash
# Builds everything and runs every test: the normal build (warnings as errors),
# a second build of the core, code-file, command-line and replay tests under
# AddressSanitizer and UBSan, and the Windows part (the builds, their tests
# under wine, the zip and the installer with its test).
#
#   test.sh                 everything, as CI runs it
#   test.sh --linux         the normal build and its tests
#   test.sh --sanitizers    the AddressSanitizer/UBSan build and its tests
#   test.sh --windows       the Windows part
#
# Parts can be combined (test.sh --linux --sanitizers). Every run ends with
# the time each part took, also when a part fails.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

run_linux=no run_asan=no run_windows=no
for arg in "$@"; do
  case "$arg" in
    --linux) run_linux=yes ;;
    --sanitizers) run_asan=yes ;;
    --windows) run_windows=yes ;;
    -h | --help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "Aufruf: test.sh [--linux] [--sanitizers] [--windows]" >&2; exit 2 ;;
  esac
done
if [ $# -eq 0 ]; then
  run_linux=yes run_asan=yes run_windows=yes
fi

# The time of each part, printed when the script ends (the trap below).
part_names=() part_seconds=()
part_started=0 part_name=""
script_started=$(date +%s)
begin_part() {
  part_name=$1
  part_started=$(date +%s)
  echo "== $1 =="
}
end_part() {
  part_names+=("$part_name")
  part_seconds+=($(( $(date +%s) - part_started )))
  part_name=""
}
# Qt for Windows may be built in the background while the Linux parts run.
qt_pid="" qt_log="" qt_times=""
print_times() {
  local status=$? i
  if [ -n "$qt_pid" ] && kill -0 "$qt_pid" 2>/dev/null; then
    # (an interrupted Qt build resumes where it stopped on the next run)
    kill -- -"$qt_pid" 2>/dev/null || kill "$qt_pid" 2>/dev/null || true
  fi
  [ -n "$part_name" ] && end_part && part_names[-1]="${part_names[-1]} (abgebrochen)"
  echo
  echo "== Zeiten =="
  for i in "${!part_names[@]}"; do
    printf '%6d s  %s\n' "${part_seconds[$i]}" "${part_names[$i]}"
  done
  printf '%6d s  %s\n' $(( $(date +%s) - script_started )) "zusammen"
  return $status
}
trap print_times EXIT

begin_part "Pakete"
bash scripts/setup.sh test
end_part

jobs=$(nproc 2>/dev/null || echo 2)

# A Qt for Windows that is not in the cache yet is built in the background,
# at low priority, while the Linux parts run: it takes the processor time
# they leave (links, test processes waiting for their children), and the
# Windows part waits for it. Its output goes to a log, shown if it fails.
qt_prefix=""
if [ $run_windows = yes ]; then
  qt_prefix=$(bash scripts/build-qt-windows.sh --prefix)
  if [ ! -f "$qt_prefix/.fertig" ] && [ $run_linux$run_asan != nono ]; then
    mkdir -p build-win64
    qt_log=$ROOT/build-win64/qt-windows.log
    qt_times=$ROOT/build-win64/qt-windows.times
    echo "Qt für Windows wird im Hintergrund gebaut (Protokoll: $qt_log)."
    set -m
    (
      started=$(date +%s)
      nice -n 10 bash scripts/build-qt-windows.sh >"$qt_log" 2>&1
      echo "$started $(date +%s)" >"$qt_times"
    ) &
    qt_pid=$!
    set +m
  fi
fi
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

if [ $run_linux = yes ]; then
  begin_part "Linux: Build"
  configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLUX_WERROR=ON -DVORLUX_TESTS=ON -DVORLUX_BENCH=ON
  cmake --build build
  end_part
  begin_part "Linux: Tests"
  run_ctest build
  end_part
fi

if [ $run_asan = yes ]; then
  begin_part "AddressSanitizer/UBSan: Build"
  configure build-asan -DCMAKE_BUILD_TYPE=Debug -DVORLUX_SANITIZE=ON -DVORLUX_GUI=OFF \
    -DVORLUX_TESTS=ON -DVORLUX_BENCH=OFF -DVORLUX_WERROR=ON -DVORLUX_UNITY_BUILD=ON
  cmake --build build-asan
  end_part
  begin_part "AddressSanitizer/UBSan: Tests"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_ctest build-asan
  end_part
fi

[ $run_windows = yes ] || exit 0

# The 32-bit build (fmsconv and the core it links, compiled and linked only)
# can break only where its sources or its compiler change: it is built when
# they differ from the state recorded in .ci/win32-checked, which a passing
# build writes anew (commit it with the change). scripts/package-windows.sh
# builds it always. It needs no Qt, so it comes before the wait for Qt.
begin_part "Windows 32 Bit: Build"
win32_state=$(bash scripts/build-win32.sh --state)
if [ "$win32_state" = "$(cat .ci/win32-checked 2>/dev/null)" ]; then
  echo "Quellen und Compiler wie beim letzten erfolgreichen 32-Bit-Build ($win32_state): nicht noch einmal gebaut."
else
  bash scripts/build-win32.sh
  echo "$win32_state" >.ci/win32-checked
fi
end_part

if [ -n "$qt_pid" ]; then
  begin_part "Windows: warten auf Qt für Windows"
  if ! wait "$qt_pid"; then
    qt_pid=""
    tail -40 "$qt_log" >&2
    echo "Qt für Windows ließ sich nicht bauen (ganzes Protokoll: $qt_log)." >&2
    exit 1
  fi
  qt_pid=""
  end_part
  read -r qt_start qt_end <"$qt_times"
  part_names+=("Qt für Windows (im Hintergrund)")
  part_seconds+=($(( qt_end - qt_start )))
else
  begin_part "Qt für Windows"
  bash scripts/build-qt-windows.sh
  end_part
fi
# Windows: the 64-bit build (with the window program, against a static Qt
# built once from Debian's qt6-base source and then taken from the cache) runs
# the core, code-file, fmsconv and window tests under wine, with its own wine
# prefix in the build folder and one wineserver kept running for the whole
# run. Wine runs as the user who owns the prefix (not through setpriv),
# without a display (the window tests run offscreen), and without the
# Mono/Gecko installers. Then the zip and the installer are built, and both
# are tried in a fresh wine prefix of its own.
WINE64=$(command -v wine64 || echo /usr/lib/wine/wine64)
begin_part "Windows 64 Bit: Build"
configure build-win64 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw-x86_64.cmake" -DVORLUX_QT_PREFIX="$qt_prefix" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$WINE64" -DVORLUX_BENCH=OFF -DVORLUX_WERROR=ON -DVORLUX_UNITY_BUILD=ON
cmake --build build-win64
end_part

begin_part "Windows 64 Bit: Tests unter wine"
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
end_part

begin_part "Windows: Zip und Installer"
mapfile -t deliveries < <(bash scripts/package-windows.sh --without-win32 | tail -2)
ls -l "${deliveries[@]}"
end_part

begin_part "Windows: Installer unter wine"
# (the installer test compares with the Linux fmsconv's output)
if [ ! -x build/cli/fmsconv ]; then
  configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLUX_WERROR=ON -DVORLUX_TESTS=ON -DVORLUX_BENCH=ON
  cmake --build build --target fmsconv
fi
bash tests/install/windows_installer_test.sh "${deliveries[1]}" "$ROOT/build/cli/fmsconv" "${deliveries[0]}"
end_part
