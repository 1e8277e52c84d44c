// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/Integration.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "NumberText.h"

namespace kurvilo {
namespace {

std::string Text(Real v) { return FormatGeneral(v, 16, ','); }

struct NamedRule {
    IntegrationRule rule;
    // The nodes of its formula that its loops visit, one pass after each;
    // f(a) and f(b) are taken outside the loops.
    bool interior;   // x_1 .. x_{n-1}
    bool left;       // x_0 = a
    bool midpoints;  // m_1 .. m_n
};

// Items 0 to 5 of the rule selector, in that order.
const NamedRule closedRules[] = {
    {IntegrationRule::RectangleUpper, true, false, false},
    {IntegrationRule::RectangleLower, true, true, false},
    {IntegrationRule::TrapezoidChord, true, false, false},
    {IntegrationRule::TrapezoidTangent, false, false, true},
    {IntegrationRule::Simpson, true, false, true},
    {IntegrationRule::ThreeEighths, true, false, false},
};

const char* RuleName(int item) { return InfoOf(closedRules[item].rule).Name; }

// How many nodes the loops of the rule visit for n subintervals.
int LoopNodes(const NamedRule& rule, int n) {
    return (rule.interior ? n - 1 : 0) + (rule.left ? 1 : 0) + (rule.midpoints ? n : 0);
}

// A closed rule through the one entry of the window; it must not refuse.
Real RunRule(int item, const FunctionModel& f, std::uint32_t n, const bool& cancel, PassRef pass) {
    static RombergTableType table;
    std::uint32_t counter = n;
    const std::optional<Real> v = Integrate(closedRules[item].rule, f, n, table, counter, cancel, pass);
    EXPECT_TRUE(v.has_value()) << RuleName(item) << " refused n=" << n;
    EXPECT_EQ(counter, n) << "only Romberg uses the counter";
    return v.value_or(0);
}

Real RunRule(int item, const FunctionModel& f, std::uint32_t n) {
    const bool cancel = false;
    return RunRule(item, f, n, cancel, NoPass{});
}

TEST(ClosedRules, DefaultFunctionValues) {
    struct Case {
        int item;
        std::uint32_t n;
        const char* expected;
    };
    const Case cases[] = {
        {0, 100, "26,171731968"},
        {0, 2, "192"},
        {0, 1, "432"},
        {1, 100, "22,971731968"},
        {1, 2, "32"},
        {1, 1, "112"},
        {2, 100, "24,571731968"},
        {2, 2, "112"},
        {2, 1, "272"},
        {3, 100, "24,514134528"},
        {3, 2, "-16"},
        {3, 1, "-48"},
        {4, 100, "24,53333367466667"},
        {4, 2, "26,66666666666667"},
        {4, 1, "58,66666666666667"},
        {5, 3, "39,7037037037037"},
        {5, 6, "25,48148148148148"},
        {5, 99, "24,53334612539146"},
        {5, 102, "24,53334468554593"},
    };
    const FunctionModel f = DefaultFunction();
    for (const Case& c : cases)
        EXPECT_EQ(Text(RunRule(c.item, f, c.n)), c.expected) << RuleName(c.item) << " n=" << c.n;
}

// Both rectangle sums differ by h(f(b) - f(a)), and the chord trapezoid is
// their mean: exactly so for the grid values of the default function.
TEST(ClosedRules, RectangleSumsAndChordAgree) {
    const FunctionModel f = DefaultFunction();
    const Real upper = RunRule(0, f, 100), lower = RunRule(1, f, 100), chord = RunRule(2, f, 100);
    EXPECT_EQ(Text(upper - lower), "3,2");
    EXPECT_EQ(Text((upper + lower) / 2), Text(chord));
}

TEST(ClosedRules, CubicIsIntegratedExactly) {
    const FunctionModel f = Polynomial({0, 0, 0, 1, 0, 0}, 0, 2);
    for (std::uint32_t n : {1u, 2u, 7u, 100u, 1001u}) {
        const Real v = RunRule(4, f, n);
        EXPECT_EQ(Text(v), "4") << "Simpson n=" << n;
        EXPECT_LT(Abs(v - 4), 1e-16L);
    }
    for (std::uint32_t n : {3u, 6u, 99u, 999u})
        EXPECT_EQ(Text(RunRule(5, f, n)), "4") << "three-eighths n=" << n;
}

TEST(ClosedRules, OddFunctionCancels) {
    const FunctionModel f = Polynomial({0, 1, 0, 0, 0, 0}, -2, 2);
    EXPECT_EQ(RunRule(0, f, 2), 4);
    EXPECT_EQ(RunRule(1, f, 2), -4);
    for (int item : {2, 3, 4}) {
        for (std::uint32_t n : {2u, 4u}) EXPECT_EQ(RunRule(item, f, n), 0) << RuleName(item) << " n=" << n;
        // h = 4/3 is rounded, so the nodes are not symmetric and a residue
        // remains; it would vanish if f(b) were taken at n*h + a.
        const Real residue = RunRule(item, f, 3);
        EXPECT_NE(residue, 0) << RuleName(item);
        EXPECT_LT(Abs(residue), 1e-17L) << RuleName(item);
        EXPECT_NE(Text(residue).find('E'), std::string::npos) << Text(residue);
    }
}

// The value at b is f(b) itself: here (b - a) + a is not b.
TEST(ClosedRules, RightEndIsEvaluatedAtB) {
    const Real a = -1.3L, b = 0.7L, h = b - a;
    ASSERT_NE(h + a, b);
    const FunctionModel f = Polynomial({0, 1, 0, 0, 0, 0}, a, b);
    EXPECT_EQ(RunRule(0, f, 1), b * h);
    EXPECT_EQ(RunRule(2, f, 1), (b + a) * (h / 2));
}

TEST(ClosedRules, EvaluationCountShowsInPasses) {
    const FunctionModel f = DefaultFunction();
    for (int item = 0; item < 6; ++item)
        for (std::uint32_t n : {3u, 99u}) {
            int passes = 0;
            const bool cancel = false;
            RunRule(item, f, n, cancel, [&] { ++passes; });
            EXPECT_EQ(passes, LoopNodes(closedRules[item], static_cast<int>(n))) << RuleName(item);
        }
}

TEST(ClosedRules, ZeroCountDividesByZero) {
    const FunctionModel f = DefaultFunction();
    for (int item = 0; item < 6; ++item) {
        int passes = 0;
        const bool cancel = false;
        try {
            RunRule(item, f, 0, cancel, [&] { ++passes; });
            ADD_FAILURE() << RuleName(item) << " did not fail";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Kind(), ErrorKind::DivisionByZero) << RuleName(item);
        }
        EXPECT_EQ(passes, 0);
    }
}

TEST(ClosedRules, HugeValuesOverflow) {
    const Real big = std::numeric_limits<Real>::max() * 0.6L;
    // Two values of 0.6 max overflow in the sum; in Simpson and the
    // three-eighths rule already the start sum or the weighted term does.
    const FunctionModel f = Polynomial({big, 0, 0, 0, 0, 0}, 0, 1);
    for (int item = 0; item < 6; ++item) {
        try {
            RunRule(item, f, 3);
            ADD_FAILURE() << RuleName(item) << " did not fail";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Kind(), ErrorKind::Overflow) << RuleName(item);
        }
    }
}

