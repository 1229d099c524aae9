#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and runs lintian,
# desktop-file-validate and appstreamcli validate on it.
set -euo pipefail
BUILD=$1
SRC=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vorlux-package.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$tmp" >/dev/null
deb=$(ls "$tmp"/vorlux-file-converter_2.0_*.deb)
dpkg-deb -x "$deb" "$tmp/root"

desktop-file-validate "$tmp/root/usr/share/applications/de.vorlux_nrw.FileConverter.desktop"
appstreamcli validate --no-net "$tmp/root/usr/share/metainfo/de.vorlux_nrw.FileConverter.metainfo.xml"
# Errors fail the test; warnings are printed.
lintian --fail-on error "$deb"
echo "Paket geprüft: $(basename "$deb")"
