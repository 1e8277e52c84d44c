// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/WorkedSolution.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "IntegrationTestSupport.h"
#include "ModelTestSupport.h"
#include "integration/detail/ExactArithmetic.h"
#include "integration/Integration.h"

namespace kurvilo {
namespace {

// Holds WorkSolution, which lists a quadrature step by step, to the results of Integrate bit for
// bit. The tests read a WorkedSolution in the same way: Result first, then Lines, where evaluation
// lines carry node, value, weight, term and running sum and the closing lines turn the sums into
// Value. ExactFractions then takes a finished solution together with its function and yields one
// entry of fractions per line. Equality here means the same first ten bytes of two Reals, so 0 and
// -0 count as different although == takes them as equal.
bool SameBits(Real x, Real y) { return std::memcmp(&x, &y, 10) == 0; }

// Romberg is left out because WorkSolution answers it with an outcome of its own instead of
// Worked.
const IntegrationRule closedRules[] = {
    IntegrationRule::RectangleUpper,   IntegrationRule::RectangleLower, IntegrationRule::TrapezoidChord,
    IntegrationRule::TrapezoidTangent, IntegrationRule::Simpson,        IntegrationRule::ThreeEighths,
};

// Functions and intervals whose nodes and values round, so that another
// order of the additions or another node formula shows in the last bits.
const FunctionModel functions[] = {
    DefaultFunction(),
    Polynomial({0.1L, -0.3L, 1.7L, 0, -2.2L, 0.01L}, -1.3L, 0.7L),
    Polynomial({2, 0, -3, 0, 1, 0}, -1, 2),
    Polynomial({-0.0L, 0, 0, 0, 0, 0}, 0.25L, 3.1L),  // every value -0
    Polynomial({1e-3L, 3, -1e3L, 7, 0, 1}, 10.1L, -4.3L),
};

TEST(WorkedSolution, EndsWithTheBitsOfIntegrate) {
    for (const IntegrationRule rule : closedRules)
        for (std::size_t k = 0; k < std::size(functions); ++k)
            for (const std::uint32_t n : {1u, 2u, 3u, 4u, 99u, 100u, 1001u, 40000u}) {
                SCOPED_TRACE(std::string(InfoOf(rule).Name) + " f" + std::to_string(k) +
                             " n=" + std::to_string(n));
                // Empty when the rule does not accept n, as the three-eighths rule with n = 100;
                // the reference runs on one thread.
                const std::optional<Real> expected = Integrated(rule, functions[k], n, OneThreadPlan());
                const WorkedSolution w = WorkSolution(rule, functions[k], n);
                // Both sides must refuse the same counts. Moving on here also keeps the code below
                // from dereferencing an empty optional.
                if (!expected) {
                    EXPECT_EQ(w.Result, WorkedSolution::Outcome::Refused);
                    EXPECT_TRUE(w.Lines.empty());
                    continue;
                }
                ASSERT_EQ(w.Result, WorkedSolution::Outcome::Worked);
                // Has to be an ASSERT, since back() on an empty vector is undefined.
                ASSERT_FALSE(w.Lines.empty());
                EXPECT_TRUE(SameBits(w.Value, *expected)) << static_cast<double>(w.Value);
                EXPECT_TRUE(SameBits(w.Lines.back().Sum, w.Value));
                EXPECT_EQ(w.Lines.back().Type, WorkedLine::Kind::Closing);
                // Spreading the nodes over workers must not change the order of the additions, or
                // the last bits would differ from the one-thread run.
                EXPECT_TRUE(SameBits(*Integrated(rule, functions[k], n, SpreadPlan()), *expected));
            }
}

// Every listed line is one step of the running sum: node, value, term and
// sum as the rule forms them, and the evaluations add up to what the rule
// computes.
TEST(WorkedSolution, LinesAreTheStepsOfTheSums) {
    for (const IntegrationRule rule : closedRules)
        for (const std::uint32_t n : {3u, 12u, 999u, 1000u, 1001u, 1002u, 2001u}) {
            SCOPED_TRACE(std::string(InfoOf(rule).Name) + " n=" + std::to_string(n));
            const FunctionModel& f = functions[1];
            const WorkedSolution w = WorkSolution(rule, f, n);
            if (w.Result == WorkedSolution::Outcome::Refused) continue;
            EXPECT_EQ(w.Evaluations, EvaluationsOf(rule, n));
            std::uint64_t listed = 0, omitted = 0, omittedLines = 0;
            // The last listed line of each running sum, 0 for S and 1 for E. The chord rule closes
            // with E·h/2 + S·h, so its two sums grow independently and a line must be compared
            // with its predecessor in the same sum.
            const WorkedLine* previous[2] = {nullptr, nullptr};
            for (const WorkedLine& line : w.Lines) {
                if (line.Type == WorkedLine::Kind::Omitted) {
                    omitted += line.OmittedCount;
                    ++omittedLines;
                    // The next S line follows a node that is not listed, so its sum can't be
                    // derived from the last line seen. E keeps its predecessor across the gap.
                    previous[0] = nullptr;  // S went on without lines
                    continue;
                }
                if (line.Type != WorkedLine::Kind::Evaluation) continue;
                ++listed;
                // Skips the two characters of "x_" or "m_", so "x_12" gives 12.
                const std::size_t index = std::stoul(line.Name.substr(2));
                // Midpoints are tested first because m_n has index n too and would otherwise be
                // taken for the interval's end. The end nodes are the interval bounds themselves:
                // n·h + a may round to something other than b.
                const Real expectedNode =
                    line.Name[0] == 'm'
                        ? MidpointFactor(static_cast<std::uint32_t>(index)) * w.Width + f.IntervalStart
                    : index == n ? f.IntervalEnd
                    : index == 0 ? f.IntervalStart
                                 : static_cast<Real>(index) * w.Width + f.IntervalStart;
                EXPECT_TRUE(SameBits(line.Node, expectedNode)) << line.Name;
                EXPECT_TRUE(SameBits(line.Value, f.FunctionValue(line.Node))) << line.Name;
                EXPECT_TRUE(SameBits(line.Term, line.Weight * line.Value)) << line.Name;
                const int sum = std::string(line.SumName) == "E" ? 1 : 0;
                // Nothing to compare with on the first line of a sum or right after a gap.
                if (previous[sum]) {
                    EXPECT_TRUE(SameBits(line.Sum, previous[sum]->Sum + line.Term)) << line.Name;
                }
                previous[sum] = &line;
            }
            // Holds for short and long lists alike, as the omitted lines carry the number of
            // evaluations they stand for.
            EXPECT_EQ(listed + omitted, w.Evaluations);
            // Long runs list a fixed number of evaluations and stand one single line in for all
            // the others.
            if (n > WorkedCountInFull) {
                EXPECT_EQ(listed, 2 * WorkedEdgeLines);
                EXPECT_EQ(omittedLines, 1u);
            } else {
                EXPECT_EQ(omitted, 0u);
            }
        }
}

// The order of the evaluations and their weights, for small n.
TEST(WorkedSolution, ListsTheEvaluationsInTheRulesOrder) {
    struct Case {
        IntegrationRule rule;
        std::uint32_t n;
        std::vector<std::string> names;
        std::vector<Real> weights;
        std::vector<std::string> closing;
    };
    // The weights can be checked with f = 1, where the result must be n·h. Three-eighths with n =
    // 6: 1 + 1 + 4·3 + 2 = 16, and 16·3/8 = 6. Simpson with n = 2: 0.5 + 0.5 + 1 + 2 + 2 = 6, and
    // 6·h/3 = 2h.
    const Case cases[] = {
        {IntegrationRule::RectangleUpper, 3, {"x_1", "x_2", "x_3"}, {1, 1, 1}, {"Q = S·h"}},
        {IntegrationRule::RectangleLower, 3, {"x_0", "x_1", "x_2"}, {1, 1, 1}, {"Q = S·h"}},
        {IntegrationRule::TrapezoidChord,
         3,
         {"x_1", "x_2", "x_0", "x_3"},
         {1, 1, 1, 1},
         {"E·h/2", "S·h", "Q = E·h/2 + S·h"}},
        {IntegrationRule::TrapezoidTangent, 2, {"m_1", "m_2"}, {1, 1}, {"Q = S·h"}},
        {IntegrationRule::Simpson,
         2,
         {"x_0", "x_2", "x_1", "m_1", "m_2"},
         {0.5L, 0.5L, 1, 2, 2},
         {"Q = (h/3)·S"}},
        {IntegrationRule::ThreeEighths,
         6,
         {"x_0", "x_6", "x_1", "x_4", "x_2", "x_5", "x_3"},
         {1, 1, 3, 3, 3, 3, 2},
         {"S·3/8", "Q = (S·3/8)·h"}},
        {IntegrationRule::ThreeEighths,
         3,
         {"x_0", "x_3", "x_1", "x_2"},
         {1, 1, 3, 3},
         {"S·3/8", "Q = (S·3/8)·h"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(InfoOf(c.rule).Name) + " n=" + std::to_string(c.n));
        const WorkedSolution w = WorkSolution(c.rule, DefaultFunction(), c.n);
        std::vector<std::string> names, closing;
        std::vector<Real> weights;
        for (const WorkedLine& line : w.Lines) {
            // Any other kind counts as an evaluation, so an Omitted line would add an entry and
            // fail the comparison of the names.
            if (line.Type == WorkedLine::Kind::Closing) {
                closing.push_back(line.Name);
            } else {
                names.push_back(line.Name);
                weights.push_back(line.Weight);
            }
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(weights, c.weights);
        EXPECT_EQ(closing, c.closing);
    }
}

// The running sum of a line is the one the rule holds there: a rule
// cancelled after that node completes its formula from it.
TEST(WorkedSolution, RunningSumIsTheRulesPartialSum) {
    // The three rules below close with Q = S·h alone, so one sum times the width reproduces their
    // cancelled result.
    const FunctionModel& f = functions[4];
    for (const IntegrationRule rule : {IntegrationRule::RectangleUpper, IntegrationRule::RectangleLower,
                                       IntegrationRule::TrapezoidTangent})
        for (const int nodes : {1, 2, 7, 30}) {
            const WorkedSolution w = WorkSolution(rule, f, 30);
            // The pass after node k sets the flag, so node k + 1 is the last.
            bool cancel = nodes == 1;
            // For nodes = 7 the sixth pass sets the flag and node 7 is still added. For nodes = 1
            // the flag is set before the start, and the comparison with 0 in the pass never holds.
            int passes = 0;
            RombergTableType table;
            std::uint32_t counter = 30;
            const Real cancelled = *Integrate(
                rule, f, 30, table, counter, cancel,
                [&] {
                    if (++passes == nodes - 1) cancel = true;
                },
                OneThreadPlan());
            // Lines count from 0: the sum after 7 nodes stands in Lines[6].
            Real s = w.Lines[static_cast<std::size_t>(nodes - 1)].Sum;
            // The upper rectangle rule adds f(b) after its loop even when cancelled. With nodes =
            // 30 the listed sum already contains it, so adding it again would count it twice.
            if (rule == IntegrationRule::RectangleUpper && nodes < 30) s = s + f.FunctionValue(f.IntervalEnd);
            EXPECT_TRUE(SameBits(cancelled, s * w.Width)) << InfoOf(rule).Name << " after " << nodes;
        }
}

TEST(WorkedSolution, RombergAndRefusedCountsHaveNoLines) {
    EXPECT_EQ(WorkSolution(IntegrationRule::Romberg, DefaultFunction(), 5).Result,
              WorkedSolution::Outcome::Romberg);
    // 100 is not a multiple of 3. Such a count is reported through Result, not raised as an error.
    const WorkedSolution refused = WorkSolution(IntegrationRule::ThreeEighths, DefaultFunction(), 100);
    EXPECT_EQ(refused.Result, WorkedSolution::Outcome::Refused);
    EXPECT_TRUE(refused.Lines.empty());
}

TEST(WorkedSolution, RaisesTheErrorsOfTheRule) {
    for (const IntegrationRule rule : closedRules) {
        SCOPED_TRACE(InfoOf(rule).Name);
        // Zero is no refused count: it raises for every one of these rules.
        EXPECT_EQ(RaisedKind([&] { WorkSolution(rule, DefaultFunction(), 0); }), ErrorKind::DivisionByZero);
        // At the ends x^5 is ±1e4500, which still fits, but times 1e4000 it is far beyond the
        // largest extended value of about 1.2e4932.
        const FunctionModel huge = Polynomial({0, 0, 0, 0, 0, 1e4000L}, -1e900L, 1e900L);
        EXPECT_EQ(RaisedKind([&] { WorkSolution(rule, huge, 3); }),
                  RaisedKind([&] { Integrated(rule, huge, 3, OneThreadPlan()); }));
    }
}

// A stop, before or while the loops run, ends the computation without a
// result; a flag that stays clear gives the bits of Integrate.
TEST(WorkedSolution, AStopEndsItWithoutAResult) {
    std::atomic<bool> stop{true};
    EXPECT_FALSE(WorkSolution(IntegrationRule::Simpson, DefaultFunction(), 5000, stop));

    // 2^31 - 1 rectangles take seconds unless the stop ends their loop.
    stop = false;
    // Starts with a value, so that the check after the join passes only if the worker really
    // stored an empty result.
    std::optional<WorkedSolution> stopped = WorkedSolution{};
    std::thread worker(
        [&] { stopped = WorkSolution(IntegrationRule::RectangleLower, functions[1], 0x7fffffffu, stop); });
    // Gives the worker time to enter its loop. Should it start later, it finds the flag set and
    // the expectation still holds.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Must come before join, which would otherwise wait for the whole loop. stopped is read only
    // after the join, so the threads never touch it at once.
    stop = true;
    worker.join();
    EXPECT_FALSE(stopped);

    stop = false;
    for (const IntegrationRule rule : closedRules) {
        SCOPED_TRACE(InfoOf(rule).Name);
        // 40002 is even and divisible by 3, so every rule in the list accepts it.
        const std::optional<WorkedSolution> w = WorkSolution(rule, functions[1], 40002, stop, SpreadPlan());
        ASSERT_TRUE(w);
        EXPECT_TRUE(SameBits(w->Value, *Integrated(rule, functions[1], 40002, OneThreadPlan())));
    }
}

// The exact columns: on binary nodes each rule's last closing step is the
// rule's value in exact arithmetic, worked out by hand here; each term is
// w·f(x) of the line's node and each sum the sum of the terms so far.
TEST(WorkedSolution, ExactFractionsOfTheNodes) {
    // Simpson with n = 4 has h = 1/2: the halved ends give 4, the inner nodes 4.5 and the doubled
    // midpoints 15.5, so S = 24 and 24·h/3 = 4.
    const struct {
        IntegrationRule rule;
        std::array<Real, 6> f;
        Real a, b;
        std::uint32_t n;
        const char* value;
    } cases[] = {
        {IntegrationRule::RectangleUpper, {0, 1, 0, 0, 0, 0}, 0, 1, 4, "5/8"},     // (1+2+3+4)/16
        {IntegrationRule::RectangleLower, {0, 1, 0, 0, 0, 0}, 0, 1, 4, "3/8"},     // (0+1+2+3)/16
        {IntegrationRule::TrapezoidChord, {0, 0, 1, 0, 0, 0}, 0, 1, 2, "3/8"},     // (0+1/2+1)/4
        {IntegrationRule::TrapezoidTangent, {0, 0, 1, 0, 0, 0}, 0, 1, 2, "5/16"},  // (1/16+9/16)/2
        {IntegrationRule::Simpson, {0, 0, 0, 1, 0, 0}, 0, 2, 4, "4"},              // exact for cubics
        {IntegrationRule::ThreeEighths, {0, 0, 0, 1, 0, 0}, 0, 3, 3, "81/4"},      // exact for cubics
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(InfoOf(c.rule).Name);
        const FunctionModel f = Polynomial(c.f, c.a, c.b);
        const WorkedSolution w = WorkSolution(c.rule, f, c.n);
        const std::vector<WorkedFraction> fractions = ExactFractions(w, f);
        // The entries are indexed by line below, so a differing size must end the test here.
        ASSERT_EQ(fractions.size(), w.Lines.size());
        Rational sum[2] = {0, 0};
        for (std::size_t i = 0; i < w.Lines.size(); ++i) {
            const WorkedLine& line = w.Lines[i];
            if (line.Type != WorkedLine::Kind::Evaluation) continue;
            Rational x = ExactRational(line.Node);
            Rational fx = 0;
            // Horner's scheme from c[5] down to c[0]. It may differ from the model's order of
            // operations because rationals do not round.
            for (std::size_t k = 6; k-- > 0;) fx = fx * x + ExactRational(c.f[k]);
            const Rational term = ExactRational(line.Weight) * fx;
            Rational& s = sum[std::string(line.SumName) == "E" ? 1 : 0];
            s += term;
            // Whole numbers are written without a denominator, "4" and not "4/1".
            const auto text = [](const Rational& q) {
                return denominator(q) == 1 ? numerator(q).str()
                                           : numerator(q).str() + "/" + denominator(q).str();
            };
            EXPECT_EQ(fractions[i].Term, text(term)) << i;
            EXPECT_EQ(fractions[i].Sum, text(s)) << i;
        }
        EXPECT_EQ(fractions.back().Sum, c.value);
    }
}

// Above the listed lines the sums are not followed exactly.
TEST(WorkedSolution, ExactFractionsStopAtLeftOutLines) {
    const FunctionModel f = Polynomial({0, 1, 0, 0, 0, 0}, 0, 1);
    // 4096 is a power of two, so each node k/4096 is exact, and large enough that lines are left
    // out.
    const WorkedSolution w = WorkSolution(IntegrationRule::RectangleLower, f, 4096);
    const std::vector<WorkedFraction> fractions = ExactFractions(w, f);
    EXPECT_EQ(fractions[1].Term, "1/4096");
    EXPECT_EQ(fractions[1].Sum, "1/4096");
    // The dash stands for a sum that is unknown once lines are missing.
    EXPECT_EQ(fractions.back().Sum, "–");
    // The last evaluation, x_4095, stands just before the only closing line. Its term depends on
    // its own node alone and so stays exact after the gap.
    EXPECT_EQ(fractions[fractions.size() - 2].Term, "4095/4096");
}

}  // namespace
}  // namespace kurvilo
