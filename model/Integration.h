// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six closed composite rules and Romberg integration.
//
// Every rule takes the function (interval and coefficients) by reference;
// the caller passes a copy that nothing changes while the rule runs, even
// commands run inside its passes. A rule takes the count n, reads the
// cancel flag after every node and calls `pass` (the message pass) after
// every node unless it was set.
// A cancel ends the current loop; the rule then completes its formula with
// the terms that follow the loop, as written below.
//
// The plan spreads the evaluations of long loops over worker threads
// (ParallelEvaluation.h); the sum, the cancel test and the pass stay on the
// calling thread in the same order, so every plan gives the same bits:
// results, partial sums, passes and errors.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "Extended.h"
#include "FunctionModel.h"
#include "IntegrationRules.h"
#include "ParallelEvaluation.h"
#include "RombergTable.h"

namespace kurvilo {

// Shown (UTF-8) when Integrate refuses a three-eighths run.
constexpr const char* ThreeEighthsRefusal =
    "Die Anzahl der Teilintervalle muss beim Drei-Achtel-Verfahren ein Vielfaches von drei sein.";

// Implementations follow below (templates on the pass).

template <class Pass>
Real RectangleUpper(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, Pass&& pass,
                    const EvaluationPlan& plan = DefaultPlan());
template <class Pass>
Real RectangleLower(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, Pass&& pass,
                    const EvaluationPlan& plan = DefaultPlan());
template <class Pass>
Real TrapezoidChord(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, Pass&& pass,
                    const EvaluationPlan& plan = DefaultPlan());
template <class Pass>
Real TrapezoidTangent(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, Pass&& pass,
                      const EvaluationPlan& plan = DefaultPlan());
template <class Pass>
Real SimpsonRule(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, Pass&& pass,
                 const EvaluationPlan& plan = DefaultPlan());
template <class Pass>
Real ThreeEighthsRule(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, Pass&& pass,
                      const EvaluationPlan& plan = DefaultPlan());

// levels: the value of the count field taken as unsigned 32-bit.
// subintervalCount is the level counter k while the run goes on and keeps
// its final value. The table is cleared at the start of every run.
template <class Pass>
Real RombergRule(const FunctionModel& f, std::uint32_t levels, RombergTableType& table,
                 std::uint32_t& subintervalCount, const bool& cancelRequested, Pass&& pass,
                 const EvaluationPlan& plan = DefaultPlan());
// The chord-trapezoid sum with 2^k subintervals (k taken as signed 32-bit).
template <class Pass>
Real RombergTrapezoid(const FunctionModel& f, std::uint32_t k, const bool& cancelRequested, Pass&& pass,
                      const EvaluationPlan& plan = DefaultPlan());
// The value of cell R[i][j] from column j - 1 (not stored).
Real RombergExtrapolate(const RombergTableType& table, std::uint32_t i, std::uint32_t j);

// Runs one rule with the count n (Romberg: the levels). Romberg clears and
// fills the table and keeps its level counter in subintervalCount; the
// other rules touch neither. No value when the rule refuses n: the
// three-eighths rule needs a multiple of 3 (ThreeEighthsRefusal says so).
template <class Pass>
std::optional<Real> Integrate(IntegrationRule rule, const FunctionModel& f, std::uint32_t n,
                              RombergTableType& table, std::uint32_t& subintervalCount,
                              const bool& cancelRequested, Pass&& pass,
                              const EvaluationPlan& plan = DefaultPlan());

namespace detail {

// True when on [a, b] no node, no value of f, no term of weight up to 3 and
// no partial sum of `terms` terms can overflow: the loops then need no
// test. A node lies within [a, b] up to rounding, so |x| < p = max(4 max(|a|,
// |b|), 1) leaves room to spare; every power that f forms is below p^5,
// every value of f below B = sum |c_k| p^k, every sum below 3 B terms, and
// Romberg's i (b - a) below p terms. Valid only while f stays as it is,
// which holds because the caller's copy does not change during the run.
bool CannotOverflow(const FunctionModel& f, std::uint64_t terms);

// A node that made the running sum non-finite: names the first failure,
// which is the node itself (overflow), the evaluation of f, or else the
// weighting or the addition (both overflows).
[[noreturn]] void NodeFailure(const FunctionModel& f, Real x);

// The coefficients as read from memory at every node, so that the loops
// take them from there (a double even as the operand of the
// multiplication) rather than keep them in x87 registers: there are too
// few, and the compiler spills them as 80-bit values, which are slow.
template <class T>
inline const T& ReadEachTime(const T& value) {
    const T* p = &value;
    asm("" : "+r"(p));
    return *p;
}

// f's operations with the coefficients c[0..N-1] (PolynomialValue), on a
// copy of them, so that worker threads need nothing of the caller's. With
// double coefficients, which must be exactly the model's: the x87 widens a
// 64-bit operand exactly before it multiplies or adds, so every result is
// the same, and it reads that operand faster than an 80-bit one. With
// N = 5 where c5 = 0 and no power can overflow: x^5 * 0 is then 0, and
// adding it to the first partial sum 0 changes nothing, so the values are
// those of all six terms.
template <class Coefficient, std::size_t N>
struct Coefficients {
    std::array<Coefficient, N> c;
    Real operator()(Real x) const { return PolynomialValue<BareArithmetic>(ReadEachTime(c), x); }
};
using ExtendedCoefficients = Coefficients<Real, 6>;
using DoubleCoefficients = Coefficients<double, 6>;

template <class Coefficient, std::size_t N>
Coefficients<Coefficient, N> CoefficientsOf(const FunctionModel& f) {
    Coefficients<Coefficient, N> e{};
    for (std::size_t k = 0; k < N; ++k) e.c[k] = static_cast<Coefficient>(f.Coefficients[k]);
    return e;
}

// True when every coefficient is exactly a double (0, integers, halves...).
bool HasDoubleCoefficients(const FunctionModel& f);

// s + weight * f(x). Every failure on the way leaves the sum non-finite, so
// one test of the sum finds them all (Tested); the slow path tells them
// apart. Without the test where nothing can overflow.
template <int Weight, bool Tested, class Eval>
inline Real AddNode(const FunctionModel& f, const Eval& eval, Real s, Real x) {
    const Real v = eval(x);
    const Real r = Weight == 1 ? s + v : s + Weight * v;
    if constexpr (Tested) {
        if (!(std::fabs(r) <= std::numeric_limits<Real>::max())) [[unlikely]]
            NodeFailure(f, x);
    }
    return r;
}

// After a node's term: a set cancel flag ends the loop at once, otherwise
// messages go through and the loop goes on.
template <class Pass>
inline bool EndsLoop(const bool& cancelRequested, Pass& pass) {
    if (cancelRequested) return true;
    pass();
    return false;
}

// One loop of a rule: for i = first, first + step, ... while i <= last,
// s := s + weight * f(node(i)), then the cancel test and the pass. Out of
// line, so that the few values of the loop keep the x87 registers. A set
// cancel flag that ends the loop also sets `cancelled`, if given.
template <int Weight, bool Tested, class Node, class Eval, class Pass>
[[gnu::noinline]] Real SumLoop(const FunctionModel& f, const Eval& eval, Real s, std::int64_t first,
                               std::int64_t last, std::int64_t step, Node node, const bool& cancelRequested,
                               Pass& pass, bool* cancelled = nullptr) {
    for (std::int64_t i = first; i <= last;) {
        s = AddNode<Weight, Tested>(f, eval, s, node(static_cast<std::uint32_t>(i)));
        i += step;
        if (EndsLoop(cancelRequested, pass)) {
            if (cancelled) *cancelled = true;
            break;
        }
    }
    return s;
}

// The weighted values w * f(node(i)) of a loop, block by block, for any
// thread. A node that would raise (Fits) and a value that no pair holds
// travel as marks.
template <int Weight, class Node, class Eval>
struct LoopValues {
    Node node;
    Eval eval;
    std::int64_t first;
    std::int64_t step;
    std::uint64_t count;
    std::uint64_t blockNodes;

