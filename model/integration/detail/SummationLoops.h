// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The loops behind SumNodes, as templates on the weight, the node formula,
// the evaluation of f and whether terms are tested for overflow. Only
// Summation.cpp instantiates them for the rules; the benchmarks and tests
// of their parts include them too.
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

#include "Extended.h"
#include "FunctionModel.h"
#include "integration/detail/ParallelEvaluation.h"
#include "integration/Summation.h"
#ifdef KURVILO_SOFT_EXTENDED
#include "integration/detail/FusedEvaluation.h"
#endif

namespace kurvilo::detail {

// The pass as a loop calls it after every node: the calls that the pass
// calls quiet are only counted here, the others made. One counter per
// SumNodes; it tells the pass what it counted when it ends, even by an
// error.
class PassCounter {
public:
    explicit PassCounter(PassRef pass) : pass_(pass), granted_(pass.Step(0, false)), left_(granted_) {}
    ~PassCounter() { pass_.Step(granted_ - left_, false); }
    PassCounter(const PassCounter&) = delete;
    PassCounter& operator=(const PassCounter&) = delete;

    void operator()() {
        if (left_ > 0) [[likely]] {
            --left_;
            return;
        }
        Call();
    }

private:
    // Out of line: the loops keep their registers for the sum.
    [[gnu::noinline]] void Call() {
        const std::uint32_t counted = granted_;
        granted_ = left_ = 0;  // counted even if the pass throws
        granted_ = left_ = pass_.Step(counted, true);
    }

    PassRef pass_;
    std::uint32_t granted_;
    std::uint32_t left_;
};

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
        if (!(Abs(r) <= std::numeric_limits<Real>::max())) [[unlikely]]
            NodeFailure(f, x);
    }
    return r;
}

// After a node's term: a set cancel flag ends the loop at once, otherwise
// the pass goes through and the loop goes on.
inline bool EndsLoop(const bool& cancelRequested, PassCounter& pass) {
    if (cancelRequested) return true;
    pass();
    return false;
}

#ifdef KURVILO_SOFT_EXTENDED
// The software build's loop keeps the node, the powers, the terms and the
// running sum unpacked (FusedEvaluation.h); a node whose steps leave the
// parts' range is computed again as AddNode computes it, which also raises
// its error, and so is every node while the sum itself is out of range.
inline bool ToPartsNode(const GridNode& n, PartsGridNode& p) {
    return ToParts(n.H, p.H) && ToParts(n.A, p.A);
}
inline bool ToPartsNode(const MidpointNode& n, PartsMidpointNode& p) {
    return ToParts(n.H, p.H) && ToParts(n.A, p.A);
}
inline bool ToPartsNode(const TrapezoidNode& n, PartsTrapezoidNode& p) {
    SoftParts count;
    if (!ToParts(n.N, count) || count.Significand != SoftExtended::IntegerBit || count.Negative) return false;
    p.NExponent = count.Exponent - SoftExtended::Bias;
    return ToParts(n.Width, p.Width) && ToParts(n.A, p.A);
}
PartsGridNode PartsNodeFor(const GridNode&);
PartsMidpointNode PartsNodeFor(const MidpointNode&);
PartsTrapezoidNode PartsNodeFor(const TrapezoidNode&);

// The running sum of a fused loop: in parts while it is in their range,
// else packed.
struct FusedSum {
    SoftParts Parts;
    Real Packed;
    bool InRange;
};

