// SPDX-License-Identifier: GPL-3.0-or-later
// The chord trapezoid rule spread over 0 … 14 workers, against the
// one-thread bare loop in the same run, without a window:
//   "rule/bare"  wall time of the bare loop / wall time of the rule,
//   "ns/node"    the rule's wall time per node,
//   "sys/user"   the process's system time over its user time during the
//                rule (goal < 0.1: idle workers sleep),
//   "same"       1 when both give the same bits.
// BM_WorkerSweep/plan:-1 is the plan the windows use on this machine: its
// label says how many workers that is. bench/worker-sweep.sh runs it under
// taskset for 1, 2, 4 and 8 cores and with every core loaded.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "IntegrationBench.h"
#include "integration/detail/ParallelEvaluation.h"

namespace {

using namespace integration_bench;

constexpr std::uint32_t Nodes = 10'000'000;

std::chrono::microseconds ProcessTime(bool system) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const timeval t = system ? usage.ru_stime : usage.ru_utime;
    return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
}

// Argument: -1 the machine's plan, k >= 0 exactly k workers.
void BM_WorkerSweep(benchmark::State& state) {
    EvaluationPlan plan = kurvilo::DefaultPlan();
    if (state.range(0) >= 0) plan.Workers = static_cast<unsigned>(state.range(0));
    state.SetLabel(std::to_string(plan.Workers) + " workers");
    const FunctionModel m = DefaultFunction();
    bool cancel = false;
    std::chrono::nanoseconds bare{}, rule{};
    std::chrono::microseconds user{}, system{};
    Real bareValue = 0, ruleValue = 0;
    for (auto _ : state) {
        bare += Timed<WallClock>([&] { return bareValue = Bare(TrapezoidChord, m, Nodes); });
        const auto user0 = ProcessTime(false), system0 = ProcessTime(true);
        rule += Timed<WallClock>(
            [&] { return ruleValue = Checked(TrapezoidChord, m, Nodes, cancel, kurvilo::NoPass{}, plan); });
        user += ProcessTime(false) - user0;
        system += ProcessTime(true) - system0;
    }
    state.counters["rule/bare"] = static_cast<double>(bare.count()) / static_cast<double>(rule.count());
    state.counters["ns/node"] =
        static_cast<double>(rule.count()) / (static_cast<double>(state.iterations()) * Nodes);
    state.counters["sys/user"] =
        static_cast<double>(system.count()) / static_cast<double>(std::max<std::int64_t>(user.count(), 1));
    state.counters["same"] = Same(bareValue, ruleValue);
}

}  // namespace

BENCHMARK(BM_WorkerSweep)
    ->ArgName("plan")
    ->DenseRange(-1, 14)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
