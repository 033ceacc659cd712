#!/usr/bin/env bash
# The Debian package from the built programs: made with CPack into a temporary folder,
# unpacked (not installed) into a temporary root, and its programs run from there: the data
# command's version, and a start-up from nothing of the station program off screen on the
# simulated transceiver, which must find the shipped column files inside the package.
# Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/out/tsfrec_*.deb)
[ -n "$deb" ] || fail "no package made"

# The package's dependencies: the Qt runtime packages.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6serialport6 libqt6gui6 libqt6core6; do
    grep -q "$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/tsfrec usr/bin/tsfrec-data usr/bin/tsfrec-rigsim \
            usr/share/applications/tsfrec.desktop \
            usr/share/icons/hicolor/scalable/apps/tsfrec.svg \
            usr/share/man/man1/tsfrec.1 usr/share/man/man1/tsfrec-data.1 \
            usr/share/man/man1/tsfrec-rigsim.1 \
            usr/share/tsfrec/data/IDIOMA01.CSV usr/share/tsfrec/data/F1.CSV \
            usr/share/tsfrec/data/PAIS01.CSV; do
    [ -e "$root/$file" ] || fail "missing $file"
done
grep -qx 'Exec=tsfrec --user-data-dir' "$root/usr/share/applications/tsfrec.desktop" ||
    fail "launcher Exec line"
# Its second action, the log and the reference data: maintenance mode on the same folder.
grep -qx 'Exec=tsfrec --user-data-dir --maintenance' \
    "$root/usr/share/applications/tsfrec.desktop" || fail "launcher action's Exec line"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/tsfrec.desktop" || fail "launcher invalid"
fi

out=$("$root/usr/bin/tsfrec-data" --version)
[ "$out" = "tsfrec-data $version" ] || fail "tsfrec-data --version said: $out"

# Start-up from nothing finds the column files inside the package, not in the source tree it
# was built from: the package's copy of one text is marked (same length) to tell them apart.
unset TSFREC_DATA_SOURCE TSFREC_SOURCE_DATA
texts="$root/usr/share/tsfrec/data/IDIOMA05.CSV"
LC_ALL=C sed -i '0,/Buscar/s//BUSCAR/' "$texts"
grep -q BUSCAR "$texts" || fail "could not mark the package's texts"
data="$work/home/data"
out=$(cd "$work" && TSFREC_COM1=sim QT_QPA_PLATFORM=offscreen \
      "$root/usr/bin/tsfrec" --data-dir "$data" --exit-when-shown 2>"$work/err") ||
    { cat "$work/err" >&2; fail "tsfrec did not start"; }
[ "$out" = "shown" ] || fail "tsfrec said: $out"
for file in Config.DAT Frecs.DAT IDIOMAS.DAT IDIOMAS.IND Menus.DAT MEMORIAS.DAT; do
    [ -s "$data/$file" ] || fail "start-up from nothing did not make $file"
done
# The language table came from the package's column files.
cmp -s "$data/IDIOMA05.CSV" "$texts" || fail "the texts were not taken from the package"
"$root/usr/bin/tsfrec-data" --data-dir "$data" check IDIOMAS >/dev/null ||
    fail "the language table made from the package is not sound"
echo "package test passed: $(basename "$deb")"
