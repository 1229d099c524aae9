#!/usr/bin/env bash
# Installs what building needs and builds the two programs into build/ (or the
# folder given as $BUILD_DIR). A new build folder is set up without the tests
# and benchmarks (scripts/test.sh builds those); one set up before, also by
# test.sh, is built as it is configured, since any configuration has the two
# programs: passing other options would configure it anew here and once more at
# the next test.sh. Options given to this script configure the folder with them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ] || [ ! -f "$BUILD_DIR/build.ninja" ] || [ $# -gt 0 ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLUX_TESTS=OFF -DVORLUX_BENCH=OFF "$@" >/dev/null
fi
cmake --build "$BUILD_DIR" --target vorlux-file-converter fmsconv
