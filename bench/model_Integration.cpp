// SPDX-License-Identifier: GPL-3.0-or-later
// The integration rules on one thread, and the two halves of the spread
// evaluation, without a window:
//   BM_Rule            each rule (checked arithmetic, cancel test and a
//                      pass that asks for nothing, counted after every
//                      node) against the bare loop
//                      of the same formulas: "rule/bare" (bare time / rule
//                      time, processor time of the thread; goal >= 0.85)
//                      and "same" (1 when both give the same bits);
//   BM_SummationChain  the calling thread's share per node when the values
//                      come ready from the ring: the in-order sum, the
//                      cancel test and the pass. It bounds what any number
//                      of cores can reach;
//   BM_FillBlock       a thread's cost per value handed over as a pair.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstddef>
#include <vector>

#include "IntegrationBench.h"
#include "integration/detail/ParallelEvaluation.h"
#include "integration/detail/SummationLoops.h"

namespace {

using namespace integration_bench;
using namespace kurvilo::detail;

constexpr std::uint32_t Nodes = 9'999'999;   // divisible by 3
constexpr std::uint32_t RombergLevels = 24;  // 2^24 + 23 evaluations

// Both loops in turn within each iteration, so that load from elsewhere on
// the machine falls on both alike.
void BM_Rule(benchmark::State& state) {
    const IntegrationRule rule = RuleArg(state);
    state.SetLabel(RuleName(rule));
    const std::uint32_t n = rule == Romberg ? RombergLevels : Nodes;
    const FunctionModel m = DefaultFunction();
    const EvaluationPlan plan = kurvilo::OneThreadPlan();
    bool cancel = false;
    std::chrono::nanoseconds bare{}, checked{};
    Real bareValue = 0, ruleValue = 0;
    for (auto _ : state) {
        bare += Timed([&] { return bareValue = Bare(rule, m, n); });
        checked += Timed([&] { return ruleValue = Checked(rule, m, n, cancel, kurvilo::NoPass{}, plan); });
    }
    state.counters["rule/bare"] = static_cast<double>(bare.count()) / static_cast<double>(checked.count());
    state.counters["ns/node"] = static_cast<double>(checked.count()) /
                                (static_cast<double>(state.iterations()) * Evaluations(rule, n));
    state.counters["same"] = Same(bareValue, ruleValue);
}

constexpr std::uint64_t BlockNodes = 4096;

// One block of the default function's values as the workers leave them.
std::vector<kurvilo::ValuePair> FilledBlock() {
    const FunctionModel m = DefaultFunction();
    const kurvilo::GridNode node{Real{4} / (64 * BlockNodes), m.IntervalStart};
    using Values = LoopValues<1, kurvilo::GridNode, DoubleCoefficients>;
    const Values values{node, CoefficientsOf<double, 6>(m), 0, 1, BlockNodes, BlockNodes};
    std::vector<kurvilo::ValuePair> block(BlockNodes);
    Values::Fill(&values, 0, 0, BlockNodes, block.data());
    return block;
}

// The rules' pass between real passes: a countdown that the loops keep.
struct CountdownPass {
    int countdown = 256;
    void operator()() {
        if (--countdown > 0) [[likely]]
            return;
        countdown = 256;
        benchmark::ClobberMemory();
    }
    std::uint32_t QuietCalls() const { return static_cast<std::uint32_t>(countdown - 1); }
    void CountQuietCalls(std::uint32_t calls) { countdown -= static_cast<int>(calls); }
};

template <bool Tested>
[[gnu::noinline]] Real SumBlocks(const FunctionModel& m, const std::vector<kurvilo::ValuePair>& block,
                                 int repeats, const bool& cancel, CountdownPass& countdown) {
    const kurvilo::GridNode node{Real{4} / (64 * BlockNodes), m.IntervalStart};
    const ExtendedCoefficients eval = CoefficientsOf<Real, 6>(m);
    PassCounter pass(countdown);
    Real s = 0;
    bool cancelled = false;
    for (int r = 0; r < repeats; ++r)
        s = SumValues<1, Tested>(m, eval, s, block.data(), BlockNodes, node, std::int64_t{r} * BlockNodes, 1,
                                 cancel, pass, &cancelled);
    return s;
}

template <bool Tested>
void BM_SummationChain(benchmark::State& state) {
    const FunctionModel m = DefaultFunction();
    const std::vector<kurvilo::ValuePair> block = FilledBlock();
    constexpr int Repeats = 2048;  // 8.4 million nodes
    bool cancel = false;
    CountdownPass pass;
    std::chrono::nanoseconds t{};
    for (auto _ : state) t += Timed([&] { return SumBlocks<Tested>(m, block, Repeats, cancel, pass); });
    state.counters["ns/node"] =
        static_cast<double>(t.count()) / (static_cast<double>(state.iterations()) * Repeats * BlockNodes);
}

// Coefficient: double or Real; N = 5 without the x^5 term (the default
// function has none).
template <class Coefficient, std::size_t N>
void BM_FillBlock(benchmark::State& state) {
    const FunctionModel m = state.range(0) == 0 ? DefaultFunction() : NoDoublesFunction();
    state.SetLabel(FunctionName(state.range(0)));
    using Eval = kurvilo::detail::Coefficients<Coefficient, N>;
    const Eval eval = CoefficientsOf<Coefficient, N>(m);
    const kurvilo::GridNode node{Real{4} / (1 << 20), m.IntervalStart};
    using Values = LoopValues<1, kurvilo::GridNode, Eval>;
    const Values values{node, eval, 0, 1, std::uint64_t{1} << 20, BlockNodes};
    std::vector<kurvilo::ValuePair> block(BlockNodes);
    std::chrono::nanoseconds t{};
    std::uint64_t blocks = 0;
    for (auto _ : state) {
        t += Timed([&] {
            for (std::uint64_t b = 0; b < 256; ++b) Values::Fill(&values, b, 0, BlockNodes, block.data());
            return block[BlockNodes - 1].Hi;
        });
        blocks += 256;
    }
    state.counters["ns/node"] = static_cast<double>(t.count()) / (static_cast<double>(blocks) * BlockNodes);
}

}  // namespace

BENCHMARK(BM_Rule)
    ->ArgName("rule")
    ->DenseRange(0, kurvilo::IntegrationRuleCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_SummationChain<false>)
    ->Name("BM_SummationChain/untested")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_SummationChain<true>)
    ->Name("BM_SummationChain/tested")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_FillBlock<double, 6>)
    ->Name("BM_FillBlock/doubles")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_FillBlock<double, 5>)
    ->Name("BM_FillBlock/doubles, no x^5")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_FillBlock<Real, 6>)
    ->Name("BM_FillBlock/extended")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_FillBlock<Real, 5>)
    ->Name("BM_FillBlock/extended, no x^5")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
