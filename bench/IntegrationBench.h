#pragma once
// Shared by the integration benchmarks: the default function, the bare
// loops the rules are measured against (the rules' node and evaluation
// formulas without tests, cancel flag or pass), the rules by number, and a
// clock of the thread's processor time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>

#include "FunctionModel.h"
#include "Integration.h"

namespace integration_bench {

using kurvilo::FunctionModel;
using kurvilo::Real;

using kurvilo::IntegrationRule;
using enum kurvilo::IntegrationRule;

inline const char* RuleName(IntegrationRule rule) {
    static const char* const names[] = {"RectangleUpper", "RectangleLower",   "TrapezoidChord", "TrapezoidTangent",
                                        "SimpsonRule",    "ThreeEighthsRule", "RombergRule"};
    return names[static_cast<int>(rule)];
}

// The rule of a benchmark's argument (the selector's item).
inline IntegrationRule RuleArg(const benchmark::State& state) { return static_cast<IntegrationRule>(state.range(0)); }

// 4x^4+4x^3+4x^2+4x-12 on [-2, 2].
inline FunctionModel DefaultFunction() {
    FunctionModel m;
    m.Coefficients = {-12, 4, 4, 4, 4, 0};
    m.BuildDerivative();
    m.IntervalStart = -2;
    m.IntervalEnd = 2;
    return m;
}

// Evaluations of f in one run: n is the count, or the levels for Romberg.
inline double Evaluations(IntegrationRule rule, std::uint32_t n) {
    switch (rule) {
    case Simpson: return 2.0 * n + 1;
    case Romberg: return static_cast<double>(std::uint64_t{1} << n) + n - 1;
    case RectangleUpper:
    case RectangleLower:
    case TrapezoidTangent: return n;
    default: return n + 1.0;
    }
}

inline Real Fu(const FunctionModel& m, Real x) { return m.FunctionValueUnchecked(x); }
inline Real GridNode(const FunctionModel& m, std::uint32_t i, Real h) {
    return static_cast<Real>(i) * h + m.IntervalStart;
}
inline Real Midpoint(const FunctionModel& m, std::uint32_t j, Real h) {
    return (static_cast<Real>(static_cast<std::int32_t>(2 * j) - 1) / 2) * h + m.IntervalStart;
}

inline Real Bare(IntegrationRule rule, const FunctionModel& m, std::uint32_t n) {
    const Real h = (m.IntervalEnd - m.IntervalStart) / n;
    Real s = 0;
    switch (rule) {
    case RectangleUpper:
        for (std::uint32_t i = 1; i < n; ++i) s = s + Fu(m, GridNode(m, i, h));
        return (s + Fu(m, m.IntervalEnd)) * h;
    case RectangleLower:
        for (std::uint32_t i = 0; i < n; ++i) s = s + Fu(m, GridNode(m, i, h));
        return s * h;
    case TrapezoidChord:
        for (std::uint32_t i = 1; i < n; ++i) s = s + Fu(m, GridNode(m, i, h));
        return (Fu(m, m.IntervalEnd) + Fu(m, m.IntervalStart)) * (h / 2) + s * h;
    case TrapezoidTangent:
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

// The rule itself through the window's entry, with the given pass.
template <class Pass>
Real Checked(IntegrationRule rule, const FunctionModel& m, std::uint32_t n, const bool& cancel, Pass&& pass) {
    using namespace kurvilo;
    static RombergTableType table;
    std::uint32_t counter = n;
    return Integrate(rule, m, n, table, counter, cancel, pass).value_or(0);
}

// The thread's processor time: other load on the machine does not count.
struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadClock>;
    static constexpr bool is_steady = true;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec));
    }
};

// The processor time of one call of run, whose result is kept; the fences
// keep the work between the two clock readings.
template <class Run>
ThreadClock::duration Timed(Run&& run) {
    const auto start = ThreadClock::now();
    benchmark::ClobberMemory();
    benchmark::DoNotOptimize(run());
    benchmark::ClobberMemory();
    return ThreadClock::now() - start;
}

}  // namespace integration_bench
