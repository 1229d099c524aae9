#!/usr/bin/env bash
# fmsconv convert -o on generated code files of 10,000, 100,000 and 1,000,000
# record lines: wall time, processor time (user + system, steadier on a busy
# machine) and peak memory, beside the floor (a bare loop of ConvertFmsCode over
# the same codes) and beside the core's floor (the bare file reads of as many
# conversions), and beside the lists printed to stdout. The ratios compare
# processor times.
#
#   bash bench/codefile/run.sh                 # build/ , all three sizes
#   BUILD_DIR=build-x COUNTS="10000 100000" bash bench/codefile/run.sh
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build}
case $BUILD in /*) ;; *) BUILD=$ROOT/$BUILD ;; esac
COUNTS=${COUNTS:-"10000 100000 1000000"}
DATA=$ROOT/data/

cmake --build "$BUILD" --target fmsconv codefile_gen codefile_floor bench_core convert_floor >/dev/null
FMSCONV=$BUILD/cli/fmsconv
GEN=$BUILD/bench/codefile/codefile_gen
FLOOR=$BUILD/bench/codefile/codefile_floor
FILEFLOOR=$BUILD/bench/core/bench_core
CONVFLOOR=$BUILD/bench/codefile/convert_floor
RUNS=${RUNS:-5}

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# measure COMMAND...: runs the command once; sets SECS (wall), CPU and KIB.
measure() {
  if ! /usr/bin/time -f "%e %U %S %M" -o "$WORK/time" "$@" >/dev/null 2>"$WORK/err"; then
    echo "fehlgeschlagen: $*" >&2
    cat "$WORK/err" >&2
    exit 1
  fi
  local user sys
  read -r SECS user sys KIB <"$WORK/time"
  CPU=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
}

# row LINES RUN: prints the last measurement beside the floor's time.
row() {
  awk -v n="$1" -v run="$2" -v s="$SECS" -v c="$CPU" -v k="$KIB" -v f="$floor" \
    'BEGIN { printf "%-9s %-22s %8.2f %8.2f %9.1f %8.2f\n", n, run, s, c, k / 1024, (f > 0 ? c / f : 0) }'
}

printf "%-9s %-22s %8s %8s %9s %8s\n" "Zeilen" "Lauf" "Wand s" "CPU s" "MiB" "x Boden"
for n in $COUNTS; do
  "$GEN" "$n" "$WORK/in.bos"
  measure "$FLOOR" "$DATA" "$n"
  floor=$CPU
  row "$n" "Boden (ConvertFmsCode)"
  # The core's floor: only opening, reading and closing the reference files
  # that the conversions of as many codes open.
  measure "$FILEFLOOR" --data "$DATA" --floor "$n"
  row "$n" "Boden (nur Dateien)"
  measure "$FMSCONV" convert --data "$DATA" "$WORK/in.bos" -o "$WORK/out.bos"
  row "$n" "convert -o"
  # convert -o beside its own file floor: the files it must read (the code
  # file twice, the reference file of every lookup) opened, read and closed
  # with bare system calls, and the output written once. Median of RUNS runs
  # each, taken in turns; the ratio compares processor times.
  "$CONVFLOOR" --record "$DATA" "$WORK/in.bos" "$WORK/opens.list"
  : >"$WORK/floor.cpu"
  : >"$WORK/conv.cpu"
  for _ in $(seq "$RUNS"); do
    measure "$CONVFLOOR" --replay "$WORK/opens.list" "$WORK/floor.bos"
    echo "$CPU $SECS" >>"$WORK/floor.cpu"
    measure "$FMSCONV" convert --data "$DATA" "$WORK/in.bos" -o "$WORK/out.bos"
    echo "$CPU $SECS" >>"$WORK/conv.cpu"
  done
  median() { sort -n -k"$2" "$1" | awk -v k="$2" '{ v[NR] = $k } END { print v[int((NR + 1) / 2)] }'; }
  fcpu=$(median "$WORK/floor.cpu" 1)
  ccpu=$(median "$WORK/conv.cpu" 1)
  awk -v n="$n" -v f="$fcpu" -v c="$ccpu" -v fw="$(median "$WORK/floor.cpu" 2)" -v cw="$(median "$WORK/conv.cpu" 2)" -v r="$RUNS" \
    'BEGIN { printf "%-9s Median aus %d: Boden (convert -o, nur Dateien) CPU %.2f s, Wand %.2f s; convert -o CPU %.2f s, Wand %.2f s; Verhältnis %.3f (Ziel: höchstens 1.1)\n", n, r, f, fw, c, cw, (f > 0 ? c / f : 0) }'
  rm -f "$WORK/opens.list" "$WORK/floor.bos"
  measure "$FMSCONV" convert --data "$DATA" "$WORK/in.bos"
  row "$n" "convert (Listen)"
  rm -f "$WORK/in.bos" "$WORK/out.bos"
done
