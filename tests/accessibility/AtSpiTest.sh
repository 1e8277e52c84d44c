#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kurvilo as a screen reader meets it: on a virtual display, with a D-Bus
# session of its own and the accessibility bus that it starts on demand, a
# client walks the accessible tree over AT-SPI (AtSpiClient.py).
# Usage: AtSpiTest.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

# pyatspi is Debian's, for Debian's python.
python=/usr/bin/python3
for tool in Xvfb dbus-run-session "$python"; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (scripts/install-deps.sh)"; exit 1; }
done
"$python" -c 'import pyatspi' 2>/dev/null || { echo "missing: python3-pyatspi (scripts/install-deps.sh)"; exit 1; }

if [ -z "${KURVILO_ATSPI_SESSION:-}" ]; then
  # The display first: the session bus hands its environment, DISPLAY
  # included, to the accessibility bus it starts.
  displayfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null; rm -f "$displayfile"' EXIT
  for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
  [ -s "$displayfile" ] || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY=":$(head -n1 "$displayfile")"
  KURVILO_ATSPI_SESSION=1 dbus-run-session -- "$0" "$program"
  exit
fi

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8
unset QT_ACCESSIBILITY NO_AT_BRIDGE
"$program" 2>/dev/null &
kurvilo=$!
trap 'kill $kurvilo 2>/dev/null' EXIT
timeout 60 "$python" "$here/AtSpiClient.py"
