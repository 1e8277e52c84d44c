#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Serves the browser build's page on a free port of 127.0.0.1 and runs
# PageTest.mjs against it, with the desktop transcript's expected texts.
# Usage: PageTest.sh OUTPUT_FOLDER WEB_BUILD_FOLDER DESKTOP_TRANSCRIPT
set -euo pipefail
out=$1 web=$2 desktop=$3
here=$(cd "$(dirname "$0")" && pwd)
project=$(cd "$here/../.." && pwd)
site=$web/web/site
[ -f "$site/kurvilo.wasm" ] || { echo "No browser build in $web: run scripts/build-web.sh first"; exit 1; }
[ -d "$project/web/node_modules/playwright-core" ] || { echo "playwright-core missing: run scripts/build-web.sh --tests"; exit 1; }
mkdir -p "$out"
"$desktop" page >"$out/page-expected.json"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >"$out/server.log" 2>&1 &
server=$!
trap 'kill $server' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
node "$here/PageTest.mjs" "http://127.0.0.1:$port/" "$project/web" "$out"
