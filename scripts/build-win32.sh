#!/usr/bin/env bash
# The 32-bit Windows build: fmsconv and the core it links, for i686 with
# mingw-w64, compiled and linked into build-win32/ (not run: the tests run on
# the 64-bit build). It checks what only a 32-bit build can break: the
# Windows file layer and the core with 32-bit sizes and pointers.
#
#   build-win32.sh          builds it
#   build-win32.sh --state  prints a fingerprint of everything the build reads
#                           (the sources below, the build files, the compiler);
#                           equal fingerprints build the same program
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

# What the 32-bit fmsconv is built from: the core folders, the user-data
# library, the command line, the build files and the icon it carries.
sources=(CMakeLists.txt cmake common refdata convert codefile frequency live userdata cli
  packaging/CMakeLists.txt resources scripts/build-win32.sh)

if [ "${1:-}" = --state ]; then
  if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "unbekannt" # (no fingerprint without git: then it is always built)
    exit 0
  fi
  {
    i686-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null || echo "kein Compiler"
    git ls-files -z -- "${sources[@]}" | sort -z | xargs -0 sha256sum
  } | sha256sum | cut -c1-16
  exit 0
fi

cmake -S . -B build-win32 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw-i686.cmake" \
  -DVORLUX_TESTS=OFF -DVORLUX_BENCH=OFF -DVORLUX_WERROR=ON -DVORLUX_UNITY_BUILD=ON >/dev/null
cmake --build build-win32 --target fmsconv