    static void Fill(const void* context, std::uint64_t block, ValuePair* out) noexcept {
        const LoopValues& l = *static_cast<const LoopValues*>(context);
        const std::uint64_t begin = block * l.blockNodes;
        const std::uint64_t end = std::min(begin + l.blockNodes, l.count);
        std::int64_t i = l.first + static_cast<std::int64_t>(begin) * l.step;
        for (std::uint64_t k = begin; k < end; ++k, i += l.step) {
            const auto index = static_cast<std::uint32_t>(i);
            if (!l.node.Fits(index)) [[unlikely]] {
                out[k - begin] = Unpaired();
                continue;
            }
            const Real v = l.eval(l.node(index));
            out[k - begin] = Pack(Weight == 1 ? v : Weight * v);
        }
    }
};

// A mark: the node's term as SumLoop forms it, with its error if it fails.
template <int Weight, bool Tested, class Node, class Eval>
[[gnu::noinline, gnu::cold]] Real AddUnpaired(const FunctionModel& f, const Eval& eval, Real s,
                                              const Node& node, std::int64_t i) {
    return AddNode<Weight, Tested>(f, eval, s, node(static_cast<std::uint32_t>(i)));
}

// s + the value of node i as it came from the ring: the same sum and test
// as AddNode, since the pair holds w * f(x) exactly.
template <int Weight, bool Tested, class Node, class Eval>
inline Real AddValue(const FunctionModel& f, const Eval& eval, Real s, const ValuePair& value,
                     const Node& node, std::int64_t i) {
    if (!IsPaired(value)) [[unlikely]]
        return AddUnpaired<Weight, Tested>(f, eval, s, node, i);
    const Real r = s + Unpack(value);
    if constexpr (Tested) {
        if (!(std::fabs(r) <= std::numeric_limits<Real>::max())) [[unlikely]]
            NodeFailure(f, node(static_cast<std::uint32_t>(i)));
    }
    return r;
}

// SumLoop over a block of values that a worker computed: adds them to s
// node by node from node `first` on, with the same tests. Out of line, so
// that s stays in an x87 register rather than in memory across the calls
// around it.
template <int Weight, bool Tested, class Node, class Eval, class Pass>
[[gnu::noinline]] Real SumValues(const FunctionModel& f, const Eval& eval, Real s, const ValuePair* values,
                                 std::uint64_t nodes, Node node, std::int64_t first, std::int64_t step,
                                 const bool& cancelRequested, Pass& pass, bool* cancelled) {
    std::int64_t i = first;
    for (std::uint64_t k = 0; k < nodes; ++k) {
        s = AddValue<Weight, Tested>(f, eval, s, values[k], node, i);
        i += step;
        if (EndsLoop(cancelRequested, pass)) {
            *cancelled = true;
            break;
        }
    }
    return s;
}

// SumLoop over `count` nodes, block by block: a worker's block is summed
// from its values, the calling thread's own block with SumLoop itself. The
// sum, the cancel test and the pass stay on this thread, node by node, so
// results, partial sums, passes and errors are those of SumLoop.
template <int Weight, bool Tested, class Node, class Eval, class Pass>
[[gnu::noinline]] Real ParallelSumLoop(const FunctionModel& f, const Eval& eval, Real s, std::int64_t first,
                                       std::uint64_t count, std::int64_t step, Node node,
                                       const bool& cancelRequested, Pass& pass, const EvaluationPlan& plan) {
    using Values = LoopValues<Weight, Node, Eval>;
    const std::uint64_t blockNodes = std::max<std::uint32_t>(plan.BlockNodes, 1);
    const Values values{node, eval, first, step, count, blockNodes};
    const std::uint64_t blocks = (count + blockNodes - 1) / blockNodes;
    BlockRing ring(plan, blocks, &Values::Fill, &values);
    std::int64_t i = first;
    for (std::uint64_t b = 0; b < blocks; ++b) {
        const std::uint64_t nodes = std::min(blockNodes, count - b * blockNodes);
        const std::int64_t last = i + static_cast<std::int64_t>(nodes - 1) * step;
        bool cancelled = false;
        if (const ValuePair* computed = ring.Acquire(b))
            s = SumValues<Weight, Tested>(f, eval, s, computed, nodes, node, i, step, cancelRequested, pass,
                                          &cancelled);
        else
            s = SumLoop<Weight, Tested>(f, eval, s, i, last, step, node, cancelRequested, pass, &cancelled);
        if (cancelled) break;
        i = last + step;
        ring.Release(b);
    }
    return s;
}

// The loop on this thread or spread by the plan.
template <int Weight, bool Tested, class Node, class Eval, class Pass>
inline Real SumSpread(const FunctionModel& f, const Eval& eval, Real s, std::int64_t first, std::int64_t last,
                      std::int64_t step, Node node, const bool& cancelRequested, Pass& pass,
                      const EvaluationPlan& plan) {
    const std::uint64_t count = last < first ? 0 : static_cast<std::uint64_t>((last - first) / step) + 1;
    if (plan.Workers == 0 || count == 0 || count < plan.MinNodes)
        return SumLoop<Weight, Tested>(f, eval, s, first, last, step, node, cancelRequested, pass);
    return ParallelSumLoop<Weight, Tested>(f, eval, s, first, count, step, node, cancelRequested, pass, plan);
}

template <int Weight, class Node, class Eval, class Pass>
inline Real SumWith(const FunctionModel& f, const Eval& eval, bool tested, Real s, std::int64_t first,
                    std::int64_t last, std::int64_t step, Node node, const bool& cancelRequested, Pass& pass,
                    const EvaluationPlan& plan) {
    if (tested)
        return SumSpread<Weight, true>(f, eval, s, first, last, step, node, cancelRequested, pass, plan);
    return SumSpread<Weight, false>(f, eval, s, first, last, step, node, cancelRequested, pass, plan);
}

// The loop with the node test only where it is needed (`terms` bounds the
// number of terms of the whole rule), double coefficients where they are,
// and without x^5 where that gives the same values (Coefficients).
template <int Weight, class Node, class Pass>
inline Real SumNodes(const FunctionModel& f, std::uint64_t terms, Real s, std::int64_t first,
                     std::int64_t last, std::int64_t step, Node node, const bool& cancelRequested, Pass& pass,
                     const EvaluationPlan& plan) {
    const bool tested = !CannotOverflow(f, terms);
    const bool doubles = plan.DoubleCoefficients && HasDoubleCoefficients(f);
    if (plan.QuarticShortcut && !tested && f.Coefficients[5] == 0) {
        if (doubles)
            return SumSpread<Weight, false>(f, CoefficientsOf<double, 5>(f), s, first, last, step, node,
                                            cancelRequested, pass, plan);
        return SumSpread<Weight, false>(f, CoefficientsOf<Real, 5>(f), s, first, last, step, node,
                                        cancelRequested, pass, plan);
    }
    if (doubles)
        return SumWith<Weight>(f, CoefficientsOf<double, 6>(f), tested, s, first, last, step, node,
                               cancelRequested, pass, plan);
    return SumWith<Weight>(f, CoefficientsOf<Real, 6>(f), tested, s, first, last, step, node, cancelRequested,
                           pass, plan);
}

// A bound on the terms of every rule: Simpson's, the most, sums 2n + 1;
// the bound keeps one more in hand.
inline std::uint64_t TermBound(std::uint32_t n) { return 2 * std::uint64_t{n} + 2; }

// h = (b - a) / n, formed once before any evaluation.
inline Real StepWidth(const FunctionModel& f, std::uint32_t n) {
    return Div(Sub(f.IntervalEnd, f.IntervalStart), static_cast<Real>(n));
}

// (2j - 1) / 2 of the midpoint m_j: the doubled index is a signed 32-bit
// integer, so j = 2^30 overflows.
constexpr std::uint32_t MidpointLimit = 0x40000000u;
inline Real MidpointFactor(std::uint32_t j) {
    if (j >= MidpointLimit) [[unlikely]]
        Raise(ErrorKind::IntegerOverflow);
    return static_cast<Real>(static_cast<std::int32_t>(2 * j) - 1) / 2;
}

// The grid node x_i = i*h + a and the midpoint m_j = ((2j - 1)/2)*h + a.
// Both lie within [a, b] up to rounding, so neither can overflow. a is
// taken once: the function does not change during the run.
struct GridNode {
    Real h;
    Real a;
    Real operator()(std::uint32_t i) const { return static_cast<Real>(i) * h + a; }
    static bool Fits(std::uint32_t) { return true; }
};
struct Midpoint {
    Real h;
    Real a;
    Real operator()(std::uint32_t j) const { return MidpointFactor(j) * h + a; }
    // Whether operator() returns rather than raises.
    static bool Fits(std::uint32_t j) { return j < MidpointLimit; }
};
// Romberg's node x_i = i*(b - a)/n + a; i*(b - a) may overflow, and the
// sum then shows it.
struct TrapezoidNode {
    Real width;
    Real count;
    Real a;
    Real operator()(std::uint32_t i) const { return static_cast<Real>(i) * width / count + a; }
    static bool Fits(std::uint32_t) { return true; }
};

}  // namespace detail

// S = f(x_1) + ... + f(x_{n-1}) + f(b); result S*h. f(b) is added even
// after a cancel.
template <class Pass>
Real RectangleUpper(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, Pass&& pass,
                    const EvaluationPlan& plan) {
    using namespace detail;
    const Real h = StepWidth(f, n);
    Real s = SumNodes<1>(f, TermBound(n), 0, 1, std::int64_t{n} - 1, 1, GridNode{h, f.IntervalStart},
                         cancelRequested, pass, plan);
    s = Add(s, f.FunctionValue(f.IntervalEnd));
    return Mul(s, h);
}

// S = f(x_0) + ... + f(x_{n-1}) with x_0 = a; result S*h.
template <class Pass>
Real RectangleLower(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, Pass&& pass,
                    const EvaluationPlan& plan) {
    using namespace detail;
    const Real h = StepWidth(f, n);
    const Real s = SumNodes<1>(f, TermBound(n), 0, 0, std::int64_t{n} - 1, 1, GridNode{h, f.IntervalStart},
                               cancelRequested, pass, plan);
    return Mul(s, h);
}

// S = f(x_1) + ... + f(x_{n-1}), E = f(b) + f(a); result E*(h/2) + S*h.
// The end terms are added even after a cancel.
template <class Pass>
Real TrapezoidChord(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, Pass&& pass,
                    const EvaluationPlan& plan) {
    using namespace detail;
    const Real h = StepWidth(f, n);
    const Real s = SumNodes<1>(f, TermBound(n), 0, 1, std::int64_t{n} - 1, 1, GridNode{h, f.IntervalStart},
                               cancelRequested, pass, plan);
    const Real fa = f.FunctionValue(f.IntervalStart);
    const Real fb = f.FunctionValue(f.IntervalEnd);
    const Real e = Add(fb, fa);
    const Real ends = Mul(e, Div(h, 2));
    return Add(ends, Mul(s, h));
}

// The midpoint rule: S = f(m_1) + ... + f(m_n); result S*h.
template <class Pass>
Real TrapezoidTangent(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, Pass&& pass,
                      const EvaluationPlan& plan) {
    using namespace detail;
    const Real h = StepWidth(f, n);
    const Real s =
        SumNodes<1>(f, TermBound(n), 0, 1, n, 1, Midpoint{h, f.IntervalStart}, cancelRequested, pass, plan);
    return Mul(s, h);
}

// Simpson on every subinterval with its midpoint:
// sum of (h/6)(f(x_{j-1}) + 4 f(m_j) + f(x_j)), so n need not be even.
// S = f(b)/2 + f(a)/2 + f(x_1) + ... + f(x_{n-1}) + 2f(m_1) + ... + 2f(m_n);
// result (h/3)*S. A cancel in loop A still lets loop B add 2f(m_1).
template <class Pass>
Real SimpsonRule(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, Pass&& pass,
                 const EvaluationPlan& plan) {
    using namespace detail;
    const Real h = StepWidth(f, n);
    const Real fa = f.FunctionValue(f.IntervalStart);
    const Real fb = f.FunctionValue(f.IntervalEnd);
    Real s = Add(fb * 0.5L, fa * 0.5L);
    s = SumNodes<1>(f, TermBound(n), s, 1, std::int64_t{n} - 1, 1, GridNode{h, f.IntervalStart},
                    cancelRequested, pass, plan);
    s = SumNodes<2>(f, TermBound(n), s, 1, n, 1, Midpoint{h, f.IntervalStart}, cancelRequested, pass, plan);
    return Mul(Div(h, 3), s);
}

// (3h/8)(f(a) + 3f(x_1) + 3f(x_2) + 2f(x_3) + 3f(x_4) + ... + 3f(x_{n-1}) + f(b))
// for n = 3m, summed as S = f(b) + f(a), then loop A (i = 1, 4, ...),
// loop B (i = 2, 5, ...), loop C (i = 3, 6, ..., weight 2); result
// (S*0.375)*h. A cancel ends only the current loop: each later loop still
// adds its first term. n that are no multiple of 3 fail with a range
// error before any evaluation; Integrate refuses them without one.
template <class Pass>
Real ThreeEighthsRule(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, Pass&& pass,
                      const EvaluationPlan& plan) {
    using namespace detail;
    if (n % 3 != 0) Raise(ErrorKind::RangeError);
    const Real h = StepWidth(f, n);
    const Real fa = f.FunctionValue(f.IntervalStart);
    const Real fb = f.FunctionValue(f.IntervalEnd);
    Real s = Add(fb, fa);
    const std::int64_t count = n;
    s = SumNodes<3>(f, TermBound(n), s, 1, count - 2, 3, GridNode{h, f.IntervalStart}, cancelRequested, pass,
                    plan);
    s = SumNodes<3>(f, TermBound(n), s, 2, count - 1, 3, GridNode{h, f.IntervalStart}, cancelRequested, pass,
                    plan);
    s = SumNodes<2>(f, TermBound(n), s, 3, count - 3, 3, GridNode{h, f.IntervalStart}, cancelRequested, pass,
                    plan);
    return Mul(Mul(s, 0.375L), h);
}

// The chord-trapezoid sum T(2^k) over [a, b]:
// ((f(a) + f(b)) + 2 * sum f(x_i)) * ((b - a) / (2n)), x_i = i*(b - a)/n + a.
// The divisor 2n is a signed 32-bit product, so n >= 2^30 fails, and only
// after the whole loop.
template <class Pass>
Real RombergTrapezoid(const FunctionModel& f, std::uint32_t k, const bool& cancelRequested, Pass&& pass,
                      const EvaluationPlan& plan) {
    using namespace detail;
    // 2^k as a count must fit 32 unsigned bits.
    const std::int32_t exponent = Narrow<std::int32_t>(k);
    if (exponent > 31) Raise(ErrorKind::RangeError);
    const std::uint32_t n = std::uint32_t{1} << exponent;

    Real sum = 0;
    if (n > 1) {
        const TrapezoidNode node{Sub(f.IntervalEnd, f.IntervalStart), static_cast<Real>(n), f.IntervalStart};
        sum = SumNodes<1>(f, TermBound(n), 0, 1, std::int64_t{n} - 1, 1, node, cancelRequested, pass, plan);
    }
    const Real fa = f.FunctionValue(f.IntervalStart);
    const Real fb = f.FunctionValue(f.IntervalEnd);
    const Real ends = Add(Add(fa, fb), Mul(2, sum));
    const std::int64_t twoN = 2 * static_cast<std::int64_t>(n);
    if (twoN > std::numeric_limits<std::int32_t>::max()) Raise(ErrorKind::IntegerOverflow);
    const Real factor = Div(Sub(f.IntervalEnd, f.IntervalStart), static_cast<Real>(twoN));
    return Mul(ends, factor);
}

// Romberg: column 1 holds T(1), T(2), T(4), ...; pass k adds T(2^k) as
// R[k+1][1] and then the diagonal R[k][2], ..., R[1][k+1]. A completed run
// returns R[1][m] for the final counter m. A cancel ends the diagonal
// after its current cell and the run with R[1][k], the top of the last
// complete diagonal.
template <class Pass>
Real RombergRule(const FunctionModel& f, std::uint32_t levels, RombergTableType& table,
                 std::uint32_t& subintervalCount, const bool& cancelRequested, Pass&& pass,
                 const EvaluationPlan& plan) {
    for (auto& row : table.Cells) row.fill(0);
    table.CompletedCells = 0;
    subintervalCount = 1;
    {
        const Real width = Sub(f.IntervalEnd, f.IntervalStart);
        const Real fa = f.FunctionValue(f.IntervalStart);
        const Real fb = f.FunctionValue(f.IntervalEnd);
        table[1][1] = Div(Mul(Add(fa, fb), width), 2);
        table.CompletedCells = 1;
    }
    for (;;) {
        const std::uint32_t k = subintervalCount;
        const std::uint32_t completedBefore = table.CompletedCells;
        const Real trapezoid = RombergTrapezoid(f, k, cancelRequested, pass, plan);
        const std::uint64_t row = static_cast<std::uint64_t>(k) + 1;
        CheckIndex(static_cast<long long>(row), 1, RombergSize);
        table[row][1] = trapezoid;
        ++table.CompletedCells;
        for (std::uint64_t j = 2; j <= row; ++j) {
            const std::uint32_t i = static_cast<std::uint32_t>(row + 1 - j);
            table[i][j] = RombergExtrapolate(table, i, static_cast<std::uint32_t>(j));
            ++table.CompletedCells;
            if (cancelRequested) break;
        }
        if (cancelRequested) {
            table.CompletedCells = completedBefore;
            break;
        }
        subintervalCount = AddUInt32(k, 1);
        if (!(subintervalCount < levels)) break;
    }
    CheckIndex(subintervalCount, 1, RombergSize);
    return table[1][subintervalCount];
}

template <class Pass>
std::optional<Real> Integrate(IntegrationRule rule, const FunctionModel& f, std::uint32_t n,
                              RombergTableType& table, std::uint32_t& subintervalCount,
                              const bool& cancelRequested, Pass&& pass, const EvaluationPlan& plan) {
    switch (rule) {
    case IntegrationRule::RectangleUpper: return RectangleUpper(f, n, cancelRequested, pass, plan);
    case IntegrationRule::RectangleLower: return RectangleLower(f, n, cancelRequested, pass, plan);
    case IntegrationRule::TrapezoidChord: return TrapezoidChord(f, n, cancelRequested, pass, plan);
    case IntegrationRule::TrapezoidTangent: return TrapezoidTangent(f, n, cancelRequested, pass, plan);
    case IntegrationRule::Simpson: return SimpsonRule(f, n, cancelRequested, pass, plan);
    case IntegrationRule::ThreeEighths:
        if (n % 3 != 0) return std::nullopt;
        return ThreeEighthsRule(f, n, cancelRequested, pass, plan);
    case IntegrationRule::Romberg:
        return RombergRule(f, n, table, subintervalCount, cancelRequested, pass, plan);
    }
    return std::nullopt;
}

}  // namespace kurvilo
