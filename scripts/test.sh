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

echo "== Build und Tests =="
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLUX_WERROR=ON -DVORLUX_TESTS=ON \
  -DVORLUX_BENCH=ON >/dev/null
cmake --build build
run_ctest build

echo "== Build und Tests mit AddressSanitizer und UBSan =="
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORLUX_SANITIZE=ON -DVORLUX_GUI=OFF \
  -DVORLUX_TESTS=ON -DVORLUX_BENCH=OFF -DVORLUX_WERROR=ON >/dev/null
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_ctest build-asan
