// SPDX-License-Identifier: GPL-3.0-or-later
#include "ComparisonTexts.h"

#include <gtest/gtest.h>

#include <atomic>

#include "ModelTestSupport.h"
#include "integration/ExactIntegral.h"

namespace kurvilo {
namespace {

// Checks the German texts that present a comparison of integration rules: the tolerance as typed,
// the exact value, the cells of a row, the error bounds with their tooltips and the legend of the
// convergence lines. Row runs one rule against the exact integral of f, with results at n and 2n,
// and the tests pass those results to the text functions. It dereferences the result at once,
// relying on a stop flag that stays false. Polynomials are given by ascending coefficients and the
// interval's ends, chosen so that the expected numbers can be worked out by hand.
RuleComparison Row(IntegrationRule rule, const FunctionModel& f, std::uint32_t n) {
    const std::atomic<bool> stop{false};
    return *CompareRule(rule, f, n, ExactIntegral(f), stop, OneThreadPlan());
}

TEST(ComparisonTextsTest, ToleranceAsTyped) {
    struct Case {
        const char* text;
        const char* digits;
        long exponent;
        const char* problem;
    };
    // The value read is digits times 10^exponent, with the digits stripped of zeros at both ends:
    // " 1,50e3" is 1500 = 15 * 10^2, hence "15" and 2. Leading blanks and a plus sign are
    // accepted.
    const Case cases[] = {
        {"1E-5", "1", -5, ""},
        {"0,04", "4", -2, ""},
        {" 1,50e3", "15", 2, ""},
        {"+2", "2", 0, ""},
        {"0", "", 0, "ε muss größer als 0 sein."},
        {"-1", "", 0, "ε muss größer als 0 sein."},
        {"abc", "", 0, "'abc' ist kein gültiger Gleitkommawert."},
    };
    for (const Case& c : cases) {
        const ToleranceReading reading = ReadTolerance(c.text, Comma);
        EXPECT_EQ(reading.Problem, c.problem) << c.text;
        // An empty digits string marks the rows in which no value may be returned, only a problem
        // text.
        ASSERT_EQ(reading.Value.has_value(), *c.digits != 0) << c.text;
        if (!reading.Value) continue;
        EXPECT_EQ(reading.Value->Digits, c.digits) << c.text;
        EXPECT_EQ(reading.Value->Exponent, c.exponent) << c.text;
    }
}

TEST(ComparisonTextsTest, ExactValueWithItsFraction) {
    const std::atomic<bool> stop{false};
    Comparison c = *CompareRules(DefaultFunction(), 1, stop, {}, OneThreadPlan());
    EXPECT_EQ(CompareExactText(c, Comma), "Exakter Wert: 24,53333333333333 = 368/15");
    // Without numerator and denominator the equals sign has to go as well, leaving just the
    // decimal value.
    c.ExactNumerator.clear();
    c.ExactDenominator.clear();
    EXPECT_EQ(CompareExactText(c, Comma), "Exakter Wert: 24,53333333333333");
}

// Romberg at n = 1: the run computes two levels, and the row says so.
TEST(ComparisonTextsTest, RombergAtOneSubinterval) {
    const RuleComparison row = Row(IntegrationRule::Romberg, DefaultFunction(), 1);
    EXPECT_EQ(CompareRuleText(row), "Rombergverfahren (2 Stufen)");
    EXPECT_NE(CompareRowTexts(row, 1, Comma)[4], "0,00");
}

// Simpson's error at 2n for x^4 on [0; 2], n = 4: the digits that differ
// from the error of exact arithmetic, -1/15360, are marked.
TEST(ComparisonTextsTest, NoiseDigitsOfAnError) {
    const RuleComparison row = Row(IntegrationRule::Simpson, Polynomial({0, 0, 0, 0, 1, 0}, 0, 2), 4);
    // At 2n = 8 the width is h = 0.25 and the fourth derivative is 24, so Simpson's error has the
    // magnitude 2 h^4 24 / 2880 = 1/15360, about 6.5104166666666667E-5.
    const CompareErrorText cell = CompareErrorCell(row.At2N, Comma);
    EXPECT_EQ(cell.Tip, "Ohne Rundung (exakte Knoten und Summen): -6,510416666666667E-5");
    // Stops the test here when no digit is marked, because the substr calls below need real
    // positions: the matching digits end at Correct and the noise at NoiseEnd, before the
    // exponent.
    ASSERT_NE(cell.Correct, std::string::npos) << cell.Text;
    EXPECT_EQ(cell.Text.substr(0, cell.Correct), "-6,5104166666666");
    EXPECT_EQ(cell.Text.substr(cell.NoiseEnd), "E-5");
    // An exact run has no noise.
    const RuleComparison exact =
        Row(IntegrationRule::TrapezoidChord, Polynomial({0, 1, 0, 0, 0, 0}, 0, 1), 4);
    // For f(x) = x the nodes 0, 1/4, 1/2, 3/4 and 1 and their sums are exact in binary, so npos is
    // expected: nothing to mark.
    EXPECT_EQ(CompareErrorCell(exact.AtN, Comma).Correct, std::string::npos);
}

TEST(ComparisonTextsTest, RoundingOutweighsABoundOfZero) {
    // The function is linear, so the derivatives behind these three rules' bounds vanish and each
    // bound is 0. Neither 0.1 nor the width 4.5 / 7 is exact in binary, so a run can still show an
    // error.
    const FunctionModel f = Polynomial({0, 0.1L, 0, 0, 0, 0}, -2, 2.5L);
    const ErrorBounds bounds(f);
    bool marked = false;
    for (const IntegrationRule rule :
         {IntegrationRule::TrapezoidChord, IntegrationRule::TrapezoidTangent, IntegrationRule::Simpson}) {
        const RuleComparison row = Row(rule, f, 7);
        const std::string text = CompareBoundText(bounds, &row, rule, 7, Comma);
        EXPECT_TRUE(text == "0" || text == "0 (Rundung überwiegt)") << text;
        marked = marked || text != "0";
    }
    // Which rule's rounding exceeds the bound is left open; at least one of the three has to show
    // the remark.
    EXPECT_TRUE(marked);
    EXPECT_NE(
        CompareBoundTip(bounds, IntegrationRule::Simpson, f, 7, Comma).find("Rundung des Laufs: bis etwa"),
        std::string::npos);
}

TEST(ComparisonTextsTest, MaximumInTheTooltip) {
    // f' = 6x - 9x^2 peaks inside the interval, at x = 1/3 with 2 - 1 = 1, while the ends give
    // only 0 and 0.75. The peak has no exact binary position, yet the text must read 1.
    const FunctionModel third = Polynomial({0, 0, 3, -3, 0, 0}, 0, 0.5L);
    // With n = 0 the tooltip consists of the formula and the maximum, without the remark on
    // rounding that n = 7 brings above.
    EXPECT_EQ(CompareBoundTip(ErrorBounds(third), IntegrationRule::RectangleUpper, third, 0, Comma),
              "(b − a)·h/2·max|f′| mit max|f′| = 1 auf [a, b]");
    // f' = 5x^4 - 15x^2 reaches -11.25 where x^2 = 1.5, against -8.4375 at the ends, so the
    // maximum has to be taken of the magnitude and inside the interval.
    const FunctionModel quintic = Polynomial({0, 0, 0, -5, 0, 1}, -1.5L, 1.5L);
    EXPECT_NE(CompareBoundTip(ErrorBounds(quintic), IntegrationRule::RectangleLower, quintic, 0, Comma)
                  .find("max|f′| = 11,25 auf"),
              std::string::npos);
    // The maximum 3x^2 lies at the right end and is about 1/3, which has no finite decimal form;
    // only the presence of the entry is checked, not its digits.
    const FunctionModel cubic = Polynomial({0, 0, 0, 1, 0, 0}, 0, 1.0L / 3);
    const std::string tip =
        CompareBoundTip(ErrorBounds(cubic), IntegrationRule::RectangleUpper, cubic, 0, Comma);
    EXPECT_NE(tip.find("max|f′| = "), std::string::npos) << tip;
}

// A count beyond a rule's limit is not run: its cell says so.
TEST(ComparisonTextsTest, CountsBeyondTheLimit) {
    const FunctionModel f = DefaultFunction();
    // 0x40000000 is 1073741824, one above the limit. Its double, 2147483648, no longer fits a
    // signed 32-bit integer, but the text must still show it as a positive count.
    const RuleComparison tangent = Row(IntegrationRule::TrapezoidTangent, f, 0x40000000u);
    EXPECT_EQ(tangent.AtN.Failure, "n = 1073741824: über der Grenze von 1073741823");
    EXPECT_EQ(tangent.At2N.Failure, "2n = 2147483648: über der Grenze von 1073741823");
    const RuleComparison romberg = Row(IntegrationRule::Romberg, f, 0x40000000u);
    // Romberg's limit is counted in levels: halving from 1 up to 2^30 subintervals takes 31 of
    // them.
    EXPECT_EQ(CompareRowTexts(romberg, 0x40000000u, Comma)[1],
              "n = 31 Stufen: über der Grenze von 30 Stufen");
}

TEST(ComparisonTextsTest, LegendSaysWhatALineLeavesOut) {
    ConvergenceLine line;
    line.Rule = IntegrationRule::Simpson;
    line.ZeroFrom = 1;
    EXPECT_EQ(ConvergenceLegendText(line, 0), "Simpsonverfahren (alle Fehler 0)");
    // Cleared so that the legend turns from the zero errors to the omitted ones.
    line.ZeroFrom.reset();
    line.Unplaced = 3;
    EXPECT_EQ(ConvergenceLegendText(line, 0), "Simpsonverfahren (3 Fehler über dem Zahlbereich ausgelassen)");
    EXPECT_EQ(PowerOfTenText(-12), "10⁻¹²");
}

// x^5 on [0; 1E830]: the lower sum at n = 1 is 0, its error beyond the
// extended range; the line leaves it out instead of placing it.
TEST(ComparisonTextsTest, ErrorsBeyondTheRange) {
    // f(1E830) = 1E4150 is still representable, but the integral 1E4980 / 6 exceeds the extended
    // maximum of about 1.19E4932. With a lower sum of 0 the error at n = 1 is that whole integral.
    const FunctionModel f = Polynomial({0, 0, 0, 0, 0, 1}, 0, 1E830L);
    const std::atomic<bool> stop{false};
    const ConvergenceLine line =
        *Convergence(IntegrationRule::RectangleLower, f, ExactIntegral(f), stop, OneThreadPlan());
    EXPECT_EQ(line.Unplaced, 1);
    for (const ConvergencePoint& p : line.Points) EXPECT_TRUE(IsFinite(p.AbsoluteError));
}

}  // namespace
}  // namespace kurvilo
