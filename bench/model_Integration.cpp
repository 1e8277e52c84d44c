// Each integration rule (checked arithmetic, cancel test and a no-op pass
// after every node) against a bare loop of the same node and evaluation
// formulas without any test. Goal: throughput of the rule >= 0.85 of the
// bare loop, reported as the counter "rule/bare" (bare time / rule time).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>

#include "FunctionModel.h"
#include "Integration.h"

namespace {

using namespace kurvilo;

constexpr std::uint32_t Nodes = 10'000'000;   // divisible by 3
constexpr std::uint32_t RombergLevels = 24;   // 2^24 + 23 evaluations

FunctionModel DefaultFunction() {
    FunctionModel m;
    m.Coefficients = {-12, 4, 4, 4, 4, 0};
    m.BuildDerivative();
    m.IntervalStart = -2;
    m.IntervalEnd = 2;
    return m;
}

Real Fu(const FunctionModel& m, Real x) { return m.FunctionValueUnchecked(x); }
Real GridNode(const FunctionModel& m, std::uint32_t i, Real h) { return static_cast<Real>(i) * h + m.IntervalStart; }
Real Midpoint(const FunctionModel& m, std::uint32_t j, Real h) {
    return (static_cast<Real>(static_cast<std::int32_t>(2 * j) - 1) / 2) * h + m.IntervalStart;
}

enum RuleId { Upper, Lower, Chord, Tangent, Simpson, ThreeEighths, Romberg };

// The bare loops: the rules' node and evaluation formulas, nothing else.
Real Bare(RuleId rule, const FunctionModel& m, std::uint32_t n) {
    const Real h = (m.IntervalEnd - m.IntervalStart) / n;
    Real s = 0;
    switch (rule) {
    case Upper:
        for (std::uint32_t i = 1; i < n; ++i) s = s + Fu(m, GridNode(m, i, h));
        return (s + Fu(m, m.IntervalEnd)) * h;
    case Lower:
        for (std::uint32_t i = 0; i < n; ++i) s = s + Fu(m, GridNode(m, i, h));
        return s * h;
    case Chord:
        for (std::uint32_t i = 1; i < n; ++i) s = s + Fu(m, GridNode(m, i, h));
        return (Fu(m, m.IntervalEnd) + Fu(m, m.IntervalStart)) * (h / 2) + s * h;
    case Tangent:
        for (std::uint32_t j = 1; j <= n; ++j) s = s + Fu(m, Midpoint(m, j, h));
        return s * h;
    case Simpson:
        s = Fu(m, m.IntervalEnd) * 0.5L + Fu(m, m.IntervalStart) * 0.5L;
        for (std::uint32_t i = 1; i < n; ++i) s = s + Fu(m, GridNode(m, i, h));
        for (std::uint32_t j = 1; j <= n; ++j) s = s + 2 * Fu(m, Midpoint(m, j, h));
        return (h / 3) * s;
    case ThreeEighths:
        s = Fu(m, m.IntervalEnd) + Fu(m, m.IntervalStart);
        for (std::uint32_t i = 1; i <= n - 2; i += 3) s = s + 3 * Fu(m, GridNode(m, i, h));
        for (std::uint32_t i = 2; i <= n - 1; i += 3) s = s + 3 * Fu(m, GridNode(m, i, h));
        for (std::uint32_t i = 3; i + 3 <= n; i += 3) s = s + 2 * Fu(m, GridNode(m, i, h));
        return (s * 0.375L) * h;
    case Romberg: {
        // The trapezoid sums of every level; the extrapolations cost nothing.
        const Real w = m.IntervalEnd - m.IntervalStart;
        Real top = (Fu(m, m.IntervalStart) + Fu(m, m.IntervalEnd)) * w / 2;
        for (std::uint32_t k = 1; k < n; ++k) {
            const std::uint32_t count = std::uint32_t{1} << k;
            const Real realCount = count;
            Real sum = 0;
            for (std::uint32_t i = 1; i < count; ++i) sum = sum + Fu(m, i * w / realCount + m.IntervalStart);
            top = top + ((Fu(m, m.IntervalStart) + Fu(m, m.IntervalEnd)) + 2 * sum) * (w / (2 * count));
        }
        return top;
    }
    }
    return 0;
}

Real Checked(RuleId rule, const FunctionModel& m, std::uint32_t n, const bool& cancel) {
    const auto pass = [] {};
    static RombergTableType table;
    std::uint32_t counter = 0;
    switch (rule) {
    case Upper: return RectangleUpper(m, n, cancel, pass);
    case Lower: return RectangleLower(m, n, cancel, pass);
    case Chord: return TrapezoidChord(m, n, cancel, pass);
    case Tangent: return TrapezoidTangent(m, n, cancel, pass);
    case Simpson: return SimpsonRule(m, n, cancel, pass);
    case ThreeEighths: return ThreeEighthsRule(m, n, cancel, pass);
    case Romberg: return RombergRule(m, n, table, counter, cancel, pass);
    }
    return 0;
}

// The thread's processor time: other load on the machine does not count.
struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ThreadClock>;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec));
    }
};

// Both loops in turn within each iteration, so that load from elsewhere on
// the machine falls on both alike.
void BM_Rule(benchmark::State& state) {
    using Clock = ThreadClock;
    const auto rule = static_cast<RuleId>(state.range(0));
    const std::uint32_t n = rule == Romberg ? RombergLevels : Nodes;
    const FunctionModel m = DefaultFunction();
    bool cancel = false;
    benchmark::DoNotOptimize(cancel);
    Clock::duration bare{}, checked{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(Bare(rule, m, n));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(Checked(rule, m, n, cancel));
        const auto t2 = Clock::now();
        bare += t1 - t0;
        checked += t2 - t1;
    }
    const double evaluations = rule == Simpson ? 2.0 * n + 1 : rule == Romberg ? (1 << n) + n - 1 : n + 1;
    state.counters["rule/bare"] = static_cast<double>(bare.count()) / static_cast<double>(checked.count());
    state.counters["ns/node"] = std::chrono::duration<double, std::nano>(checked).count() /
                                (static_cast<double>(state.iterations()) * evaluations);
}

}  // namespace

BENCHMARK(BM_Rule)
    ->ArgName("rule")
    ->DenseRange(Upper, Romberg)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
