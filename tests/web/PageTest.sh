#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the page tests (PageTest.mjs) in one browser engine against the
# browser build's site, with the desktop transcript's expected texts.
# Usage: PageTest.sh ENGINE OUTPUT_FOLDER WEB_BUILD_FOLDER DESKTOP_TRANSCRIPT
set -euo pipefail
engine=$1 out=$2 web=$3 desktop=$4
here=$(cd "$(dirname "$0")" && pwd)
project=$(cd "$here/../.." && pwd)
site=$web/web/site
[ -f "$site/kurvilo.wasm" ] || { echo "No browser build in $web: run scripts/build-web.sh first"; exit 1; }
for module in playwright-core puppeteer-core selenium-webdriver axe-core; do
  [ -d "$project/web/node_modules/$module" ] || { echo "$module missing: run scripts/build-web.sh --tests"; exit 1; }
done
out=$out/$engine
mkdir -p "$out"
"$desktop" page >"$out/page-expected.json"
exec node "$here/PageTest.mjs" "$engine" "$site" "$project/web" "$out"
