#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs with apt-get only what is missing; silent when everything is there.
set -euo pipefail

packages=(
  g++ cmake make clang-format
  qt6-base-dev libgl-dev qt6-translations-l10n
  libgtest-dev libbenchmark-dev
  libboost-dev
  fonts-dejavu-core fonts-wine
  xvfb xauth poppler-utils
  qt6-qpa-plugins dbus at-spi2-core python3-pyatspi
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng locales xdotool openbox procps
  desktop-file-utils appstream dpkg-dev file lintian man-db
  emscripten chromium firefox-esr webkit2gtk-driver
)
# npm for the page tests' browser drivers; a node that brings its own npm
# (and conflicts with Debian's) needs none.
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
