#!/usr/bin/env bash
# Installs what building needs and builds the two programs into build/ (or the
# folder given as $BUILD_DIR), without the tests and benchmarks (scripts/test.sh
# builds those).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLUX_TESTS=OFF -DVORLUX_BENCH=OFF "$@" >/dev/null
cmake --build "$BUILD_DIR" --target vorlux-file-converter fmsconv
