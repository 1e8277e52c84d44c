// SPDX-License-Identifier: GPL-3.0-or-later
// The software real, natively (the soft build), as the browser edition
// computes with it:
//   BM_SoftRule        each rule at 10^7 nodes (Romberg at 24 levels) on
//                      one thread: "ns/node" (processor time per
//                      evaluation of f);
//   BM_SoftArithmetic  one operation on normal operands: "ns/op".
// The browser's own figures come from bench/web/rule-speed.mjs.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "IntegrationBench.h"

namespace {

using namespace integration_bench;

void BM_SoftRule(benchmark::State& state) {
    const IntegrationRule rule = RuleArg(state);
    state.SetLabel(RuleName(rule));
    const std::uint32_t n = rule == Romberg ? 24 : 9'999'999;
    const FunctionModel m = DefaultFunction();
    const EvaluationPlan plan = kurvilo::OneThreadPlan();
    const bool cancel = false;
    std::chrono::nanoseconds t{};
    for (auto _ : state) t += Timed([&] { return Checked(rule, m, n, cancel, kurvilo::NoPass{}, plan); });
    state.counters["ns/node"] =
        static_cast<double>(t.count()) / (static_cast<double>(state.iterations()) * Evaluations(rule, n));
}

// 0: +, 1: *, 2: /.
void BM_SoftArithmetic(benchmark::State& state) {
    const int op = static_cast<int>(state.range(0));
    state.SetLabel(op == 0 ? "+" : op == 1 ? "*" : "/");
    std::mt19937_64 g(1);
    std::uniform_real_distribution<double> value(-4, 4);
    std::vector<Real> x(4096);
    for (Real& v : x) v = Real(value(g)) / 3;
    std::chrono::nanoseconds t{};
    for (auto _ : state) {
        t += Timed([&] {
            Real s = 1;
            for (const Real v : x) s = op == 0 ? s + v : op == 1 ? (s * v) * Real(0.5) : s / v;
            return s;
        });
    }
    state.counters["ns/op"] = static_cast<double>(t.count()) /
                              (static_cast<double>(state.iterations()) * static_cast<double>(x.size()));
}

}  // namespace

BENCHMARK(BM_SoftRule)
    ->ArgName("rule")
    ->DenseRange(0, kurvilo::IntegrationRuleCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_SoftArithmetic)->ArgName("op")->DenseRange(0, 2);
