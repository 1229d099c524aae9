#!/usr/bin/env bash
# Builds a static Qt 6 for Windows (x86_64-w64-mingw32, posix thread model)
# from Debian's qt6-base source of the same version as the installed Linux Qt,
# and installs it into a cache folder outside the checkout:
#   ${XDG_CACHE_HOME:-~/.cache}/vorlux-file-converter/qt-VERSION-TARGET-HASH
# HASH covers the configure options, the source version and the compiler, so a
# change to any of them builds a new Qt next to the old one. The folder counts
# as done only when its stamp file exists, which is written last; a missing or
# half-finished folder is (re)built, resuming an interrupted build.
#
#   build-qt-windows.sh           builds when needed; prints the prefix on its last line
#   build-qt-windows.sh --prefix  prints the prefix only (no build, no network)
#
# Needs root (or sudo) only when the deb-src entry or dpkg-dev is missing.
set -euo pipefail

target=x86_64-w64-mingw32
host_qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [ -z "$host_qt_version" ]; then
  echo "qt6-base-dev fehlt (scripts/setup.sh installiert es)." >&2
  exit 1
fi
# 6.4.2+dfsg-10 -> 6.4.2
qt_version=${host_qt_version#*:}
qt_version=${qt_version%%[+~-]*}

# Only what the program and its tests need. Debian's Qt serves as the host
# tools (moc, rcc, uic). The repacked source lacks wintab.h (tabletevent), and
# with OpenGL off, 6.4.2 still turns on dynamicgl and then fails in the
# Windows platform plugin. Without Direct2D, 6.4.2 leaves the DirectWrite font
# database out of QtGui but still calls it from the platform plugin, so the
# fonts come through GDI (directwrite off), as in Qt's builds for older MinGW.
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_pkg_config=OFF
  -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_testlib=ON
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF
  -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_openssl=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_jpeg=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON -DFEATURE_png=ON
  -DFEATURE_style_windows=ON -DFEATURE_style_windowsvista=ON
  # Parts of QtGui and QtWidgets that neither program nor any test uses; each
  # left out is a few source files fewer to compile on a fresh machine.
  # Accessibility, the file dialog with its completer and models, the text
  # editors, the style sheets and the main window's tool and dock areas stay.
  -DFEATURE_graphicsview=OFF -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF
  -DFEATURE_dial=OFF -DFEATURE_lcdnumber=OFF -DFEATURE_fontcombobox=OFF
  -DFEATURE_fontdialog=OFF -DFEATURE_colordialog=OFF -DFEATURE_mdiarea=OFF
  -DFEATURE_columnview=OFF -DFEATURE_undoview=OFF -DFEATURE_keysequenceedit=OFF
  -DFEATURE_splashscreen=OFF -DFEATURE_wizard=OFF -DFEATURE_commandlinkbutton=OFF
  -DFEATURE_toolbox=OFF -DFEATURE_datawidgetmapper=OFF -DFEATURE_scroller=OFF
  -DFEATURE_errormessage=OFF
  -DFEATURE_pdf=OFF -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF
  -DFEATURE_textmarkdownwriter=OFF -DFEATURE_movie=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
  -DFEATURE_sessionmanager=OFF -DFEATURE_systemtrayicon=OFF
  -DFEATURE_undocommand=OFF -DFEATURE_undostack=OFF -DFEATURE_undogroup=OFF
)
compiler_version=$("$target-g++-posix" -dumpfullversion 2>/dev/null || echo missing)
hash=$(printf '%s\n' "$host_qt_version" "$compiler_version" "${options[@]}" | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vorlux-file-converter
prefix=$cache/qt-$qt_version-$target-$hash
stamp=$prefix/.fertig

if [ "${1:-}" = --prefix ]; then
  echo "$prefix"
  exit 0
fi
if [ -f "$stamp" ]; then
  echo "Qt $qt_version für $target liegt bereit: $prefix"
  echo "$prefix"
  exit 0
fi

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; elif command -v sudo >/dev/null; then sudo "$@"; else
    echo "Keine Root-Rechte für: $*" >&2; exit 1
  fi
}

