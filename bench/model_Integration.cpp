// Each integration rule (checked arithmetic, cancel test and a no-op pass
// after every node) against a bare loop of the same node and evaluation
// formulas without any test. Goal: throughput of the rule >= 0.85 of the
// bare loop, reported as the counter "rule/bare" (bare time / rule time,
// processor time of the thread).

#include <benchmark/benchmark.h>

#include <cstdint>

#include "IntegrationBench.h"

namespace {

using namespace integration_bench;

constexpr std::uint32_t Nodes = 10'000'000;  // divisible by 3
constexpr std::uint32_t RombergLevels = 24;  // 2^24 + 23 evaluations

// Both loops in turn within each iteration, so that load from elsewhere on
// the machine falls on both alike.
void BM_Rule(benchmark::State& state) {
    const IntegrationRule rule = RuleArg(state);
    state.SetLabel(RuleName(rule));
    const std::uint32_t n = rule == Romberg ? RombergLevels : Nodes;
    const FunctionModel m = DefaultFunction();
    bool cancel = false;
    ThreadClock::duration bare{}, checked{};
    for (auto _ : state) {
        bare += Timed([&] { return Bare(rule, m, n); });
        checked += Timed([&] { return Checked(rule, m, n, cancel, [] {}); });
    }
    state.counters["rule/bare"] = static_cast<double>(bare.count()) / static_cast<double>(checked.count());
    state.counters["ns/node"] = static_cast<double>(checked.count()) /
                                (static_cast<double>(state.iterations()) * Evaluations(rule, n));
}

}  // namespace

BENCHMARK(BM_Rule)->ArgName("rule")->DenseRange(0, kurvilo::IntegrationRuleCount - 1)->Unit(benchmark::kMillisecond)->Iterations(10);
