#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the browser edition with emscripten into build-wasm/: the page's
# static files in build-wasm/web/site/, the transcript for node beside them.
# With --tests also the page tests' browser drivers and axe-core, as the
# lockfile pins them; --tests-only installs those alone.
set -euo pipefail
cd "$(dirname "$0")/.."
test_tools() {
  local module missing=""
  for module in playwright-core puppeteer-core selenium-webdriver axe-core; do
    [ -d "web/node_modules/$module" ] || missing=yes
  done
  if [ -n "$missing" ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
  fi
}
if [ "${1:-}" = --tests-only ]; then
  test_tools
  exit
fi
# emscripten's tools need Debian's node modules (acorn), which a node not
# from Debian does not look for by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build-wasm -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-wasm --parallel "$(nproc)"
if [ "${1:-}" = --tests ]; then test_tools; fi