# One build at a time: a second run (another checkout's test run) waits here
# and then takes the finished Qt instead of building into the same folders.
mkdir -p "$cache"
exec 9>"$cache/.lock"
if ! flock -n 9; then
  echo "Qt für $target wird gerade von einem anderen Lauf gebaut; warte darauf."
  flock 9
fi
if [ -f "$stamp" ]; then
  echo "Qt $qt_version für $target liegt bereit: $prefix"
  echo "$prefix"
  exit 0
fi

# The source needs a deb-src entry for the machine's own Debian suites. When
# there is none, one is written from the machine's deb entries (deb822 files
# and one-line lists alike), keeping their mirrors and keys.
work=$cache/qt-work
mkdir -p "$work"
if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base'; then
  . /etc/os-release
  codename=${VERSION_CODENAME:?}
  entries=$(
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      # Each stanza is one entry; keep those of this Debian release.
      awk -v RS= -v ORS='\n\n' -v c="$codename" '
        /(^|\n)Types:[^\n]*deb([ \t\n]|$)/ && /(^|\n)Suites:[^\n]*/ {
          if (match($0, /Suites:[^\n]*/) && index(substr($0, RSTART, RLENGTH), c) > 0) {
            sub(/Types:[^\n]*/, "Types: deb-src"); print
          }
        }' "$f"
    done
  )
  lines=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    awk -v c="$codename" '$1 == "deb" && index($0, " " c) > 0 { $1 = "deb-src"; print }' || true)
  if [ -n "$entries" ]; then
    printf '%s' "$entries" | as_root tee /etc/apt/sources.list.d/vorlux-deb-src.sources >/dev/null
  fi
  if [ -n "$lines" ]; then
    printf '%s\n' "$lines" | as_root tee /etc/apt/sources.list.d/vorlux-deb-src.list >/dev/null
  fi
  if [ -z "$entries$lines" ]; then
    echo "Keine Debian-Paketquelle für $codename gefunden." >&2
    exit 1
  fi
  echo "deb-src-Eintrag für $codename angelegt; lade Paketlisten."
  as_root apt-get update
fi
if ! command -v dpkg-source >/dev/null; then
  as_root apt-get update
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y --no-install-recommends dpkg-dev
fi

# The source of the installed version; the host tools must be the same Qt.
src=$work/qtbase-$host_qt_version
if [ ! -f "$src/.entpackt" ]; then
  rm -rf "$src" "$work/dl"
  mkdir -p "$work/dl"
  echo "Lade die Quellen von qt6-base $host_qt_version."
  (cd "$work/dl" && apt-get source -q "qt6-base=$host_qt_version")
  unpacked=$(find "$work/dl" -mindepth 1 -maxdepth 1 -type d | head -1)
  mv "$unpacked" "$src"
  rm -rf "$work/dl"
  touch "$src/.entpackt"
fi

# The build folder stays until the installation is complete, so an
# interrupted build resumes where it stopped.
build=$work/build-$qt_version-$target-$hash
start=$(date +%s)
if [ ! -f "$build/build.ninja" ]; then
  rm -rf "$build"
  echo "Konfiguriere Qt $qt_version für $target."
  cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=x86_64 \
    -DCMAKE_C_COMPILER="$target-gcc-posix" -DCMAKE_CXX_COMPILER="$target-g++-posix" \
    -DCMAKE_RC_COMPILER="$target-windres" \
    -DCMAKE_FIND_ROOT_PATH="/usr/$target" \
    -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY \
    -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${options[@]}" >"$build.configure.log" 2>&1 || {
      tail -40 "$build.configure.log" >&2
      rm -rf "$build"
      exit 1
    }
fi
echo "Baue Qt $qt_version für $target (Fortschritt als [erledigt/gesamt])."
rm -rf "$prefix"
NINJA_STATUS="[%f/%t %es] " cmake --build "$build" -j"${QT_BUILD_JOBS:-$(nproc)}"
cmake --install "$build" >/dev/null
touch "$stamp"
rm -rf "$build" "$build.configure.log"
echo "Qt fertig nach $(( $(date +%s) - start )) s: $prefix"
echo "$prefix"
