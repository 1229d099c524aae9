#!/usr/bin/env bash
# What the telegrams are that multimon-ng marks "CRC correct AFTER SWAPPING ONE
# BIT", on noisy audio: COUNT different telegrams of Land 9, as a listener in
# North Rhine-Westphalia hears them (random BOS, Ort, Fahrzeug, status,
# direction and TKI) from the tests' FMS transmitter (fms_audio) with white
# noise of each level in NOISES, decoded by the real multimon-ng (-j). Per
# level: the lines with correct check bits, the marked lines and how many of
# them are telegrams that were sent, and what fmsconv live --accept-repaired
# shows of them (it drops a repair that changed more than one bit, and one of
# another Land or whose code does not convert) and how many of those were sent.
#
#   bash bench/live/repaired.sh
#   BUILD_DIR=build-x COUNT=1000 NOISES="0.2 0.3" SEED=5 bash bench/live/repaired.sh
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build}
case $BUILD in /*) ;; *) BUILD=$ROOT/$BUILD ;; esac
COUNT=${COUNT:-3000}
NOISES=${NOISES:-0.15 0.2 0.25 0.3 0.4}
SEED=${SEED:-3}
command -v multimon-ng >/dev/null || { echo "multimon-ng fehlt (bash scripts/setup.sh test)" >&2; exit 1; }

cmake --build "$BUILD" --target fmsconv fms_audio >/dev/null
FMSCONV=$BUILD/cli/fmsconv
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# COUNT different telegrams, and each as live's CSV has it: code;status;direction;tki.
awk -v n="$COUNT" 'BEGIN {
  srand(7); h = "0123456789ABCDEF"
  while (k < n) {
    line = sprintf("%s-%d %02d-%02d-%s%s %d %d %d", substr(h, int(rand() * 16) + 1, 1), 9,
                   int(rand() * 100), int(rand() * 100), substr(h, int(rand() * 16) + 1, 1),
                   substr(h, int(rand() * 16) + 1, 1), int(rand() * 16), int(rand() * 2), int(rand() * 4))
    if (!(line in seen)) { seen[line] = 1; print line; k++ }
  }
}' >"$WORK/sent"
awk '{ printf "%s %s;%s;%s;%s\n", $1, $2, substr("0123456789abcdef", $3 + 1, 1), $4 ? "LST->FZG" : "FZG->LST", $5 }' \
  "$WORK/sent" | sort >"$WORK/sent.keys"

# The telegrams of live's CSV lines on stdin (repaired ones only with -r), sorted.
# The text fields come in double quotes, none of them with a ";" here.
keys() {
  awk -F';' -v only="${1:-}" 'NR > 1 { gsub(/"/, "") } NR > 1 && (only == "" || $9 == "true") { print $2 ";" $4 ";" $6 ";" $7 }' |
    sort
}
live() { "$FMSCONV" live --data "$ROOT/data/" --org none --no-place --format csv --repeat-window 0 "$@"; }

echo "$COUNT Telegramme je Rauschpegel, multimon-ng -j"
printf "%-8s %10s %12s %14s %14s %14s\n" "Rauschen" "korrekt" "getauscht" "davon echt" "live zeigt" "davon echt"
for noise in $NOISES; do
  "$BUILD/bench/live/fms_audio" "$noise" "$SEED" <"$WORK/sent" | multimon-ng -t raw -a FMSFSK -j - 2>/dev/null |
    grep -a '^FMS: ' >"$WORK/log" || true
  correct=$(grep -c 'CRC correct$' "$WORK/log" || true)
  swapped=$(grep -c 'AFTER SWAPPING ONE BIT' "$WORK/log" || true)
  # Every marked line alone, without its mark: the telegram the decoder made.
  grep 'AFTER SWAPPING ONE BIT' "$WORK/log" | sed 's/ AFTER SWAPPING ONE BIT$//' >"$WORK/alone" || true
  live "$WORK/alone" 2>/dev/null | keys >"$WORK/made"
  real=$(comm -12 "$WORK/made" "$WORK/sent.keys" | wc -l)
  live --accept-repaired "$WORK/log" 2>/dev/null | keys -r >"$WORK/shown"
  shown=$(wc -l <"$WORK/shown")
  shownReal=$(comm -12 "$WORK/shown" "$WORK/sent.keys" | wc -l)
  printf "%-8s %10d %12d %14d %14d %14d\n" "$noise" "$correct" "$swapped" "$real" "$shown" "$shownReal"
done
