// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/Comparison.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "IntegrationTestSupport.h"
#include "ModelTestSupport.h"

namespace kurvilo {
namespace {

// What the table shows must be what "Integrieren" shows: the same rule
// with the same count (Romberg: its levels), and the error of that value.
TEST(ComparisonTest, ValuesAreThoseOfIntegrate) {
    const FunctionModel f = DefaultFunction();
    const ExactIntegral exact(f);
    const std::atomic<bool> stop{false};
    // 99 is divisible by 3 while 100 and 1000 are not, so both branches for the three-eighths rule
    // below are taken.
    for (const std::uint32_t n : {99u, 100u, 1000u}) {
        const std::optional<Comparison> c = CompareRules(f, n, stop);
        ASSERT_TRUE(c);
        // The default function is 4x^4 + 4x^3 + 4x^2 + 4x - 12 on [-2, 2]. The odd terms cancel,
        // which leaves 256/5 + 64/3 - 48 = 368/15.
        EXPECT_EQ(c->Exact, 368.0L / 15);
        EXPECT_EQ(c->RowsDone, IntegrationRuleCount);
        // Rows are indexed by the numeric value of the rule, so their order has to follow the
        // enumeration.
        for (int i = 0; i < IntegrationRuleCount; ++i) {
            const RuleComparison& row = c->Rows[static_cast<std::size_t>(i)];
            const auto rule = static_cast<IntegrationRule>(i);
            EXPECT_EQ(row.Rule, rule);
            // If 3 does not divide n, it does not divide 2n either, so a refused row has both
            // cells empty.
            if (rule == IntegrationRule::ThreeEighths && n % 3 != 0) {
                EXPECT_TRUE(row.Refused);
                EXPECT_FALSE(row.AtN.Value || row.At2N.Value);
                continue;
            }
            // Romberg counts levels, not subintervals. One more level halves the finest step,
            // which corresponds to doubling n: n = 100 gives 7 levels, then 8.
            const std::uint32_t count = rule == IntegrationRule::Romberg ? RombergLevelsFor(n) : n;
            const std::uint32_t doubled = rule == IntegrationRule::Romberg ? count + 1 : 2 * n;
            EXPECT_EQ(row.Count, count);
            ASSERT_TRUE(row.AtN.Value && row.At2N.Value) << i << " n=" << n;
            // The comparison is exact, with no tolerance: a table that summed in another order
            // could already fail by its rounding.
            EXPECT_EQ(*row.AtN.Value, Integrated(rule, f, count).value()) << i << " n=" << n;
            EXPECT_EQ(*row.At2N.Value, Integrated(rule, f, doubled).value()) << i << " n=" << n;
            EXPECT_EQ(*row.AtN.Error, exact.ErrorOf(*row.AtN.Value));
            EXPECT_EQ(*row.At2N.Error, exact.ErrorOf(*row.At2N.Value));
        }
    }
}

TEST(ComparisonTest, RombergLevels) {
    // The result is the number of binary digits of n, but at least 2: 100 lies between 2^6 and 2^7
    // and gives 7, while 128 = 2^7 gives 8.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 3}, {100, 7}, {128, 8}, {1000000, 20}, {0x80000000u, 32}};
    for (const auto& [n, levels] : cases) EXPECT_EQ(RombergLevelsFor(n), levels) << n;
}

// x^4 on [0, 1]: the errors shrink with the orders 1, 2 and 4 as n doubles.
TEST(ComparisonTest, OrdersOfTheRules) {
    const FunctionModel f = Polynomial({0, 0, 0, 0, 1, 0}, 0, 1);
    const ExactIntegral exact(f);
    const std::atomic<bool> stop{false};
    struct Case {
        IntegrationRule rule;
        std::uint32_t n;
        double order;
    };
    // Three-eighths runs with 63 because it needs a multiple of 3.
    const Case cases[] = {
        {IntegrationRule::RectangleUpper, 64, 1}, {IntegrationRule::RectangleLower, 64, 1},
        {IntegrationRule::TrapezoidChord, 64, 2}, {IntegrationRule::TrapezoidTangent, 64, 2},
        {IntegrationRule::Simpson, 64, 4},        {IntegrationRule::ThreeEighths, 63, 4},
    };
    for (const Case& c : cases) {
        const std::optional<RuleComparison> row = CompareRule(c.rule, f, c.n, exact, stop);
        ASSERT_TRUE(row && row->Order) << static_cast<int>(c.rule);
        // With order p, doubling n divides the error by about 2^p, here 2, 4 or 16. A finite n
        // only comes near that ratio, hence the tolerance.
        EXPECT_NEAR(static_cast<double>(*row->Order), c.order, 0.05) << static_cast<int>(c.rule);
    }
}

// Simpson and three-eighths integrate cubics exactly, and Romberg from
// three levels on every f: what is left is rounding, and no order shows.
TEST(ComparisonTest, ExactRulesShowNoOrder) {
    const std::atomic<bool> stop{false};
    // The third cubic has coefficients and limits without a finite binary form, so rounding enters
    // even before the rule runs.
    const FunctionModel cubics[] = {
        Polynomial({0, 0, 0, 1, 0, 0}, 0, 2),
        Polynomial({-12, 4, 4, 4, 0, 0}, -2, 2),
        Polynomial({0.1L, -1.0L / 3, 0.7L, 2.5L, 0, 0}, -0.3L, 1.9L),
    };
    for (const FunctionModel& f : cubics) {
        const ExactIntegral exact(f);
        for (const IntegrationRule rule :
             {IntegrationRule::Simpson, IntegrationRule::ThreeEighths, IntegrationRule::Romberg}) {
            // 30 is a multiple of 3 for three-eighths and gives Romberg 5 levels, above the three
            // it needs to be exact.
            const std::optional<RuleComparison> row = CompareRule(rule, f, 30, exact, stop);
            ASSERT_TRUE(row && row->AtN.Error);
            // The message is evaluated only when the check fails, so the empty Order is not
            // dereferenced on success.
            EXPECT_FALSE(row->Order) << static_cast<int>(rule) << " order " << *row->Order;
            EXPECT_LE(Abs(*row->AtN.Error), RoundingLevel(f, 62));
        }
    }
}

// A rule that raises fills its cell with the message; the others go on.
TEST(ComparisonTest, FailuresStayInTheirCells) {
    const FunctionModel f = DefaultFunction();
    const ExactIntegral exact(f);
    const std::atomic<bool> stop{false};
    const std::optional<RuleComparison> zero =
        CompareRule(IntegrationRule::RectangleUpper, f, 0, exact, stop);
    // The row itself must exist: a failing rule reports through its cell, whereas an empty
    // optional stands for a stopped run.
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->AtN.Failure, "Gleitkommadivision durch Null");
    EXPECT_FALSE(zero->AtN.Value || zero->Order);
}

TEST(ComparisonTest, ConvergenceLines) {
    const std::atomic<bool> stop{false};
    const FunctionModel f = DefaultFunction();
    const ExactIntegral exact(f);
    const std::optional<ConvergenceLine> upper = Convergence(IntegrationRule::RectangleUpper, f, exact, stop);
    ASSERT_TRUE(upper);
    // n doubles from 1 to 2^20, which makes 21 points. Three-eighths starts at 3 and ends at 3 *
    // 2^18 = 786432, since the next doubling would pass the limit.
    ASSERT_EQ(upper->Points.size(), 21u);
    EXPECT_EQ(upper->Points.front().N, 1u);
    // A single rectangle of width 4 and height f(2) = 108 has the area 432.
    EXPECT_EQ(upper->Points.front().AbsoluteError, 432 - 368.0L / 15);
    EXPECT_EQ(upper->Points.back().N, ConvergenceLimit);
    const std::optional<ConvergenceLine> eighths = Convergence(IntegrationRule::ThreeEighths, f, exact, stop);
    ASSERT_TRUE(eighths);
    ASSERT_EQ(eighths->Points.size(), 19u);
    EXPECT_EQ(eighths->Points.front().N, 3u);
    EXPECT_EQ(eighths->Points.back().N, 3u << 18);

    // x on [0, 1]: the chord trapezoids are exact from n = 1 on, the
    // rectangles' errors only shrink.
    const FunctionModel line = Polynomial({0, 1, 0, 0, 0, 0}, 0, 1);
    const ExactIntegral half(line);
    // An error of zero adds no point, so an exact rule yields an empty line rather than an empty
    // optional.
    EXPECT_TRUE(Convergence(IntegrationRule::TrapezoidChord, line, half, stop)->Points.empty());
    // The error here is 1/(2n), which stays above zero for every n, so no point drops out.
    EXPECT_EQ(Convergence(IntegrationRule::RectangleUpper, line, half, stop)->Points.size(), 21u);
}

TEST(ComparisonTest, StopEndsTheRun) {
    const FunctionModel f = DefaultFunction();
    std::atomic<bool> stop{true};
    EXPECT_FALSE(CompareRules(f, 100, stop));

    // A billion subintervals would take minutes; the stop ends it at once.
    stop = false;
    // The delay lets the comparison get under way, so that the flag is raised during the run and
    // not before it.
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop = true;
    });
    // A fatal assertion would return before the join here, and destroying a thread that is still
    // joinable terminates the program.
    EXPECT_FALSE(CompareRules(f, 1000000000, stop));
    stopper.join();
}

}  // namespace
}  // namespace kurvilo
