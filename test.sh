#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds and runs every test headless: the
# desktop's, then the model's with the software 80-bit type.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
# The model and its tests once more with the software 80-bit type, the
# browser's arithmetic (build-soft/).
cmake --preset soft >/dev/null
cmake --build build-soft --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure --timeout 300 "$@")
cd build-soft
ctest --output-on-failure --timeout 300 "$@"