// The sum of f = max/8 reaches max after eight nodes and overflows at the
// ninth: the error comes there, after the eight passes before it.
TEST(ClosedRules, SumOverflowsAtTheNodeThatPassesTheRange) {
    const FunctionModel f = Polynomial({std::numeric_limits<Real>::max() / 8, 0, 0, 0, 0, 0}, 0, 1);
    for (int item : {1, 3}) {
        int passes = 0;
        const bool cancel = false;
        try {
            RunRule(item, f, 16, cancel, [&] { ++passes; });
            ADD_FAILURE() << RuleName(item);
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Kind(), ErrorKind::Overflow);
        }
        EXPECT_EQ(passes, 8) << RuleName(item);
    }
}

// Without a value, without a pass, without touching the counter; 0 is a
// multiple of 3 and reaches the rule.
TEST(ClosedRules, ThreeEighthsRefusesCountsThatAreNoMultipleOfThree) {
    const FunctionModel f = DefaultFunction();
    RombergTableType table{};
    for (std::uint32_t n : {1u, 2u, 4u, 100u, 1'000'000'000u}) {
        std::uint32_t counter = 7;
        const bool cancel = false;
        int passes = 0;
        EXPECT_FALSE(
            Integrate(IntegrationRule::ThreeEighths, f, n, table, counter, cancel, [&] { ++passes; }))
            << "n=" << n;
        EXPECT_EQ(passes, 0);
        EXPECT_EQ(counter, 7u);
    }
    std::uint32_t counter = 0;
    const bool cancel = false;
    EXPECT_THROW(Integrate(IntegrationRule::ThreeEighths, f, 0, table, counter, cancel, NoPass{}),
                 RuntimeError);
    // The rule itself refuses them too, before any node.
    for (std::uint32_t n : {1u, 4u, 100u}) {
        int passes = 0;
        try {
            ThreeEighthsRule(f, n, cancel, [&] { ++passes; });
            ADD_FAILURE() << "n=" << n << " was summed";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Kind(), ErrorKind::RangeError) << "n=" << n;
        }
        EXPECT_EQ(passes, 0) << "n=" << n;
    }
}

