#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds and starts Kurvilo; with --web, builds
# the browser edition and serves it on 127.0.0.1:8080 instead.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
if [ "${1:-}" = --web ]; then
  scripts/build-web.sh
  echo "Kurvilo im Browser: http://127.0.0.1:8080/ (Strg+C beendet den Server)"
  exec python3 -m http.server 8080 --bind 127.0.0.1 --directory build-wasm/web/site
fi
scripts/build.sh
exec build/app/kurvilo "$@"
