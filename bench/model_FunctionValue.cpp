// SPDX-License-Identifier: GPL-3.0-or-later
// FunctionValue (fast path plus one finiteness test) against the bare
// operations, over the nodes of an integration: x_i = i * h + a.
// Goal: checked / bare <= 1.2, reported as the counter "checked/bare".

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "FunctionModel.h"
#include "Timing.h"

namespace {

using kurvilo::FunctionModel;
using kurvilo::Real;

constexpr std::int64_t Nodes = 1 << 16;

FunctionModel Quintic() {
    FunctionModel m;
    m.ParseFunction("0,3x^5-0,7x^4+1,1x^3-2,9x^2+0,1x-7", ',');
    return m;
}

template <bool Checked>
Real SumOverNodes(const FunctionModel& m) {
    const Real a = -2;
    const Real h = 4.0L / Nodes;
    Real sum = 0;
    for (std::int64_t i = 1; i <= Nodes; ++i) {
        const Real x = i * h + a;
        sum = sum + (Checked ? m.FunctionValue(x) : m.FunctionValueUnchecked(x));
    }
    return sum;
}

template <bool Checked>
void BM_FunctionValue(benchmark::State& state) {
    const FunctionModel m = Quintic();
    for (auto _ : state) benchmark::DoNotOptimize(SumOverNodes<Checked>(m));
    state.SetItemsProcessed(state.iterations() * Nodes);
}

// Both loops in turn within each iteration, so that load from elsewhere on
// the machine falls on both alike.
void BM_FunctionValueRatio(benchmark::State& state) {
    using bench_timing::Timed;
    const FunctionModel m = Quintic();
    std::chrono::nanoseconds bare{}, checked{};
    for (auto _ : state) {
        bare += Timed([&] { return SumOverNodes<false>(m); });
        checked += Timed([&] { return SumOverNodes<true>(m); });
    }
    state.counters["checked/bare"] = static_cast<double>(checked.count()) / static_cast<double>(bare.count());
}

}  // namespace

BENCHMARK(BM_FunctionValue<false>)->Name("BM_FunctionValueUnchecked");
BENCHMARK(BM_FunctionValue<true>)->Name("BM_FunctionValue");
BENCHMARK(BM_FunctionValueRatio);
