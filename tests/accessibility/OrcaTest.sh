#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kurvilo as a blind student meets it: the screen reader Orca with its
# default settings, on a virtual display with a window manager, a D-Bus
# session and the accessibility bus of their own, speech-dispatcher with
# espeak-ng in German playing into ALSA's null device; OrcaClient.py types
# and presses keys and checks what Orca sends to speech.
# Usage: OrcaTest.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

python=/usr/bin/python3
for tool in Xvfb dbus-run-session openbox orca speech-dispatcher xdotool script localedef flock pgrep "$python"; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (scripts/install-deps.sh)"; exit 1; }
done
[ -d /usr/share/i18n/locales ] && [ -e /usr/share/i18n/locales/de_DE ] ||
  { echo "missing: the locale sources of package locales (scripts/install-deps.sh)"; exit 1; }

if [ -z "${KURVILO_ORCA_HOME:-}" ]; then
  work=$(mktemp -d)
  displayfile=$work/display
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
  for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
  [ -s "$displayfile" ] || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY=":$(head -n1 "$displayfile")"
  # A home of its own: Orca's and speech-dispatcher's settings are their
  # defaults, whatever the machine's user has set.
  KURVILO_ORCA_HOME=$work dbus-run-session -- bash "$0" "$program"
  exit
fi

work=$KURVILO_ORCA_HOME
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
  XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Without a sound server speech-dispatcher's audio waits forever and Orca
# gives up; ALSA's null device takes the samples at once.
echo 'pcm.!default { type null }' >"$HOME/.asoundrc"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
AudioOutputMethod "alsa"
DefaultModule espeak-ng
DefaultLanguage "de"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
EOF
# A German session without touching the machine's locales: the locale is
# compiled into the work folder.
mkdir -p "$work/locale"
localedef -i de_DE -f UTF-8 "$work/locale/de_DE.UTF-8" 2>/dev/null ||
  [ -e "$work/locale/de_DE.UTF-8/LC_CTYPE" ] || { echo "localedef de_DE.UTF-8 failed"; exit 1; }
export LOCPATH=$work/locale
export LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 LANGUAGE=de
unset QT_ACCESSIBILITY NO_AT_BRIDGE QT_QPA_PLATFORM

# Orca refuses to start beside another Orca of the same user: runs of this
# test on one machine (several builds, several checkouts, chroots that share
# the machine's /dev and processes) take turns. The lock lives in /dev/shm
# where there is one, which such chroots share; an Orca that holds no lock
# (another root's test, a user's own) is waited for a while.
lockdir=/dev/shm
[ -d "$lockdir" ] && [ -w "$lockdir" ] || lockdir=${TMPDIR:-/tmp}
exec 9>"$lockdir/kurvilo-orca-test-$(id -u).lock"
flock -w 300 9 || { echo "another run of this test held the machine's Orca too long"; exit 1; }
for ((waited = 0; waited < 240; waited++)); do
  pgrep -u "$(id -u)" -x orca >/dev/null || break
  sleep 1
done
if pgrep -u "$(id -u)" -x orca >/dev/null; then
  echo "another Orca of this user is running; this test needs the only one"
  exit 1
fi

pids=()
cleanup() {
  # Orca first, and until it is gone: the next run's Orca would find it.
  if [ -s "$work/orca.pid" ]; then
    orca=$(cat "$work/orca.pid")
    kill "$orca" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$orca" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$orca" 2>/dev/null || true
  fi
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

openbox --sm-disable >/dev/null 2>&1 9>&- &
pids+=($!)
speech-dispatcher --run-single --timeout 0 >"$work/speechd.log" 2>&1 9>&- &
pids+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] || { echo "speech-dispatcher did not start"; exit 1; }
# Orca writes its debug output unbuffered only to a terminal.
script -q -f "$work/orca.log" -c "echo \$\$ >'$work/orca.pid'; exec orca --debug-file=/dev/tty" \
  >/dev/null 2>&1 </dev/null 9>&- &
pids+=($!)
status=0
timeout 240 "$python" "$here/OrcaClient.py" "$work/orca.log" "$program" 9>&- || status=$?
# Orca's whole debug output, for a look at what it made of each event.
[ -z "${KURVILO_ORCA_LOG:-}" ] || cp "$work/orca.log" "$KURVILO_ORCA_LOG"
exit $status
