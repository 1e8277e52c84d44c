#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The spread evaluation under `taskset` for 1, 2, 4 and 8 cores (fewer where
# the machine has fewer), idle and with every one of those cores kept busy
# by another process: the machine's plan (-1) and one thread (0), each
# against the one-thread bare loop of the same run. Then the whole sweep of
# 0 … 14 workers on all cores.
# usage: bench/worker-sweep.sh [build folder, default build]
set -euo pipefail
build=${1:-build}
bench="$build/bench/kurvilo_model_bench"
[ -x "$bench" ] || { echo "no $bench: build first (scripts/build.sh)"; exit 2; }
cores=$(nproc)
row() {  # label, then the benchmark's output lines
  sed -n 's/.*plan:\(-\?[0-9]*\)\/.*ns\/node=\([0-9.]*\).*rule\/bare=\([0-9.]*\).*sys\/user=\([0-9.mu]*\).* \([0-9]*\) workers.*/\1 \5 \2 \3 \4/p' |
    while read -r plan workers ns ratio sys; do
      printf '%-22s plan %3s: %2s workers  %6s ns/node  rule/bare %6s  sys/user %s\n' "$1" "$plan" "$workers" "$ns" "$ratio" "$sys"
    done
}
busy=()
stop_busy() { for p in "${busy[@]}"; do kill "$p" 2>/dev/null || true; done; busy=(); }
trap stop_busy EXIT
for n in 1 2 4 8; do
  [ "$n" -le "$cores" ] || continue
  set_="0-$((n - 1))"
  taskset -c "$set_" "$bench" --benchmark_filter='BM_WorkerSweep/plan:(-1|0)/' 2>/dev/null | row "taskset -c $set_"
  for ((c = 0; c < n; c++)); do
    taskset -c "$c" sh -c 'while :; do :; done' &
    busy+=($!)
  done
  taskset -c "$set_" "$bench" --benchmark_filter='BM_WorkerSweep/plan:(-1|0)/' 2>/dev/null | row "taskset -c $set_, busy"
  stop_busy
done
"$bench" --benchmark_filter='BM_WorkerSweep/' 2>/dev/null | row "all $cores cores"
