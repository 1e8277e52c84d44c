// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the integration benchmarks: the default function and one whose
// coefficients are no doubles, the bare loops the rules are measured
// against (the rules' node and evaluation formulas, one thread, without
// tests, cancel flag or pass), and the rules by number.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "FunctionModel.h"
#include "integration/Integration.h"
#include "Timing.h"

namespace integration_bench {

using namespace bench_timing;
using kurvilo::EvaluationPlan;
using kurvilo::FunctionModel;
using kurvilo::Real;

using kurvilo::IntegrationRule;
using enum kurvilo::IntegrationRule;

inline const char* RuleName(IntegrationRule rule) { return kurvilo::InfoOf(rule).Name; }

// The rule of a benchmark's argument (the selector's item).
inline IntegrationRule RuleArg(const benchmark::State& state) {
    return static_cast<IntegrationRule>(state.range(0));
}

// 4x^4+4x^3+4x^2+4x-12 on [-2, 2].
inline FunctionModel DefaultFunction() {
    FunctionModel m;
    m.Coefficients = {-12, 4, 4, 4, 4, 0};
    m.BuildDerivative();
    m.IntervalStart = -2;
    m.IntervalEnd = 2;
    return m;
}

// 4.1x^4+4.1x^3+4.1x^2+4.1x-12 on [-2, 2]: the 4.1 are no doubles.
inline FunctionModel NoDoublesFunction() {
    FunctionModel m = DefaultFunction();
    m.Coefficients = {-12, 4.1L, 4.1L, 4.1L, 4.1L, 0};
    m.BuildDerivative();
    return m;
}

// The function of a benchmark argument: 0 the default, 1 no doubles.
inline FunctionModel FunctionArg(std::int64_t which) {
    return which == 0 ? DefaultFunction() : NoDoublesFunction();
}
inline const char* FunctionName(std::int64_t which) {
    return which == 0 ? "default f" : "no double coefficients";
}

// Evaluations of f in one run: n is the count, or the levels for Romberg.
inline double Evaluations(IntegrationRule rule, std::uint32_t n) {
    return static_cast<double>(kurvilo::EvaluationsOf(rule, n));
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
        // R[1][1], then in pass k the trapezoid sum with 2^k subintervals
        // and the diagonal of extrapolations, up to R[1][m].
        const Real w = m.IntervalEnd - m.IntervalStart;
        std::array<std::array<Real, 34>, 34> r{};
        r[1][1] = (Fu(m, m.IntervalStart) + Fu(m, m.IntervalEnd)) * w / 2;
        const std::uint32_t last = n < 2 ? 2 : n;
        for (std::uint32_t k = 1; k < last; ++k) {
            const std::uint32_t count = std::uint32_t{1} << k;
            const Real realCount = count;
            Real sum = 0;
            for (std::uint32_t i = 1; i < count; ++i) sum = sum + Fu(m, i * w / realCount + m.IntervalStart);
            const Real ends = Fu(m, m.IntervalStart) + Fu(m, m.IntervalEnd);
            r[k + 1][1] = (ends + 2 * sum) * (w / static_cast<Real>(2 * count));
            for (std::uint32_t j = 2; j <= k + 1; ++j) {
                const std::uint32_t i = k + 2 - j;
                const Real power = kurvilo::Ldexp(Real{1}, 2 * static_cast<int>(j - 1));
                r[i][j] = (power * r[i + 1][j - 1] - r[i][j - 1]) / (power - 1);
            }
        }
        return r[1][last];
    }
    }
    return 0;
}

// The rule itself through the window's entry, with the given pass and plan.
inline Real Checked(IntegrationRule rule, const FunctionModel& m, std::uint32_t n, const bool& cancel,
                    kurvilo::PassRef pass, const EvaluationPlan& plan) {
    using namespace kurvilo;
    static RombergTableType table;
    std::uint32_t rombergLevel = 0;
    return Integrate(rule, m, n, table, rombergLevel, cancel, pass, plan).value_or(0);
}

// 1 when the two results agree to the last bit: the bare loop did the
// rule's work.
inline double Same(Real x, Real y) { return x == y ? 1 : 0; }

}  // namespace integration_bench
