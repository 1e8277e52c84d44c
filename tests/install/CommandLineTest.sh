#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's command line: usage, version, errors and their exit codes.
# Usage: CommandLineTest.sh KURVILO VERSION
set -uo pipefail
program=$1 version=$2
export QT_QPA_PLATFORM=offscreen
failures=0
out=$(mktemp) err=$(mktemp)
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$out" "$err" "$XDG_RUNTIME_DIR"' EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect CODE STDOUT-PATTERN STDERR-PATTERN ARGUMENTS...: an empty pattern
# means the stream must stay empty; patterns are grep -E.
expect() {
  local code=$1 stdout_pattern=$2 stderr_pattern=$3
  shift 3
  timeout 60 "$program" "$@" >"$out" 2>"$err"
  local actual=$?
  [ "$actual" -eq "$code" ] || fail "kurvilo $*: exit code $actual, expected $code"
  for stream in stdout stderr; do
    local file=$out pattern=$stdout_pattern
    [ $stream = stderr ] && file=$err pattern=$stderr_pattern
    if [ -z "$pattern" ]; then
      [ -s "$file" ] && fail "kurvilo $*: unexpected $stream: $(cat "$file")"
    elif ! grep -Eq -- "$pattern" "$file"; then
      fail "kurvilo $*: $stream does not match '$pattern': $(cat "$file")"
    fi
  done
}

expect 0 "^Kurvilo ${version//./\\.}\$" "" --version
expect 0 "^Kurvilo ${version//./\\.}\$" "" -v
[ "$("$program" --version)" = "Kurvilo $version" ] || fail "--version prints more than one line"
expect 0 "^Aufruf: kurvilo \[Optionen\]\$" "" --help
expect 0 "^  -v, --version +zeigt die Version an\$" "" -h
expect 0 "" "" --quit-when-shown
# Qt's own options are left to Qt.
expect 0 "^Kurvilo " "" -platform offscreen --version
expect 0 "" "" -platform offscreen -reverse --quit-when-shown
# The usage and the version need no display.
QT_QPA_PLATFORM=xcb DISPLAY= expect 0 "^Kurvilo " "" --version
QT_QPA_PLATFORM=xcb DISPLAY= expect 0 "^Aufruf: " "" --help

expect 1 "" "^kurvilo: unbekannte Option „--gibtsnicht“\$" --gibtsnicht
expect 1 "" "^kurvilo: unbekannte Option „-x“\$" -x
expect 1 "" "mehr mit „kurvilo --help“" --gibtsnicht
expect 1 "" "^kurvilo: unerwartetes Argument „datei.txt“\$" datei.txt
# An error wins over the help, so a script never mistakes it for success.
expect 1 "" "unbekannte Option" --help --gibtsnicht

[ $failures -eq 0 ] && echo "command line: all checks passed"
exit $((failures > 0))
