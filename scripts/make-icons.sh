#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the PNG icons kept in packaging/icons/ from the SVG (needs
# rsvg-convert from librsvg2-bin). Run it after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 16 32 48 64 128 256; do
  mkdir -p "$size"
  rsvg-convert --width "$size" --height "$size" de.kurvilo.kurvilo.svg \
    --output "$size/de.kurvilo.kurvilo.png"
done
