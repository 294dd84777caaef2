#!/usr/bin/env bash
# Makes the Debian package of a built Release tree and inspects it: exactly the files the tool
# installs, dependencies on the Qt 6 and QtKeychain runtime packages and on Qt's translations,
# a desktop file and AppStream metadata that validate and agree with the package, and programs
# that start from the unpacked package without a display.
#   scripts/lib/check_package.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/lib/package.sh"
deb=$(bms_make_package "$1")

id=io.github.bms_tool.bms_tool
failures=0
fail() {
  echo "package check: $*" >&2
  failures=$((failures + 1))
}

expected="./usr/bin/bmc-sim
./usr/bin/bms-tool
./usr/share/applications/$id.desktop
./usr/share/doc/bms-tool/LICENSE
./usr/share/doc/bms-tool/THIRD-PARTY-NOTICES.txt
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/metainfo/$id.metainfo.xml"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
[ "$files" = "$expected" ] || fail "unexpected file list:"$'\n'"$files"

# Debian 13 renamed some of these with a t64 suffix.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6serialport6 \
  libqt6charts6 libqt6keychain1; do
  grep -Eq "(^|, )$lib(t64)?( |,|$)" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
grep -Eq "(^|, )qt6-translations-l10n( |,|$)" <<<"$depends" ||
  fail "Depends lacks qt6-translations-l10n: $depends"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop="$unpacked/usr/share/applications/$id.desktop"
metainfo="$unpacked/usr/share/metainfo/$id.metainfo.xml"
# Hints and warnings count as failures too.
report=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$report" ] ||
  fail "desktop-file-validate: $report"
report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) ||
  fail "appstreamcli validate: $report"

program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$unpacked/usr/bin/$program" ] || fail "Exec=$program is not a program of the package"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$unpacked/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
  fail "Icon=$icon is not an icon of the package"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch $id.desktop"
version=$(dpkg-deb -f "$deb" Version)
grep -q "<release version=\"$version\"" "$metainfo" ||
  fail "the metadata has no release $version"

headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
answer=$("${headless[@]}" "$unpacked/usr/bin/bms-tool" --version 2>&1) || true
[ "$answer" = "bms-tool $version" ] || fail "bms-tool --version answered: $answer"
"${headless[@]}" "$unpacked/usr/bin/bms-tool" --help 2>&1 | grep -q -- '--demo' ||
  fail "bms-tool --help does not list --demo"
"${headless[@]}" "$unpacked/usr/bin/bmc-sim" --help >/dev/null 2>&1 || fail "bmc-sim --help failed"

[ "$failures" -eq 0 ] || exit 1
echo "package check: $deb passed"