// `nodes` nodes from i on; true when the cancel flag ended them. Out of
// line and called block by block, so that a WebAssembly engine, which
// optimises a function only for its later calls, runs most blocks of a
// first long loop optimised.
template <int Weight, bool Tested, class Node, class PartsNode, class Coefficient, std::size_t N>
[[gnu::noinline]] bool FusedNodes(const FunctionModel& f, const Coefficients<Coefficient, N>& eval,
                                  const PartsPolynomial<N>& polynomial, const Node& node,
                                  const PartsNode& partsNode, FusedSum& sum, std::int64_t& i,
                                  std::uint64_t nodes, std::int64_t step, const bool& cancelRequested,
                                  PassCounter& pass) {
    SoftParts parts = sum.Parts;
    bool inRange = sum.InRange;
    bool ended = false;
    for (std::uint64_t k = 0; k < nodes; ++k) {
        bool ok = inRange;
        if (ok) [[likely]] {
            const SoftParts r =
                AddTerm<Weight>(parts, polynomial(partsNode(static_cast<std::uint32_t>(i), ok), ok), ok);
            if (ok) [[likely]]
                parts = r;
        }
        if (!ok) [[unlikely]] {
            if (inRange) sum.Packed = FromParts(parts);
            sum.Packed = AddNode<Weight, Tested>(f, eval, sum.Packed, node(static_cast<std::uint32_t>(i)));
            inRange = ToParts(sum.Packed, parts);
        }
        i += step;
        if (EndsLoop(cancelRequested, pass)) {
            ended = true;
            break;
        }
    }
    sum.Parts = parts;
    sum.InRange = inRange;
    return ended;
}

// SumLoop fused, where the node and the coefficients have parts; false
// (nothing done) where not.
template <int Weight, bool Tested, class Node, class Coefficient, std::size_t N>
bool FusedSumLoop(const FunctionModel& f, const Coefficients<Coefficient, N>& eval, Real& s,
                  std::int64_t first, std::uint64_t count, std::int64_t step, Node node,
                  const bool& cancelRequested, PassCounter& pass, bool* cancelled) {
    decltype(PartsNodeFor(node)) partsNode;
    PartsPolynomial<N> polynomial;
    if (!ToPartsNode(node, partsNode) || !MakePartsPolynomial(eval.c, polynomial)) return false;
    FusedSum sum{{}, s, false};
    sum.InRange = ToParts(s, sum.Parts);
    constexpr std::uint64_t BlockNodes = 4096;
    // Called through a pointer read from memory: the WebAssembly optimiser
    // would otherwise merge a function with one caller into it.
    auto* volatile block = &FusedNodes<Weight, Tested, Node, decltype(partsNode), Coefficient, N>;
    std::int64_t i = first;
    for (std::uint64_t done = 0; done < count; done += BlockNodes) {
        const std::uint64_t nodes = std::min(BlockNodes, count - done);
        if (block(f, eval, polynomial, node, partsNode, sum, i, nodes, step, cancelRequested, pass)) {
            if (cancelled) *cancelled = true;
            break;
        }
    }
    s = sum.InRange ? FromParts(sum.Parts) : sum.Packed;
    return true;
}

template <class Eval>
constexpr bool IsCoefficients = false;
template <class Coefficient, std::size_t N>
constexpr bool IsCoefficients<Coefficients<Coefficient, N>> = true;
#endif

