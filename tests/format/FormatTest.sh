#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++ file of the tree is laid out as the project's .clang-format says.
# Major versions of clang-format lay out a few constructs differently; the
# tree is kept with Debian 12's (version 14), so other versions only report.
set -euo pipefail
root=$1
cd "$root"
version=$(clang-format --version | sed -n 's/.* version \([0-9]*\).*/\1/p')
mapfile -t files < <(find app bench model plot tests ui web -name '*.cpp' -o -name '*.h' | sort)
if clang-format --dry-run -Werror "${files[@]}"; then
  echo "${#files[@]} files formatted as .clang-format says (clang-format $version)"
  exit 0
fi
if [ "$version" != 14 ]; then
  echo "clang-format $version lays out the lines above otherwise than version 14, which the tree is kept with"
  exit 77
fi
echo "run: clang-format -i \$(find app bench model plot tests ui web -name '*.cpp' -o -name '*.h')"
exit 1
