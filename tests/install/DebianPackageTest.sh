#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build and checks its files and fields;
# then installs it into an empty root and removes it again, which must leave
# no file behind.
# Usage: DebianPackageTest.sh BUILD-DIR VERSION FONT-PACKAGE
set -uo pipefail
build=$1 version=$2 font=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

id=de.kurvilo.kurvilo
deb="$work/kurvilo_${version}_$(dpkg --print-architecture).deb"
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  fail "cpack"
fi
if [ ! -f "$deb" ]; then
  fail "no $(basename "$deb")"
  exit 1
fi
grep -i "warning" "$work/cpack.log" && fail "cpack warned"

contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
wanted=(
  ./usr/bin/kurvilo
  ./usr/share/applications/$id.desktop
  ./usr/share/metainfo/$id.metainfo.xml
  ./usr/share/icons/hicolor/scalable/apps/$id.svg
)
for size in 16 32 48 64 128 256; do
  wanted+=("./usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${wanted[@]}"; do
  grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = kurvilo ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = math ] || fail "Section: $(field Section)"
depends=$(field Depends)
echo "Depends: $depends"
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 "$font"; do
  sed 's/, /\n/g' <<<"$depends" | awk '{ print $1 }' | grep -qxF "$package" || fail "Depends lacks $package"
done
description=$(field Description)
grep -q "The interface is German" <<<"$description" || fail "Description: no English text"
grep -q "Kurvilo zeichnet ein Polynom" <<<"$description" || fail "Description: no German text"

# Install into an empty root without its dependencies, remove, and look
# for anything left outside dpkg's own database.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg() { command dpkg --root="$root" --log=/dev/null --force-depends --force-not-root --force-script-chrootless "$@"; }
if dpkg --install "$deb" >"$work/dpkg.log" 2>&1; then
  [ -x "$root/usr/bin/kurvilo" ] || fail "dpkg --install put no usr/bin/kurvilo"
  if dpkg --remove kurvilo >>"$work/dpkg.log" 2>&1; then
    left=$(cd "$root" && find . -mindepth 1 -not -path './var/lib/dpkg*' -not -path './var/lib' -not -path './var')
    [ -z "$left" ] || fail "dpkg --remove left: $left"
  else
    cat "$work/dpkg.log"
    fail "dpkg --remove"
  fi
else
  cat "$work/dpkg.log"
  fail "dpkg --install"
fi

[ $failures -eq 0 ] && echo "Debian package: all checks passed"
exit $((failures > 0))
