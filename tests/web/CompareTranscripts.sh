#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The transcript of seeded cases from every build must be the same bytes:
# the desktop's (given), the browser build's under node, and the software
# real's on the desktop where that build exists.
# Usage: CompareTranscripts.sh OUTPUT_FOLDER WEB_BUILD_FOLDER DESKTOP_TRANSCRIPT [SOFT_TRANSCRIPT]
set -euo pipefail
out=$1 web=$2 desktop=$3 soft=${4:-}
mkdir -p "$out"
wasm=$web/web/kurvilo_transcript.js
[ -f "$wasm" ] || { echo "No browser build in $web: run scripts/build-web.sh first"; exit 1; }

"$desktop" >"$out/transcript-x87.txt"
# Node's own fetch cannot load the module's file: emscripten then reads it directly.
node --no-experimental-fetch "$wasm" >"$out/transcript-wasm.txt"
builds=(x87 wasm)
if [ -n "$soft" ] && [ -x "$soft" ]; then
  "$soft" >"$out/transcript-soft.txt"
  builds+=(soft)
fi
status=0
for build in "${builds[@]}"; do
  file=$out/transcript-$build.txt
  echo "$build: $(wc -l <"$file") lines, $(wc -c <"$file") bytes, sha256 $(sha256sum "$file" | cut -d' ' -f1)"
  if ! cmp -s "$out/transcript-x87.txt" "$file"; then
    echo "$build differs from x87; first differences:"
    diff "$out/transcript-x87.txt" "$file" | head -n 20
    status=1
  fi
done
exit $status
