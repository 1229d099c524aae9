#!/usr/bin/env bash
# The program at its limits: a code file of 1,000,000 record lines and files
# holding a single line of 100 MB, through `fmsconv convert` (lists to stdout,
# and -o) and through the window's open and save (offscreen). For each run:
# exit status, wall time, peak memory (/usr/bin/time -v) beside the input's
# size, and the message it ended with; for the window also how quickly it
# answers afterwards (event-loop round trip, repaint, scroll to the end).
#
#   bash bench/limits/run.sh                   # build-limits/ in the checkout
#   BUILD_DIR=/tmp/b CASES="records longrecord" bash bench/limits/run.sh
#
# Cases: records (1,000,000 record lines), longoutside (a 100 MB line before
# the call-name section), longrecord (a record line with a 100 MB name),
# longonly (one 100 MB line and nothing else: no header line).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build-limits}
CASES=${CASES:-"records longoutside longrecord longonly"}
RECORDS=${RECORDS:-1000000}
LONG_MB=${LONG_MB:-100}

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLUX_TESTS=OFF >/dev/null
fi
targets=(fmsconv)
grep -q '^VORLUX_GUI:BOOL=ON' "$BUILD/CMakeCache.txt" && targets+=(window_limits)
cmake --build "$BUILD" --target "${targets[@]}" >/dev/null
FMSCONV=$BUILD/cli/fmsconv
WINDOW=$BUILD/bench/limits/window_limits

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp -r "$ROOT/data" "$WORK/data"

# A line of N MiB without a line end.
long_line() {
  head -c "$(($1 * 1024 * 1024))" /dev/zero | tr '\0' 'x'
}

generate() {
  local f=$WORK/$1.bos
  case $1 in
    records)
      # Codes of every kind: built-in blocks, kfz1.fms blocks, police, names
      # from position 15 and none.
      awk -v n="$RECORDS" 'BEGIN {
        printf "[Allgemein]\r\nName=Grenzfall\r\n[Rufnamen]\r\n";
        split("6-9 05-09-83|9-9 03-03-83 1 RTW Wache 3|1-9 05-08-15|6-9 17-07-10|A-9 12-04-66 1 NEF|8-9 05-14-0a|4-9 32-27-55|6-9 05-02-44 1", c, "|");
        for (i = 0; i < n; i++) printf "%s\r\n", c[i % 8 + 1];
        printf "[Selektiv]\r\n1=2\r\n" }' >"$f" ;;
    longoutside)
      { printf '[Allgemein]\r\nNotiz='; long_line "$LONG_MB"; printf '\r\n[Rufnamen]\r\n6-9 05-09-83\r\n[Selektiv]\r\n'; } >"$f" ;;
    longrecord)
      { printf '[Rufnamen]\r\n6-9 05-09-83 1 '; long_line "$LONG_MB"; printf '\r\n9-9 05-09-83\r\n'; } >"$f" ;;
    longonly)
      long_line "$LONG_MB" >"$f" ;;
  esac
}

# run NAME INPUT COMMAND...: one measured run; prints a table row.
run() {
  local name=$1 input=$2
  shift 2
  local status=0
  (cd "$WORK" && /usr/bin/time -v -o "$WORK/time" "$@" >"$WORK/out" 2>"$WORK/err") || status=$?
  local wall kib size msg
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$WORK/time")
  kib=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$WORK/time")
  size=$(stat -c %s "$input")
  msg=$( (grep -v '^QStandardPaths\|propagateSizeHints' "$WORK/err" || true) | tail -1 | cut -c1-70)
  printf '%-12s %-20s %6s %9s %10.1f %10.1f  %s\n' "$(basename "$input" .bos)" "$name" "$status" "$wall" \
    "$(awk -v s="$size" 'BEGIN { print s / 1048576 }')" "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')" "$msg"
}

printf '%-12s %-20s %6s %9s %10s %10s  %s\n' Datei Lauf Status "Wand" "Eingabe MiB" "Spitze MiB" Meldung
for c in $CASES; do
  generate "$c"
  in=$WORK/$c.bos
  run "convert (Listen)" "$in" "$FMSCONV" convert --data "$WORK/data" "$in"
  run "convert -o" "$in" "$FMSCONV" convert --data "$WORK/data" "$in" -o "$WORK/out.bos"
  rm -f "$WORK/out.bos"
  if [ -x "$WINDOW" ]; then
    run "Fenster öffnen+speich" "$in" env QT_QPA_PLATFORM=offscreen "$WINDOW" "$in" "$WORK/out.bos"
    sed 's/^/    /' "$WORK/out"
    rm -f "$WORK/out.bos" "$WORK"/data/fmsconv*.tmp
  fi
  rm -f "$in"
done
