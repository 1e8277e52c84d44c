// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison of the rules without a window (wall time, the rules
// spread over the cores as "Integrieren" spreads them):
//   BM_ExactIntegral  the exact integral of the default function, rounded
//                     (goal < 1 ms);
//   BM_CompareRules   the seven rules at n and 2n with their exact errors
//                     and the convergence lines up to 2^20 for n = 10^6
//                     (goal < 0.5 s);
//   BM_ErrorBounds    the maxima of |f'|, |f''| and |f''''| of the default
//                     function, every rule's bound at n = 99 and its n for
//                     1E-6 (goal < 1 ms); /1 the same on [1E-4000; 1E4000]
//                     and /2 on [-1E4900; 1E4900], whose exact numbers have
//                     tens of thousands of bits.
//   BM_CountForTyped  what each keystroke in "Genauigkeit ε" costs: the
//                     text read exactly and "n für ε" of every rule (goal
//                     < 10 ms, < 50 ms for /1 and /2 as above);
//   BM_ExactRow       one row's exact decisions where they need the exact
//                     path (-3x^3 + 3x^2 on [0; 0,5], max|f'| = 1 at 1/3):
//                     the bound to four digits, the maximum for the
//                     tooltip and n for 1E-6 (goal < 5 ms).

#include <benchmark/benchmark.h>

#include <atomic>

#include "integration/Comparison.h"
#include "commands/ComparisonTexts.h"
#include "integration/ErrorBounds.h"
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

void BM_ErrorBounds(benchmark::State& state) {
    FunctionModel f = DefaultFunction();
    if (state.range(0) == 1) {
        f.IntervalStart = 1E-4000L;
        f.IntervalEnd = 1E4000L;
    } else if (state.range(0) == 2) {
        f.IntervalStart = -1E4900L;
        f.IntervalEnd = 1E4900L;
    }
    for (auto _ : state) {
        const kurvilo::ErrorBounds bounds(f);
        for (const kurvilo::IntegrationRuleInfo& info : kurvilo::IntegrationRules) {
            benchmark::DoNotOptimize(bounds.Bound(info.Rule, 99));
            benchmark::DoNotOptimize(bounds.CountFor(info.Rule, 1E-6L));
        }
    }
}
BENCHMARK(BM_ErrorBounds)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_CountForTyped(benchmark::State& state) {
    FunctionModel f = DefaultFunction();
    if (state.range(0) == 1) {
        f.IntervalStart = 1E-4000L;
        f.IntervalEnd = 1E4000L;
    } else if (state.range(0) == 2) {
        f.IntervalStart = -1E4900L;
        f.IntervalEnd = 1E4900L;
    }
    const kurvilo::ErrorBounds bounds(f);
    for (auto _ : state) {
        const kurvilo::ToleranceReading epsilon = kurvilo::ReadTolerance("1E-5", ',');
        for (const kurvilo::IntegrationRuleInfo& info : kurvilo::IntegrationRules)
            benchmark::DoNotOptimize(kurvilo::CompareCountText(bounds, info.Rule, epsilon));
    }
}
BENCHMARK(BM_CountForTyped)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_ExactRow(benchmark::State& state) {
    FunctionModel f = DefaultFunction();
    f.Coefficients = {0, 0, 3, -3, 0, 0};
    f.BuildDerivative();
    f.IntervalStart = 0;
    f.IntervalEnd = 0.5L;
    const kurvilo::ErrorBounds bounds(f);
    const kurvilo::ExactDecimal epsilon{"1", -6};
    for (auto _ : state) {
        benchmark::DoNotOptimize(bounds.Bound(kurvilo::IntegrationRule::RectangleUpper, 5, 4));
        benchmark::DoNotOptimize(bounds.ExactMaxAbsDerivative(1));
        benchmark::DoNotOptimize(bounds.MaxAbsDerivative(1, 4));
        benchmark::DoNotOptimize(bounds.CountFor(kurvilo::IntegrationRule::RectangleUpper, epsilon));
    }
}
BENCHMARK(BM_ExactRow)->Unit(benchmark::kMicrosecond);

}  // namespace
