// FunctionValue (fast path plus one finiteness test) against the bare
// operations, over the nodes of an integration: x_i = i * h + a.
// Goal: checked / bare <= 1.2, reported as the counter "checked/bare".

#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>

#include "FunctionModel.h"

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

// Thread CPU time, so that time spent waiting for the CPU counts for neither.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Both loops in turn within each iteration, so that load from elsewhere on
// the machine falls on both alike.
void BM_FunctionValueRatio(benchmark::State& state) {
    const FunctionModel m = Quintic();
    double bare = 0, checked = 0;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        benchmark::DoNotOptimize(SumOverNodes<false>(m));
        const double t1 = ThreadSeconds();
        benchmark::DoNotOptimize(SumOverNodes<true>(m));
        const double t2 = ThreadSeconds();
        bare += t1 - t0;
        checked += t2 - t1;
    }
    state.counters["checked/bare"] = checked / bare;
}

}  // namespace

BENCHMARK(BM_FunctionValue<false>)->Name("BM_FunctionValueUnchecked");
BENCHMARK(BM_FunctionValue<true>)->Name("BM_FunctionValue");
BENCHMARK(BM_FunctionValueRatio);
