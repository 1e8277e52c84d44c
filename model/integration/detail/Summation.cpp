// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/Summation.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "integration/detail/SummationLoops.h"

namespace kurvilo {

namespace detail {

bool HasDoubleCoefficients(const FunctionModel& f) {
    return std::all_of(f.Coefficients.begin(), f.Coefficients.end(),
                       [](Real c) { return static_cast<Real>(static_cast<double>(c)) == c; });
}

void NodeFailure(const FunctionModel& f, Real x) {
    // A node is finite unless forming it overflowed (Romberg's i*(b - a)).
    if (!IsFinite(x)) Raise(ErrorKind::Overflow);
    f.FunctionValue(x);
    Raise(ErrorKind::Overflow);
}

namespace {

// The loop with the node test only where it is needed, double
// coefficients where they are, and without x^5 where that gives the same
// values (Coefficients).
template <int Weight, class Node>
Real SumWith(const FunctionModel& f, std::uint64_t terms, Real s, const Loop& loop, Node node,
             const RunControl& run) {
    PassCounter pass(run.Pass);
    const bool tested = !CannotOverflow(f, terms);
    const bool doubles = HasDoubleCoefficients(f);
    const auto sum = [&](auto tested, const auto& eval) {
        return SumSpread<Weight, decltype(tested)::value>(f, eval, s, loop.First, loop.Count, loop.Step, node,
                                                          run.CancelRequested, pass, run.Plan);
    };
    constexpr std::true_type Tested;
    constexpr std::false_type Untested;
    if (!tested && f.Coefficients[5] == 0) {
        if (doubles) return sum(Untested, CoefficientsOf<double, 5>(f));
        return sum(Untested, CoefficientsOf<Real, 5>(f));
    }
    if (doubles)
        return tested ? sum(Tested, CoefficientsOf<double, 6>(f))
                      : sum(Untested, CoefficientsOf<double, 6>(f));
    return tested ? sum(Tested, CoefficientsOf<Real, 6>(f)) : sum(Untested, CoefficientsOf<Real, 6>(f));
}

template <int Weight>
Real SumWeighted(const FunctionModel& f, std::uint64_t terms, Real s, const Loop& loop,
                 const RunControl& run) {
    return std::visit([&](const auto& node) { return SumWith<Weight>(f, terms, s, loop, node, run); },
                      loop.Node);
}

}  // namespace
}  // namespace detail

Real SumNodes(const FunctionModel& f, std::uint64_t terms, Real s, const Loop& loop, const RunControl& run) {
    switch (loop.Weight) {
    case 1: return detail::SumWeighted<1>(f, terms, s, loop, run);
    case 2: return detail::SumWeighted<2>(f, terms, s, loop, run);
    case 3: return detail::SumWeighted<3>(f, terms, s, loop, run);
    default: Raise(ErrorKind::RangeError);
    }
}

// A node lies within [a, b] up to rounding, so |x| < p = max(4 max(|a|,
// |b|), 1) leaves room to spare; every power that f forms is below p^5,
// every value of f below B = sum |c_k| p^k, every sum below 3 B terms, and
// Romberg's i (b - a) below p terms.
bool CannotOverflow(const FunctionModel& f, std::uint64_t terms) {
    const Real reach = 4 * std::max(Abs(f.IntervalStart), Abs(f.IntervalEnd));
    const Real p = std::max(reach, Real{1});
    const Real bound = f.MagnitudeBound(p);
    const Real power = p * p * p * p * p * p;
    // Twice the bounds, for the rounding on the way.
    const Real sums = bound * 6 * static_cast<Real>(terms + 2);
    const Real products = p * 2 * static_cast<Real>(terms + 2);
    return IsFinite(power) && IsFinite(sums) && IsFinite(products);
}

}  // namespace kurvilo
