#!/usr/bin/env bash
# Builds the program and starts it on the sample data in data/ (the data
# directory is the working directory + /data/, so it starts from the checkout).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh

if [ -x build/app/vorlux-file-converter ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/app/vorlux-file-converter
fi

if [ -x build/app/vorlux-file-converter ]; then
  echo "Kein Bildschirm gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt)."
  echo "Das Fenster startet mit einer grafischen Sitzung, z. B.: xvfb-run build/app/vorlux-file-converter"
  echo
fi
echo "Stattdessen das Kommandozeilenwerkzeug fmsconv auf den Beispieldaten:"
echo
echo "\$ build/cli/fmsconv code \"6-9 05-09-83\" \"9-9 05-09-83\" \"1-9 05-08-15\" \"A-9 17-04-66\""
build/cli/fmsconv code "6-9 05-09-83" "9-9 05-09-83" "1-9 05-08-15" "A-9 17-04-66"
echo
echo "\$ build/cli/fmsconv freq --band 2 23"
build/cli/fmsconv freq --band 2 23
echo
echo "\$ build/cli/fmsconv convert examples/kreis-wesel.bos"
build/cli/fmsconv convert examples/kreis-wesel.bos || true
