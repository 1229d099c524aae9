#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) and runs each for a given
# time, at most two at once.
#
#   tests/fuzz/run-fuzzers.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 60); TARGET names from tests/fuzz/corpus/ (default
# all). Each target starts from its corpus in the repository and writes new
# inputs, its log and any finding (crash-*, leak-*, timeout-*, oom-*) to a run
# folder in /tmp; the repository corpus is only read. At the end a table lists
# executions, coverage (cov: and ft:) and findings per target, and for each
# target a merged, minimal set of the new inputs is left in <run>/<target>/merged
# to pick small ones from for the repository corpus.
#
# Environment: BUILD_DIR (default build-fuzz in the checkout), FUZZ_PARALLEL
# (default 2), RSS_LIMIT_MB (default 2048), FUZZ_OUT (default /tmp/vorlux-fuzz-<time>).
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$(pwd)

seconds=${1:-60}
[ $# -gt 0 ] && shift
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for d in tests/fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi

build=${BUILD_DIR:-$ROOT/build-fuzz}
parallel=${FUZZ_PARALLEL:-2}
rss=${RSS_LIMIT_MB:-2048}
out=${FUZZ_OUT:-/tmp/vorlux-fuzz-$(date +%Y%m%d-%H%M%S)}
scratch=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch=/dev/shm

# The largest input worth trying per target.
max_len() {
  case $1 in
    intconv) echo 64 ;;
    frequency) echo 32 ;;
    textfile) echo 1024 ;;
    convert) echo 2048 ;;
    *) echo 4096 ;;
  esac
}

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORLUX_FUZZ=ON -DVORLUX_GUI=OFF -DVORLUX_BENCH=OFF -DVORLUX_WERROR=ON >/dev/null
cmake --build "$build" -j 2 --target $(printf 'fuzz_%s ' "${targets[@]}")

mkdir -p "$out"
echo "Lauf-Ordner: $out (${seconds} s je Ziel, höchstens $parallel gleichzeitig)"

run_one() {
  local t=$1
  local dir=$out/$t
  mkdir -p "$dir/new" "$dir/artifacts"
  # libFuzzer with -jobs=1 writes its log to fuzz-0.log in the working folder.
  (cd "$dir" && TMPDIR=$scratch \
    ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/tests/fuzz/fuzz_$t" "$dir/new" "$ROOT/tests/fuzz/corpus/$t" \
      -max_len="$(max_len "$t")" -rss_limit_mb="$rss" -timeout=20 -jobs=1 \
      -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$dir/artifacts/" >"$dir/driver.log" 2>&1 || true)
  mv -f "$dir/fuzz-0.log" "$dir/$t.log" 2>/dev/null || cp "$dir/driver.log" "$dir/$t.log"
  # A minimal set of the corpus plus the new inputs, to pick from by hand.
  mkdir -p "$dir/merged"
  TMPDIR=$scratch "$build/tests/fuzz/fuzz_$t" -merge=1 -max_len="$(max_len "$t")" "$dir/merged" \
    "$ROOT/tests/fuzz/corpus/$t" "$dir/new" >"$dir/merge.log" 2>&1 || true
  echo "fertig: $t"
}

running=0
for t in "${targets[@]}"; do
  if [ ! -d "tests/fuzz/corpus/$t" ]; then
    echo "unbekanntes Ziel: $t" >&2
    exit 2
  fi
  if [ "$running" -ge "$parallel" ]; then
    wait -n
    running=$((running - 1))
  fi
  run_one "$t" &
  running=$((running + 1))
done
wait

printf '\n%-10s %12s %8s %8s %8s %9s  %s\n' Ziel Ausführungen cov ft Korpus "Funde" Log
for t in "${targets[@]}"; do
  log=$out/$t/$t.log
  stat=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  execs=$(grep -E '^stat::number_of_executed_units:' "$log" | awk '{print $2}' | tail -1)
  [ -z "$execs" ] && execs=$(echo "$stat" | sed -E 's/^#([0-9]+).*/\1/')
  cov=$(echo "$stat" | sed -nE 's/.* cov: ([0-9]+).*/\1/p')
  ft=$(echo "$stat" | sed -nE 's/.* ft: ([0-9]+).*/\1/p')
  corp=$(echo "$stat" | sed -nE 's/.* corp: ([0-9]+)\/.*/\1/p')
  findings=$(find "$out/$t/artifacts" -type f | wc -l)
  printf '%-10s %12s %8s %8s %8s %9s  %s\n' "$t" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$findings" "$log"
done
if find "$out" -path '*/artifacts/*' -type f | grep -q .; then
  echo
  echo "Funde:"
  find "$out" -path '*/artifacts/*' -type f
  exit 1
fi
