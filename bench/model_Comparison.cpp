// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison of the rules without a window (wall time, the rules
// spread over the cores as "Integrieren" spreads them):
//   BM_ExactIntegral  the exact integral of the default function, rounded
//                     (goal < 1 ms);
//   BM_CompareRules   the seven rules at n and 2n with their exact errors
//                     and the convergence lines up to 2^20 for n = 10^6
//                     (goal < 0.5 s).

#include <benchmark/benchmark.h>

#include <atomic>

#include "integration/Comparison.h"
#include "IntegrationBench.h"

namespace {

using namespace integration_bench;

void BM_ExactIntegral(benchmark::State& state) {
    const FunctionModel f = DefaultFunction();
    for (auto _ : state) benchmark::DoNotOptimize(kurvilo::ExactIntegral(f).Value());
}
BENCHMARK(BM_ExactIntegral)->Unit(benchmark::kMicrosecond);

void BM_CompareRules(benchmark::State& state) {
    const FunctionModel f = DefaultFunction();
    const std::atomic<bool> stop{false};
    for (auto _ : state) benchmark::DoNotOptimize(kurvilo::CompareRules(f, 1'000'000, stop));
}
BENCHMARK(BM_CompareRules)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
