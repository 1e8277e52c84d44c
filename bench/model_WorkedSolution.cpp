// SPDX-License-Identifier: GPL-3.0-or-later
// The worked solution ("Rechenweg") without a window:
//   BM_WorkedSolution  every line of a closed rule for the default function
//                      at n = 1000 (Simpson: 2001 evaluations; goal < 20 ms
//                      with the window, see BM_RechenwegWindow; the
//                      three-eighths rule at n = 999, a multiple of 3).

#include <benchmark/benchmark.h>

#include "integration/WorkedSolution.h"
#include "IntegrationBench.h"

namespace {

using namespace integration_bench;

void BM_WorkedSolution(benchmark::State& state) {
    const auto rule = static_cast<kurvilo::IntegrationRule>(state.range(0));
    const FunctionModel f = DefaultFunction();
    const std::uint32_t n = rule == kurvilo::IntegrationRule::ThreeEighths ? 999 : 1000;
    for (auto _ : state) benchmark::DoNotOptimize(kurvilo::WorkSolution(rule, f, n));
    state.SetLabel(kurvilo::InfoOf(rule).Name);
}
BENCHMARK(BM_WorkedSolution)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
