#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds and runs every test headless: the
# desktop's with the browser edition's, then the model's with the software
# 80-bit type.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
# The model and its tests once more with the software 80-bit type, the
# browser's arithmetic (build-soft/).
cmake --preset soft >/dev/null
cmake --build build-soft --parallel "$(nproc)"
# The browser edition (build-wasm/), and the desktop build's tests of it:
# the transcripts of the three builds and the page in the three browser
# engines. Where it cannot be built the rest is still tested, and without the
# browser drivers from npm (no route to the npm registry, say) the
# transcripts still are; unless CI is set.
web_tests=ON
page_test=ON
if ! scripts/build-web.sh; then
  [ -n "${CI:-}" ] && exit 1
  web_tests=OFF
  echo "test.sh: the browser edition could not be built here (see above); its tests are left out" >&2
elif ! scripts/build-web.sh --tests-only; then
  [ -n "${CI:-}" ] && exit 1
  page_test=OFF
  echo "test.sh: the browser drivers could not be installed from npm (see above); the page tests are left out" >&2
fi
cmake --preset release -DKURVILO_WEB_TESTS=$web_tests -DKURVILO_WEB_PAGE_TEST=$page_test >/dev/null
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure --timeout 300 "$@")
cd build-soft
ctest --output-on-failure --timeout 300 "$@"