// One loop of a rule on this thread: for `count` nodes from i = first on,
// s := s + weight * f(node(i)), then the cancel test and the pass. Out of
// line, so that the few values of the loop keep the x87 registers. A set
// cancel flag that ends the loop also sets `cancelled`, if given.
template <int Weight, bool Tested, class Node, class Eval>
[[gnu::noinline]] Real SumLoop(const FunctionModel& f, const Eval& eval, Real s, std::int64_t first,
                               std::uint64_t count, std::int64_t step, Node node, const bool& cancelRequested,
                               PassCounter& pass, bool* cancelled = nullptr) {
#ifdef KURVILO_SOFT_EXTENDED
    if constexpr (IsCoefficients<Eval>)
        if (FusedSumLoop<Weight, Tested>(f, eval, s, first, count, step, node, cancelRequested, pass,
                                         cancelled))
            return s;
#endif
    std::int64_t i = first;
    for (std::uint64_t k = 0; k < count; ++k) {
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

    static void Fill(const void* context, std::uint64_t block, std::uint64_t begin, std::uint64_t end,
                     ValuePair* out) noexcept {
        const LoopValues& l = *static_cast<const LoopValues*>(context);
        const std::uint64_t blockBegin = block * l.blockNodes;
        std::int64_t i = l.first + static_cast<std::int64_t>(blockBegin + begin) * l.step;
        for (std::uint64_t k = begin; k < end; ++k, i += l.step) {
            const auto index = static_cast<std::uint32_t>(i);
            if (!l.node.Fits(index)) [[unlikely]] {
                out[k] = Unpaired();
                continue;
            }
            const Real v = l.eval(l.node(index));
            out[k] = Pack(Weight == 1 ? v : Weight * v);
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
        if (!(Abs(r) <= std::numeric_limits<Real>::max())) [[unlikely]]
            NodeFailure(f, node(static_cast<std::uint32_t>(i)));
    }
    return r;
}

// SumLoop over a block of values that a worker computed: adds them to s
// node by node from node `first` on, with the same tests. Out of line, so
// that s stays in an x87 register rather than in memory across the calls
// around it.
template <int Weight, bool Tested, class Node, class Eval>
[[gnu::noinline]] Real SumValues(const FunctionModel& f, const Eval& eval, Real s, const ValuePair* values,
                                 std::uint64_t nodes, Node node, std::int64_t first, std::int64_t step,
                                 const bool& cancelRequested, PassCounter& pass, bool* cancelled) {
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
template <int Weight, bool Tested, class Node, class Eval>
[[gnu::noinline]] Real ParallelSumLoop(const FunctionModel& f, const Eval& eval, Real s, std::int64_t first,
                                       std::uint64_t count, std::int64_t step, Node node,
                                       const bool& cancelRequested, PassCounter& pass,
                                       const EvaluationPlan& plan) {
    using Values = LoopValues<Weight, Node, Eval>;
    const std::uint64_t blockNodes = std::clamp<std::uint64_t>(plan.BlockNodes, 1, BlockRing::MaxBlockNodes);
    const Values values{node, eval, first, step, count, blockNodes};
    const std::uint64_t blocks = (count + blockNodes - 1) / blockNodes;
    BlockRing ring(plan, count, &Values::Fill, &values);
    std::int64_t i = first;
    for (std::uint64_t b = 0; b < blocks; ++b) {
        const std::uint64_t nodes = std::min(blockNodes, count - b * blockNodes);
        bool cancelled = false;
        // The block as its worker publishes it, or from where it stalled on
        // computed here.
        for (std::uint64_t done = 0; done < nodes && !cancelled;) {
            const BlockRing::Ready ready = ring.Acquire(b, done);
            const std::int64_t at = i + static_cast<std::int64_t>(done) * step;
            if (!ready.Buffer) {
                s = SumLoop<Weight, Tested>(f, eval, s, at, nodes - done, step, node, cancelRequested, pass,
                                            &cancelled);
                break;
            }
            s = SumValues<Weight, Tested>(f, eval, s, ready.Buffer + done, ready.End - done, node, at, step,
                                          cancelRequested, pass, &cancelled);
            done = ready.End;
        }
        if (cancelled) break;
        i += static_cast<std::int64_t>(nodes) * step;
        ring.Release(b);
    }
    return s;
}

// The loop on this thread or spread by the plan.
template <int Weight, bool Tested, class Node, class Eval>
Real SumSpread(const FunctionModel& f, const Eval& eval, Real s, std::int64_t first, std::uint64_t count,
               std::int64_t step, Node node, const bool& cancelRequested, PassCounter& pass,
               const EvaluationPlan& plan) {
    if (plan.Workers == 0 || count == 0 || count < plan.MinNodes)
        return SumLoop<Weight, Tested>(f, eval, s, first, count, step, node, cancelRequested, pass);
    return ParallelSumLoop<Weight, Tested>(f, eval, s, first, count, step, node, cancelRequested, pass, plan);
}

}  // namespace kurvilo::detail