// The loops drop their overflow test only where nothing can overflow.
TEST(ClosedRules, OverflowBound) {
    const Real max = std::numeric_limits<Real>::max();
    struct Case {
        std::array<Real, 6> coefficients;
        Real a, b;
        std::uint64_t terms;
        bool safe;
    };
    const Case cases[] = {
        {{-12, 4, 4, 4, 4, 0}, -2, 2, 2'000'000'002, true},
        {{max / 8, 0, 0, 0, 0, 0}, 0, 1, 18, false},
        {{0, 1, 0, 0, 0, 0}, 0, 1e900L, 4, false},  // x^5 of an unused power
        {{0, 0, 0, 0, 0, 0}, -1e800L, 1e800L, 4, true},
        {{1e4925L, 0, 0, 0, 0, 0}, 0, 1, 1'000'000'000, false},  // the sum of 10^9 values
    };
    for (const Case& c : cases)
        EXPECT_EQ(CannotOverflow(Polynomial(c.coefficients, c.a, c.b), c.terms), c.safe) << c.b;
}

TEST(ClosedRules, MidpointIndexOverflowsAtTwoToThirty) {
    EXPECT_EQ(MidpointFactor(1), 0.5L);
    EXPECT_EQ(MidpointFactor(1073741823), 1073741822.5L);
    try {
        MidpointFactor(1073741824);
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Kind(), ErrorKind::IntegerOverflow);
    }
}

// A click handled in the pass after node k ends the loop after node k + 1;
// the rule then completes its formula, and every later loop adds its first
// node. A flag set before the run (pass 0) ends every loop after its first
// node. On [-2, 4] with these n every node, value and sum is exact, so the
// values below, worked out from the formulas with fractions, hold in any
// order of summation.
struct CancelCase {
    const char* name;
    int item;
    std::uint32_t n;
    int cancelAtPass;
    const char* terms;  // what the partial result sums
    Real expected;
};
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class CancelledRule : public ::testing::TestWithParam<CancelCase> {};

TEST_P(CancelledRule, EndsEachLoopAfterOneMoreNode) {
    const CancelCase& c = GetParam();
    const FunctionModel f = Polynomial({-12, 4, 4, 4, 4, 0}, -2, 4);
    bool cancel = c.cancelAtPass == 0;
    int passes = 0;
    const Real v = RunRule(c.item, f, c.n, cancel, [&] {
        if (++passes == c.cancelAtPass) cancel = true;
    });
    EXPECT_EQ(v, c.expected) << c.terms;
    EXPECT_EQ(passes, c.cancelAtPass) << "no pass after the cancel";
}

const CancelCase cancelCases[] = {
    CancelCase{"RectangleUpper", 0, 8, 3, "h (x1..x4, b)", 989.4609375L},
    CancelCase{"RectangleUpperBeforeTheRun", 0, 8, 0, "h (x1, b)", 1004.40234375L},
    CancelCase{"RectangleLower", 1, 8, 3, "h (x0..x3)", -3.5390625L},
    CancelCase{"RectangleLowerBeforeTheRun", 1, 8, 0, "h (x0)", 21},
    CancelCase{"TrapezoidChord", 2, 8, 3, "h/2 (a, b) + h (x1..x4)", 494.4609375L},
    CancelCase{"TrapezoidChordBeforeTheRun", 2, 8, 0, "h/2 (a, b) + h (x1)", 509.40234375L},
    CancelCase{"TrapezoidTangent", 3, 8, 3, "h (m1..m4)", -21.5830078125L},
    CancelCase{"TrapezoidTangentBeforeTheRun", 3, 8, 0, "h (m1)", 2.092529296875L},
    CancelCase{"SimpsonInTheGridLoop", 4, 8, 3, "h/3 (a/2, b/2, x1..x4, 2 m1)", 166.21533203125L},
    // Passes 1 to 7 are the grid nodes, 8 and 9 the first midpoints.
    CancelCase{"SimpsonInTheMidpointLoop", 4, 8, 9, "h/3 (a/2, b/2, x1..x7, 2 m1..m3)", 387.30224609375L},
    CancelCase{"SimpsonAfterTheLastGridNode", 4, 8, 7, "h/3 (a/2, b/2, x1..x7, 2 m1)", 399.91064453125L},
    CancelCase{"SimpsonBeforeTheRun", 4, 8, 0, "h/3 (a/2, b/2, x1, 2 m1)", 171.19580078125L},
    // Loop A visits x1, x4, x7, x10 (passes 1 to 4), loop B x2, x5, x8,
    // x11 (passes 5 to 8), loop C x3, x6, x9 with weight 2.
    CancelCase{"ThreeEighthsInLoopA", 5, 12, 1, "3h/8 (a, b, 3 x1, 3 x4, 3 x2, 2 x3)", 238.265625L},
    CancelCase{"ThreeEighthsInLoopB", 5, 12, 6, "3h/8 (a, b, 3 (x1, x4, x7, x10), 3 (x2, x5, x8), 2 x3)",
               578.296875L},
    CancelCase{"ThreeEighthsInLoopC", 5, 12, 9,
               "3h/8 (a, b, 3 (x1, x4, x7, x10), 3 (x2, x5, x8, x11), 2 (x3, x6))", 1042.59375L},
    CancelCase{"ThreeEighthsThreeSubintervals", 5, 3, 1, "3h/8 (a, b, 3 x1, 3 x2)", 1248},
    CancelCase{"ThreeEighthsBeforeTheRun", 5, 12, 0, "3h/8 (a, b, 3 x1, 3 x2, 2 x3)", 245.015625L},
};

INSTANTIATE_TEST_SUITE_P(ClosedRules, CancelledRule, ::testing::ValuesIn(cancelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same on [-1.3, 0.7], where n*h + a differs from b for every n used
// here and the sums round: a right end taken from the grid, or terms
// summed in another order, would show. The expected value follows the
// rule's definition: its start, the loop terms in the order listed, its
// completion.
struct LoopTerms {
    int weight;
    char node;  // 'x': x_i = i*h + a, 'm': m_j = ((2j - 1)/2)*h + a
    std::vector<int> indices;
};
struct InexactCancelCase {
    const char* name;
    int item;
    std::uint32_t n;
    int cancelAtPass;
    std::vector<LoopTerms> loops;
};
void PrintTo(const InexactCancelCase& c, std::ostream* os) { *os << c.name; }

Real CompletedRule(int item, const FunctionModel& f, Real h, const std::vector<LoopTerms>& loops) {
    const Real a = f.IntervalStart;
    const Real fa = f.FunctionValue(a);
    const Real fb = f.FunctionValue(f.IntervalEnd);
    Real s = item == 4 ? fb * 0.5L + fa * 0.5L : item == 5 ? fb + fa : 0;
    for (const LoopTerms& loop : loops)
        for (const int i : loop.indices) {
            const Real x = loop.node == 'm' ? ((2 * Real(i) - 1) / 2) * h + a : Real(i) * h + a;
            const Real v = f.FunctionValue(x);
            s = s + (loop.weight == 1 ? v : loop.weight * v);
        }
    switch (item) {
    case 0: return (s + fb) * h;
    case 2: return (fb + fa) * (h / 2) + s * h;
    case 4: return (h / 3) * s;
    case 5: return (s * 0.375L) * h;
    default: return s * h;
    }
}

class CancelledRuleOnAnInexactGrid : public ::testing::TestWithParam<InexactCancelCase> {};

TEST_P(CancelledRuleOnAnInexactGrid, SumsItsTermsInOrderAndEndsAtB) {
    const InexactCancelCase& c = GetParam();
    const FunctionModel f = Polynomial({-12, 4, 4, 4, 4, 0}, -1.3L, 0.7L);
    bool cancel = false;
    int passes = 0;
    const Real v = RunRule(c.item, f, c.n, cancel, [&] {
        if (++passes == c.cancelAtPass) cancel = true;
    });
    const Real h = (f.IntervalEnd - f.IntervalStart) / c.n;
    EXPECT_EQ(v, CompletedRule(c.item, f, h, c.loops));
    EXPECT_EQ(passes, c.cancelAtPass);
}

const InexactCancelCase inexactCancelCases[] = {
    InexactCancelCase{"RectangleUpper", 0, 10, 3, {{1, 'x', {1, 2, 3, 4}}}},
    InexactCancelCase{"RectangleLower", 1, 10, 3, {{1, 'x', {0, 1, 2, 3}}}},
    InexactCancelCase{"TrapezoidChord", 2, 10, 3, {{1, 'x', {1, 2, 3, 4}}}},
    InexactCancelCase{"TrapezoidTangent", 3, 10, 3, {{1, 'm', {1, 2, 3, 4}}}},
    InexactCancelCase{"SimpsonInTheGridLoop", 4, 10, 3, {{1, 'x', {1, 2, 3, 4}}, {2, 'm', {1}}}},
    InexactCancelCase{
        "SimpsonInTheMidpointLoop", 4, 10, 11, {{1, 'x', {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {2, 'm', {1, 2, 3}}}},
    InexactCancelCase{
        "SimpsonAfterTheLastGridNode", 4, 10, 9, {{1, 'x', {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {2, 'm', {1}}}},
    InexactCancelCase{"ThreeEighthsInLoopA", 5, 12, 1, {{3, 'x', {1, 4}}, {3, 'x', {2}}, {2, 'x', {3}}}},
    InexactCancelCase{
        "ThreeEighthsInLoopB", 5, 12, 6, {{3, 'x', {1, 4, 7, 10}}, {3, 'x', {2, 5, 8}}, {2, 'x', {3}}}},
    InexactCancelCase{"ThreeEighthsInLoopC",
                      5,
                      12,
                      9,
                      {{3, 'x', {1, 4, 7, 10}}, {3, 'x', {2, 5, 8, 11}}, {2, 'x', {3, 6}}}},
    InexactCancelCase{"ThreeEighthsThreeSubintervals", 5, 3, 1, {{3, 'x', {1}}, {3, 'x', {2}}}},
};

INSTANTIATE_TEST_SUITE_P(ClosedRules, CancelledRuleOnAnInexactGrid, ::testing::ValuesIn(inexactCancelCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kurvilo
