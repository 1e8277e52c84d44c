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
  ./usr/share/man/man1/kurvilo.1.gz
  ./usr/share/doc/kurvilo/copyright
  ./usr/share/doc/kurvilo/changelog.gz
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
depends_on() { sed 's/, /\n/g' <<<"$depends" | awk '{ print $1 }' | grep -qxF "$1"; }
depends_on "$font" || fail "Depends lacks $font"
# Whatever the program links (Qt, the C++ runtime, ...): each library it names comes
# from a package in Depends.
binary="$work/kurvilo"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/kurvilo >"$binary"
libraries=$(objdump -p "$binary" | awk '/NEEDED/ { print $2 }')
[ -n "$libraries" ] || fail "objdump lists no library"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for library in $libraries; do
  package=$(dpkg -S "*/$multiarch/$library" 2>/dev/null | head -n 1 | cut -d: -f1)
  if [ -z "$package" ]; then
    fail "no installed package holds $library"
  elif ! depends_on "$package"; then
    fail "Depends lacks $package (for $library)"
  fi
done
description=$(field Description)
grep -q "The interface is German" <<<"$description" || fail "Description: no English text"
grep -q "Kurvilo zeichnet ein Polynom" <<<"$description" || fail "Description: no German text"

# Debian's own checks: errors and warnings fail (root gets a notice only).
if ! out=$(lintian --fail-on error,warning "$deb" 2>&1); then
  fail "lintian: $out"
fi

# The documents, read from the package as a user would find them.
docs="$work/docs"
dpkg-deb --extract "$deb" "$docs"
copyright="$docs/usr/share/doc/kurvilo/copyright"
if [ -f "$copyright" ]; then
  head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright: not in the machine-readable format"
  grep -qx 'License: GPL-3+' "$copyright" || fail "copyright: no GPL-3+ paragraph"
  grep -q '/usr/share/common-licenses/GPL-3' "$copyright" || fail "copyright: no pointer to the licence text"
fi
changelog="$docs/usr/share/doc/kurvilo/changelog.gz"
if [ -f "$changelog" ]; then
  zcat "$changelog" | head -n 1 | grep -q "^kurvilo ($version) " ||
    fail "changelog: the newest entry is not version $version"
fi
manual="$docs/usr/share/man/man1/kurvilo.1.gz"
if [ -f "$manual" ]; then
  # Bold comes as overstrikes or as SGR escapes, and a dash may come as
  # U+2010 or U+2212, depending on the groff release.
  page=$(MANWIDTH=80 man -l -E UTF-8 -Tutf8 "$manual" 2>&1 |
    sed 's/.\x08//g; s/\x1b\[[0-9;]*m//g; s/\xe2\x80\x90/-/g; s/\xe2\x88\x92/-/g')
  for text in "kurvilo - ein Polynom" "-h, --help" "-v, --version" "/usr/bin/kurvilo" "Kurvilo $version"; do
    grep -qF -- "$text" <<<"$page" || fail "manual page: no \"$text\""
  done
fi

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
