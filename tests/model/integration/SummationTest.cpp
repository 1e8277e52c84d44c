// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/Summation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "integration/Integration.h"
#include "ModelTestSupport.h"

namespace kurvilo {
namespace {

// A pass that acts only at every `period`-th call (as the window's message
// pass does), recording at which call it acted; it may cancel there.
struct Throttle {
    int period;
    int countdown = period;
    std::int64_t calls = 0;
    std::vector<std::int64_t> actedAt;
    bool* cancel = nullptr;
    std::int64_t cancelAtCall = -1;

    void operator()() {
        ++calls;
        if (--countdown > 0) return;
        countdown = period;
        actedAt.push_back(calls);
        if (calls == cancelAtCall) *cancel = true;
    }
};

// The same pass, telling the loops which calls only count down.
struct QuietThrottle : Throttle {
    std::uint32_t QuietCalls() const { return static_cast<std::uint32_t>(countdown - 1); }
    void CountQuietCalls(std::uint32_t k) {
        calls += k;
        countdown -= static_cast<int>(k);
    }
};

struct Outcome {
    std::optional<Real> value;
    std::uint32_t counter = 0;
    std::int64_t calls = 0;
    std::vector<std::int64_t> actedAt;
};

// The rule with the pass called after every node (through a lambda, which
// names no quiet calls) or with the pass itself.
Outcome RunWith(IntegrationRule rule, std::uint32_t n, const EvaluationPlan& plan, std::int64_t cancelAtCall,
                bool direct) {
    bool cancel = false;
    QuietThrottle pass{{.period = 7, .actedAt = {}, .cancel = &cancel, .cancelAtCall = cancelAtCall}};
    static RombergTableType table;
    Outcome o;
    o.counter = n;
    const FunctionModel f = DefaultFunction();
    o.value = direct ? Integrate(rule, f, n, table, o.counter, cancel, pass, plan)
                     : Integrate(
                           rule, f, n, table, o.counter, cancel, [&] { pass(); }, plan);
    o.calls = pass.calls;
    o.actedAt = pass.actedAt;
    return o;
}

// A pass that names its quiet calls is told of every call, acts at the
// same nodes and cancels the run at the same node as one called after
// every node: on one thread and spread over workers, across the loops of
// a rule and the levels of Romberg.
TEST(PassRef, QuietCallsAreCountedAndTheOthersMade) {
    EvaluationPlan spread = SpreadPlan();
    spread.Workers = 2;
    spread.BlockNodes = 5;
    spread.MinNodes = 1;
    const struct {
        IntegrationRule rule;
        std::uint32_t n;
        std::int64_t cancelAtCall;  // -1: never
    } cases[] = {
        {IntegrationRule::Simpson, 100, -1},      {IntegrationRule::Simpson, 100, 119},
        {IntegrationRule::ThreeEighths, 99, 70},  {IntegrationRule::TrapezoidTangent, 50, -1},
        {IntegrationRule::Romberg, 8, -1},        {IntegrationRule::Romberg, 8, 63},
        {IntegrationRule::RectangleLower, 1, -1},
    };
    for (const EvaluationPlan& plan : {OneThreadPlan(), spread}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << InfoOf(c.rule).Name << " n=" << c.n << " cancel at "
                                            << c.cancelAtCall << " workers " << plan.Workers);
            const Outcome everyCall = RunWith(c.rule, c.n, plan, c.cancelAtCall, false);
            const Outcome counted = RunWith(c.rule, c.n, plan, c.cancelAtCall, true);
            EXPECT_EQ(counted.value, everyCall.value);
            EXPECT_EQ(counted.counter, everyCall.counter);
            EXPECT_EQ(counted.calls, everyCall.calls);
            EXPECT_EQ(counted.actedAt, everyCall.actedAt);
            EXPECT_EQ(everyCall.actedAt.size(), static_cast<std::size_t>(everyCall.calls / 7));
        }
    }
}

// An unknown weight is refused rather than summed with another one.
TEST(SumNodes, RefusesWeightsThatNoRuleUses) {
    const bool cancel = false;
    const EvaluationPlan plan = OneThreadPlan();
    NoPass none;
    const RunControl run{cancel, none, plan};
    const FunctionModel f = Polynomial({1, 0, 0, 0, 0, 0}, 0, 1);
    const Loop loop{GridNode{1, 0}, 0, 3, 1, 4};
    EXPECT_EQ(RaisedKind([&] { SumNodes(f, 8, 0, loop, run); }), ErrorKind::RangeError);
    EXPECT_EQ(SumNodes(f, 8, 0.5L, Loop::UpTo(GridNode{1, 0}, {.First = 0, .Last = 2, .Weight = 3}), run),
              9.5L);
}

}  // namespace
}  // namespace kurvilo
