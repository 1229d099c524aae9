#!/usr/bin/env bash
# fmsconv live --format jsonl on a recorded decoder log of 100,000 telegrams,
# beside fmsconv code on the same 100,000 codes: lines (codes) per second by
# wall time and processor time (user + system), best of RUNS. The log is
# recorded once: the tests' FMS transmitter (fms_audio) sends 1,000 telegrams
# of the codes in examples/*.bos, the real multimon-ng decodes them, and the
# recorded lines are repeated to COUNT. live runs with --repeat-window 0, so
# every telegram is converted, as fmsconv code converts every code.
#
#   bash bench/live/run.sh
#   BUILD_DIR=build-x COUNT=20000 RUNS=5 bash bench/live/run.sh
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build}
case $BUILD in /*) ;; *) BUILD=$ROOT/$BUILD ;; esac
COUNT=${COUNT:-100000}
RUNS=${RUNS:-3}
RECORDED=1000
DATA=$ROOT/data/
command -v multimon-ng >/dev/null || { echo "multimon-ng fehlt (bash scripts/setup.sh test)" >&2; exit 1; }

cmake --build "$BUILD" --target fmsconv fms_audio >/dev/null
FMSCONV=$BUILD/cli/fmsconv
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The codes of the sample code files, then RECORDED telegrams cycling through
# them with every status and both directions.
cat "$ROOT"/examples/*.bos | tr -d '\r' | grep -aE '^[0-9A-F]-[0-9A-F] [0-9]{2}-[0-9]{2}-[0-9A-F]{2}' |
  cut -c1-12 | sort -u >"$WORK/codes"
awk -v n="$RECORDED" '{ c[NR] = $0 } END { for (i = 0; i < n; i++) print c[i % NR + 1], i % 10, int(i / 10) % 2, i % 4 }' \
  "$WORK/codes" >"$WORK/telegrams"
"$BUILD/bench/live/fms_audio" <"$WORK/telegrams" >"$WORK/audio.raw"
multimon-ng -t raw -a FMSFSK - <"$WORK/audio.raw" 2>/dev/null | grep -a '^FMS: ' >"$WORK/recorded"
heard=$(wc -l <"$WORK/recorded")
[ "$heard" -eq "$RECORDED" ] || { echo "multimon-ng hat $heard von $RECORDED Telegrammen dekodiert" >&2; exit 1; }

# COUNT lines of log and the same COUNT codes.
for ((i = 0; i < COUNT; i += RECORDED)); do cat "$WORK/recorded"; done | head -n "$COUNT" >"$WORK/log"
for ((i = 0; i < COUNT; i += RECORDED)); do cut -c1-12 "$WORK/telegrams"; done | head -n "$COUNT" >"$WORK/codelist"

# best COMMAND...: runs it RUNS times; sets SECS and CPU to the best run.
best() {
  SECS=; CPU=
  for ((r = 0; r < RUNS; r++)); do
    /usr/bin/time -f "%e %U %S" -o "$WORK/time" "$@" >"$WORK/out" 2>"$WORK/err" ||
      { echo "fehlgeschlagen: $*" >&2; cat "$WORK/err" >&2; exit 1; }
    read -r s u y <"$WORK/time"
    c=$(awk -v u="$u" -v y="$y" 'BEGIN { print u + y }')
    if [ -z "$SECS" ] || awk -v a="$s" -v b="$SECS" 'BEGIN { exit !(a < b) }'; then SECS=$s; fi
    if [ -z "$CPU" ] || awk -v a="$c" -v b="$CPU" 'BEGIN { exit !(a < b) }'; then CPU=$c; fi
  done
}

row() {
  awk -v name="$1" -v n="$COUNT" -v s="$SECS" -v c="$CPU" \
    'BEGIN { printf "%-34s %8.2f %8.2f %12.0f %12.0f\n", name, s, c, n / s, n / c }'
}

echo "$COUNT Telegramme ($RECORDED von multimon-ng aufgezeichnet, wiederholt), Daten: $DATA"
printf "%-34s %8s %8s %12s %12s\n" "Lauf" "Wand s" "CPU s" "Zeilen/s" "Zeilen/CPU-s"
best "$FMSCONV" live --data "$DATA" --format jsonl --repeat-window 0 "$WORK/log"
[ "$(wc -l <"$WORK/out")" -eq "$COUNT" ] || { echo "live hat nicht $COUNT Zeilen geschrieben" >&2; exit 1; }
live_cpu=$CPU
row "live --format jsonl"
best xargs -a "$WORK/codelist" -d '\n' -n 5000 "$FMSCONV" code --data "$DATA"
[ "$(wc -l <"$WORK/out")" -eq "$COUNT" ] || { echo "code hat nicht $COUNT Zeilen geschrieben" >&2; exit 1; }
row "code (xargs, 5000 Codes je Aufruf)"
awk -v a="$live_cpu" -v b="$CPU" 'BEGIN { printf "Verhältnis CPU live / code: %.3f\n", a / b }'
