// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/detail/SummationLoops.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "ModelTestSupport.h"

namespace kurvilo {
namespace {

// A finished run holds either a value or an error, since the assignment to value is skipped when
// the loop throws. The passes made before the throw stay counted.
struct LoopRun {
    std::optional<Real> value;
    std::optional<ErrorKind> error;
    std::int64_t passes = 0;
};

// f with its six extended coefficients, as an evaluator of its own, which
// the software build's loops do not fuse.
struct PlainEvaluation {
    detail::ExtendedCoefficients Coefficients;
    Real operator()(Real x) const { return Coefficients(x); }
};

// The plain loop: that evaluation, every term tested.
template <int Weight>
Real PlainLoop(const FunctionModel& f, Real s, const Loop& loop, detail::PassCounter& pass) {
    const bool cancel = false;
    // The visit turns the node formula held in the variant into a static type, so SumLoop is
    // instantiated for each alternative and each Weight.
    return std::visit(
        [&](const auto& node) {
            return detail::SumLoop<Weight, true>(f, PlainEvaluation{detail::CoefficientsOf<Real, 6>(f)}, s,
                                                 loop.First, loop.Count, loop.Step, node, cancel, pass);
        },
        loop.Node);
}

// Weight is a run-time number in Loop but a template argument of PlainLoop, so the switch maps one
// to the other. The default branch takes 3, and would also take a weight outside 1 to 3.
LoopRun RunPlain(const FunctionModel& f, Real s, const Loop& loop) {
    LoopRun run;
    const auto count = [&] { ++run.passes; };
    try {
        detail::PassCounter pass(count);
        switch (loop.Weight) {
        case 1: run.value = PlainLoop<1>(f, s, loop, pass); break;
        case 2: run.value = PlainLoop<2>(f, s, loop, pass); break;
        default: run.value = PlainLoop<3>(f, s, loop, pass); break;
        }
    } catch (const RuntimeError& e) {
        run.error = e.Kind();
    }
    return run;
}

// The counterpart of RunPlain: same start value s, same loop and same error capture, so that two
// LoopRuns can be compared field by field. The flag stays false, so no run is cut short by a
// cancel.
LoopRun RunSumNodes(const FunctionModel& f, std::uint64_t terms, Real s, const Loop& loop) {
    LoopRun run;
    const bool cancel = false;
    const EvaluationPlan plan = OneThreadPlan();
    const auto count = [&] { ++run.passes; };
    try {
        run.value = SumNodes(f, terms, s, loop, RunControl{cancel, count, plan});
    } catch (const RuntimeError& e) {
        run.error = e.Kind();
    }
    return run;
}

// The comparison x == y takes 0 and -0 as equal, so the sign is tested too. A NaN equals nothing,
// itself included, and so fails here.
bool SameBits(Real x, Real y) { return x == y && SignBit(x) == SignBit(y); }

// What SumNodes chooses for f (its coefficients as doubles where they are
// doubles, f without x^5 where c5 = 0 and nothing can overflow, the terms
// untested where none can overflow) gives the bits, the errors and the
// passes of the plain loop, for every node formula and weight.
TEST(SumNodes, ItsShortcutsGiveThePlainLoopsBits) {
    const struct {
        const char* name;
        FunctionModel f;
    } functions[] = {
        {"default", Polynomial({-12, 4, 4, 4, 4, 0}, -2, 2)},
        {"coefficients that are no doubles",
         Polynomial({-12.1L, 0.1L, 4, 1 / 3.0L, 4.7L, 0.3L}, -1.3L, 0.7L)},
        {"no doubles, without x^5", Polynomial({-12.1L, 0.1L, 4, 1 / 3.0L, 4.7L, 0}, -1.3L, 0.7L)},
        {"values beyond double's range", Polynomial({1e400L, 0, 0, 0, 1e-3L, 0}, 0, 3)},
        {"values partly beyond double's range", Polynomial({0, 0, 0, 0, 0, 1e300L}, 1, 100)},
        {"values below double's smallest step", Polynomial({0, 0, 0, 3e-4000L, 0, 0}, -1, 1.5L)},
        {"terms that overflow", Polynomial({0, 0, 0, 0, 1e1000L, 0}, 1e900L, 1e901L)},
    };
    for (const auto& [name, f] : functions)
        for (const std::uint32_t n : {1u, 6u, 61u, 64u})
            for (const int weight : {1, 2, 3}) {
                const Real a = f.IntervalStart;
                const Real h = (f.IntervalEnd - a) / n;
                // With n = 1 the second loop gets First = 1 and Last = 0, a range whose end lies
                // before its start.
                const Loop loops[] = {
                    Loop::UpTo(GridNode{h, a}, {.First = 0, .Last = n, .Step = 1, .Weight = weight}),
                    Loop::UpTo(GridNode{h, a}, {.First = 1, .Last = n - 1, .Step = 2, .Weight = weight}),
                    Loop::UpTo(MidpointNode{h, a}, {.First = 1, .Last = n, .Step = 1, .Weight = weight}),
                    Loop::UpTo(TrapezoidNode{f.IntervalEnd - a, static_cast<Real>(n), a},
                               {.First = 0, .Last = n, .Step = 1, .Weight = weight}),
                };
                for (const Loop& loop : loops) {
                    SCOPED_TRACE(std::string(name) + ", n=" + std::to_string(n) + ", weight " +
                                 std::to_string(weight) + ", node " + std::to_string(loop.Node.index()));
                    const LoopRun plain = RunPlain(f, 0.5L, loop);
                    // The start value 0.5 is not zero, so a path that dropped it would change the
                    // sum. The term count is widened to 64 bits before the addition; n = 64 gives
                    // 130, and the same count serves all four loops.
                    const LoopRun chosen = RunSumNodes(f, 2 * (std::uint64_t{n} + 1), 0.5L, loop);
                    EXPECT_EQ(chosen.error, plain.error);
                    // This must stop the test on a mismatch, because plain.value alone decides
                    // below whether both optionals are dereferenced.
                    ASSERT_EQ(chosen.value.has_value(), plain.value.has_value());
                    if (plain.value) {
                        EXPECT_TRUE(SameBits(*chosen.value, *plain.value));
                    }
                    // Compared after errors as well: equal counts then show that both runs failed
                    // after the same number of passes.
                    EXPECT_EQ(chosen.passes, plain.passes);
                }
            }
}

}  // namespace
}  // namespace kurvilo
