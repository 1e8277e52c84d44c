#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary DESTDIR: exactly the expected files,
# icons of their nominal sizes, desktop entry and metadata clean for their
# validators, and the installed program starts, shows its window and ends.
# Usage: InstallTest.sh BUILD-DIR
set -uo pipefail
build=$1
root=$(mktemp -d)
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$root" "$XDG_RUNTIME_DIR"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

id=de.kurvilo.kurvilo
sizes=(16 32 48 64 128 256)
expected=(
  usr/bin/kurvilo
  usr/share/applications/$id.desktop
  usr/share/metainfo/$id.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/$id.svg
  usr/share/man/man1/kurvilo.1.gz
  usr/share/doc/kurvilo/copyright
  usr/share/doc/kurvilo/changelog.gz
)
for size in "${sizes[@]}"; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done

if ! DESTDIR="$root" cmake --install "$build" --prefix /usr >"$root.log" 2>&1; then
  cat "$root.log"
  fail "cmake --install"
fi
rm -f "$root.log"

actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
  fail "installed files differ from the expected ones:"
  diff <(echo "$wanted") <(echo "$actual")
fi
[ -x "$root/usr/bin/kurvilo" ] || fail "usr/bin/kurvilo is not executable"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in "${sizes[@]}"; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$png" ] || continue
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  [ "$w $h" = "$size $size" ] || fail "$size px icon is $w x $h"
done

desktop="$root/usr/share/applications/$id.desktop"
if [ -f "$desktop" ]; then
  out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
  grep -qx "Exec=kurvilo" "$desktop" || fail "desktop entry: Exec"
  grep -qx "Icon=$id" "$desktop" || fail "desktop entry: Icon"
  grep -qx "Name=Kurvilo" "$desktop" || fail "desktop entry: Name"
  grep -qx "Categories=Education;Math;Qt;" "$desktop" || fail "desktop entry: Categories"
  grep -q "^Comment\[de\]=" "$desktop" || fail "desktop entry: German comment"
  grep -q "^GenericName\[de\]=" "$desktop" || fail "desktop entry: German generic name"
fi

metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
if [ -f "$metainfo" ]; then
  out=$(appstreamcli validate --no-net --strict --pedantic --no-color "$metainfo" 2>&1) || fail "appstreamcli validate failed"
  echo "$out" | grep -qx "✔ Validation was successful." || fail "appstreamcli validate: $out"
  grep -q '<release version="[0-9.]*"' "$metainfo" || fail "metadata: release"
  grep -q '@' "$metainfo" && fail "metadata: a placeholder was left unconfigured"
fi

if [ -x "$root/usr/bin/kurvilo" ]; then
  QT_QPA_PLATFORM=offscreen timeout 60 "$root/usr/bin/kurvilo" --quit-when-shown
  code=$?
  [ $code -eq 0 ] || fail "the installed program ended with $code"
fi

[ $failures -eq 0 ] && echo "install: all checks passed"
exit $((failures > 0))
