// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The weighted sums that every integration rule is made of.
//
// A rule describes each of its loops as a value (Loop: the nodes and their
// weight) and hands it, with the run's control (cancel flag, pass, plan),
// to SumNodes. SumNodes adds the terms in the loop's order, reads the cancel
// flag after every node and calls the pass after every node unless it was
// set; a set flag ends the loop. The loops themselves are compiled once, in
// Summation.cpp, whatever the pass: the pass reaches them as a PassRef.

#include <atomic>
#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <variant>

#include "Extended.h"
#include "FunctionModel.h"
#include "integration/EvaluationPlan.h"

namespace kurvilo {

class PassRef;
// What converts to a PassRef: a callable without arguments.
template <class Pass>
concept PassCallable = !std::same_as<std::remove_cvref_t<Pass>, PassRef> && std::invocable<Pass&>;
// A pass that counts its quiet calls itself (see PassRef).
template <class Pass>
concept QuietCountingPass = PassCallable<Pass> &&
    requires(Pass& pass, const Pass& constPass, std::uint32_t k) {
    { constPass.QuietCalls() } -> std::same_as<std::uint32_t>;
    pass.CountQuietCalls(k);
};

// Any pass (a callable without arguments), without its type, for as long
// as the call that receives it runs.
//
// A pass whose calls mostly do nothing but count (a throttled message
// pass) says so with two members, and the loops then count those calls
// themselves instead of making them:
//   std::uint32_t QuietCalls() const   how many of the next calls would
//                                      only count;
//   void CountQuietCalls(std::uint32_t k)  k such calls were made
//                                      (k <= QuietCalls()).
// Without them every call is made.
class PassRef {
public:
    // Implicit, so that a rule takes any pass as it is.
    template <PassCallable Pass>
    PassRef(Pass&& pass) noexcept
        : context_(const_cast<void*>(static_cast<const void*>(std::addressof(pass)))),
          step_(&StepOf<std::remove_reference_t<Pass>>) {}

    // Counts `quiet` calls (at most the last answer), then makes one call
    // if `call`; returns how many of the next calls are quiet.
    std::uint32_t Step(std::uint32_t quiet, bool call) const { return step_(context_, quiet, call); }

private:
    template <class Pass>
    static std::uint32_t StepOf(void* context, std::uint32_t quiet, bool call) {
        Pass& pass = *static_cast<Pass*>(context);
        if constexpr (QuietCountingPass<Pass>) {
            pass.CountQuietCalls(quiet);
            if (call) pass();
            return pass.QuietCalls();
        } else {
            if (call) pass();
            return 0;
        }
    }

    void* context_;
    std::uint32_t (*step_)(void*, std::uint32_t, bool);
};

// A pass that does nothing: every call is quiet.
struct NoPass {
    void operator()() const {}
    static std::uint32_t QuietCalls() { return UINT32_MAX; }
    static void CountQuietCalls(std::uint32_t) {}
};
static_assert(QuietCountingPass<NoPass>);

// A pass that stops a run from another thread. The rules read a plain
// flag; the pass copies the shared one into it after every 4096th node, so
// a stop takes effect within some microseconds, and the loops only count
// the calls in between (PassRef).
struct StopPass {
    static constexpr std::uint32_t Period = 4096;
    const std::atomic<bool>& stop;
    bool& cancelled;
    std::uint32_t countdown = Period;
    void operator()() {
        if (--countdown > 0) return;
        countdown = Period;
        if (stop.load(std::memory_order_relaxed)) cancelled = true;
    }
    std::uint32_t QuietCalls() const { return countdown - 1; }
    void CountQuietCalls(std::uint32_t calls) { countdown -= calls; }
};
static_assert(QuietCountingPass<StopPass>);

// What a rule's loops share: the cancel flag, the pass and the plan. It
// refers to all three, so it lives no longer than they do (a rule's call).
struct RunControl {
    const bool& CancelRequested;
    PassRef Pass;
    const EvaluationPlan& Plan;
};

// (2j - 1) / 2 of the midpoint m_j; raises an integer overflow from
// j = MidpointLimit on.
constexpr std::uint32_t MidpointLimit = 0x40000000u;
inline Real MidpointFactor(std::uint32_t j) {
    if (j >= MidpointLimit) [[unlikely]]
        Raise(ErrorKind::IntegerOverflow);
    return static_cast<Real>(static_cast<std::int32_t>(2 * j) - 1) / 2;
}

// The node formulas, each its own type so that the loops inline it. All
// nodes lie within [a, b] up to rounding. Fits: whether operator() returns
// rather than raises.
// x_i = i*h + a
struct GridNode {
    Real H;
    Real A;
    Real operator()(std::uint32_t i) const { return static_cast<Real>(i) * H + A; }
    static bool Fits(std::uint32_t) { return true; }
};
// m_j = ((2j - 1)/2)*h + a; the doubled index is a signed 32-bit integer,
// so j >= 2^30 raises an integer overflow.
struct MidpointNode {
    Real H;
    Real A;
    Real operator()(std::uint32_t j) const { return MidpointFactor(j) * H + A; }
    static bool Fits(std::uint32_t j) { return j < MidpointLimit; }
};
// Romberg's x_i = i*(b - a)/n + a; i*(b - a) may overflow.
struct TrapezoidNode {
    Real Width;  // b - a
    Real N;
    Real A;
    Real operator()(std::uint32_t i) const { return static_cast<Real>(i) * Width / N + A; }
    static bool Fits(std::uint32_t) { return true; }
};
using NodeFormula = std::variant<GridNode, MidpointNode, TrapezoidNode>;

// The indices i = First, First + Step, ... while i <= Last, and the weight
// of their terms.
struct IndexRange {
    std::int64_t First;
    std::int64_t Last;
    std::int64_t Step = 1;
    int Weight = 1;  // 1, 2 or 3
};

// Weight * f(x_i) for i = First, First + Step, ... (Count of them).
struct Loop {
    NodeFormula Node;
    std::int64_t First;
    std::uint64_t Count;
    std::int64_t Step = 1;
    int Weight = 1;  // 1, 2 or 3

    static Loop UpTo(NodeFormula node, const IndexRange& r) {
        const std::uint64_t count =
            r.Last < r.First ? 0 : static_cast<std::uint64_t>((r.Last - r.First) / r.Step) + 1;
        return {node, r.First, count, r.Step, r.Weight};
    }
};

// s + the loop's terms, added one by one in its order. `terms` bounds the
// terms of the whole rule (for the overflow tests it can leave out). A
// node whose term makes the sum non-finite raises the error of the first
// failure: forming the node, evaluating f, or the overflow of the weighting
// or the addition. A weight other than 1, 2 or 3 is a range error.
Real SumNodes(const FunctionModel& f, std::uint64_t terms, Real s, const Loop& loop, const RunControl& run);

// True when on [a, b] no node, no value of f, no term of weight up to 3 and
// no partial sum of `terms` terms can overflow: the loops then need no
// test. Valid only while f stays as it is, which holds because the
// caller's copy does not change during the run.
bool CannotOverflow(const FunctionModel& f, std::uint64_t terms);

}  // namespace kurvilo
