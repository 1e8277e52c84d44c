// SPDX-License-Identifier: GPL-3.0-or-later
#include "NewtonSteps.h"

#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>
#include <random>
#include <string>

#include "detail/ExactNumberText.h"
#include "ModelTestSupport.h"
#include "NumberText.h"
#include "integration/detail/ExactArithmetic.h"

namespace kurvilo {
namespace {

// An extended value's exact fraction in the general format is the value's
// own text: the two roundings are one.
TEST(ExactNumberText, AgreesWithTheFormatOfExtendedValues) {
    // The seed is fixed, so an index i reported by a failure can be run again with the same build.
    std::mt19937_64 random(40);
    std::uniform_int_distribution<int> exponent(-80, 80);
    for (int i = 0; i < 3000; ++i) {
        // A signed 64-bit integer times 2^(e - 63) lies within ±2^e, so with e from -80 to 80 the
        // values reach both far below and far above 1, and both signs occur.
        const Real v = Ldexp(static_cast<Real>(static_cast<std::int64_t>(random())), exponent(random) - 63);
        const Rational q = ExactRational(v);
        for (int precision : {1, 4, 15, 16})
            ASSERT_EQ(FormatGeneralExact(numerator(q), denominator(q), precision, ','),
                      FormatGeneral(v, precision, ','))
                << i;
    }
    EXPECT_EQ(FormatGeneralExact(1, 166464, 15, ','), "6,00730488273741E-6");
    EXPECT_EQ(FormatGeneralExact(-368, 15, 16, ','), "-24,53333333333333");
    // The sign may sit in the denominator, and a zero numerator gives a plain "0" whatever the
    // denominator.
    EXPECT_EQ(FormatGeneralExact(1, -3, 4, '.'), "-0.3333");
    EXPECT_EQ(FormatGeneralExact(0, 7, 15, ','), "0");
}

TEST(ExactNumberText, DifferingAndAgreeingDigits) {
    struct Case {
        const char *shown, *exact;
        // Half-open character range in shown, separator and sign counted. It runs from the first
        // deviating digit to the end of the mantissa: "0,1234" against "0,1243" gives 4 to 6. With
        // equal exponents the exponent part stays outside; with different ones the span covers the
        // whole text.
        std::optional<std::pair<std::size_t, std::size_t>> differing;
    };
    const Case differing[] = {
        {"6,00730488273748E-6", "6,00730488273741E-6", std::pair{15u, 16u}},
        {"-6,510416666666696E-5", "-6,510416666666667E-5", std::pair{16u, 18u}},
        {"1,5", "1,5", std::nullopt},
        {"9,99E-7", "1E-6", std::pair{0u, 7u}},  // another exponent: every digit
        {"0,1234", "0,1243", std::pair{4u, 6u}},
    };
    for (const Case& c : differing) {
        const std::optional<TextSpan> span = DifferingDigits(c.shown, c.exact);
        ASSERT_EQ(span.has_value(), c.differing.has_value()) << c.shown;
        if (span) {
            EXPECT_EQ(std::pair(span->From, span->To), *c.differing) << c.shown;
        }
    }
    const struct {
        const char *text, *target;
        // Length of the common start in characters, separator included: "0,8881" gives 6. A
        // separator with no agreeing digit after it does not count, so "0,93..." against "0,88..."
        // gives 1, not 2.
        std::size_t length;
    } agreeing[] = {
        {"0,888184399996935", "0,88817966758531", 6},
        {"0,88817966758531", "0,88817966758531", 16},
        {"1,12113402061856", "0,88817966758531", 0},
        {"12,5", "1,25", 0},            // other places
        {"-1,56", "1,56", 0},           // another sign
        {"1,2E-5", "1,3E-6", 0},        // another exponent
        {"1,2345E-5", "1,2399E-5", 4},  // "1,23"
        {"0,934003782850052", "0,88817966758531", 1},
        {"5", "5,5", 1},
    };
    for (const auto& c : agreeing) EXPECT_EQ(AgreeingLeadingDigits(c.text, c.target), c.length) << c.text;
}

// x^2 - 2 from 1: x_3 of exact arithmetic is 577/408, where f is 1/166464
// exactly, while the run shows 6,00730488273748E-6: only its last digit is
// noise. The digits of x_k agreeing with the last iterate are the bold ones.
TEST(NewtonSteps, MarksNoiseAgainstExactArithmetic) {
    const FunctionModel f = Polynomial({-2, 0, 1, 0, 0, 0}, -2, 2);
    NewtonRecord record;
    NewtonIteration(f, 1, 10, &record);
    const std::vector<NewtonRow> rows = NewtonRows(record, f, ',');
    ASSERT_EQ(rows.size(), record.Iterates.size());
    // Row k holds x_k, with the iterate in cell 0 and f(x_k) in cell 1. Row 3 is reached by 1,
    // 3/2, 17/12, 577/408.
    const NewtonCell& value = rows[3].Cells[1];
    EXPECT_EQ(value.Text, "6,00730488273748E-6");
    ASSERT_TRUE(value.Differing);
    EXPECT_EQ(value.Text.substr(value.Differing->From, value.Differing->To - value.Differing->From), "8");
    EXPECT_NE(value.ToolTip.find("x_3 = 577/408"), std::string::npos) << value.ToolTip;
    EXPECT_NE(value.ToolTip.find("f(x_3) = 6,00730488273741E-6"), std::string::npos) << value.ToolTip;

    // Each exact value, checked with rationals of its own: x_(k+1) = x_k - f/f'.
    Rational x = 1;
    // Four rows suffice: f is exactly -1, 1/4, 1/144 and 1/166464 there. A mark must appear
    // exactly when the shown text differs from the rounded exact value; otherwise the tooltip has
    // to confirm the agreement.
    for (std::size_t k = 0; k < 4; ++k) {
        const Rational fx = x * x - 2;
        const std::string exact = FormatGeneralExact(numerator(fx), denominator(fx), NewtonDigits, ',');
        const NewtonCell& cell = rows[k].Cells[1];
        EXPECT_EQ(cell.Differing.has_value(), cell.Text != exact) << k;
        EXPECT_NE(cell.ToolTip.find(cell.Differing ? exact : std::string("Stimmt")), std::string::npos) << k;
        // Must come last in the loop, since fx and the row belong to the old x.
        x -= fx / (2 * x);
    }
    EXPECT_EQ(rows[0].Cells[1].Text, "-1");
    EXPECT_FALSE(rows[0].Cells[1].Differing);
    // f is not evaluated at the last iterate: nothing to mark.
    EXPECT_EQ(rows.back().Cells[1].Text, "–");
    EXPECT_TRUE(rows.back().Cells[1].ToolTip.empty());

    // The last iterate is compared with itself, so its whole text agrees.
    EXPECT_EQ(rows.back().Cells[0].AgreeingLength, rows.back().Cells[0].Text.size());
    EXPECT_EQ(rows[0].Cells[0].AgreeingLength, 1u);  // "1" of 1,41421356237309
    // 17/12 = 1,41666... shares "1,41" with the last iterate 1,41421...
    EXPECT_EQ(rows[2].Cells[0].Text.substr(0, rows[2].Cells[0].AgreeingLength), "1,41");
}

// The exact path follows a quintic only while its fractions stay small.
TEST(NewtonSteps, ExactPathStopsAtItsBitBound) {
    const FunctionModel f = Polynomial({-1, 0.5L, 0, 0, 0, 1}, -2, 2);
    const std::vector<ExactNewtonStep> steps = ExactNewtonSteps(f, 1.5L, 1000, ',', 4096);
    // With x = p/q the next iterate is (8p^5 + 2q^5) / (q(10p^4 + q^4)), so each step makes the
    // fraction about five times as long. The 4096 bits therefore end the path after a few steps,
    // long before the 1000 allowed.
    EXPECT_GE(steps.size(), 3u);
    EXPECT_LT(steps.size(), 10u);
    EXPECT_EQ(steps[0].Fraction, "3/2");
}

TEST(NewtonSteps, StopLineAndNotes) {
    NewtonRecord record;
    NewtonIteration(DefaultFunction(), 1.5L, 10, &record);
    EXPECT_EQ(NewtonStopLine(record, 10),
              "Gestoppt nach 7 Schritten: x_7 und x_6 stimmen in den ersten 10 Nachkommastellen überein.");
    // A passed error text replaces the stop reason, even though this record ended by agreement.
    EXPECT_EQ(NewtonStopLine(record, 10, std::string("Gleitkommaüberlauf")),
              "Der Lauf endete mit dem Fehler „Gleitkommaüberlauf“.");
    EXPECT_EQ(NewtonNotes(record, Diagnose(record), ','), "");

    // x^3 - 2x + 2 from 0 cycles: f(0)/f'(0) = 2/-2 leads to 1, and f(1)/f'(1) = 1/1 leads back to
    // 0. Successive iterates never agree, so only the step limit ends the run. The start value
    // counts as an iterate, hence 1000001 after 1000000 steps.
    NewtonIteration(Polynomial({2, -2, 0, 1, 0, 0}, -2, 2), 0, 10, &record);
    EXPECT_EQ(NewtonStopLine(record, 10),
              "Gestoppt nach 1000000 Schritten, der Höchstzahl: keine Nullstelle gefunden. Gezeigt sind die "
              "ersten 1000 von 1000001 Näherungen.");
    EXPECT_EQ(NewtonNotes(record, Diagnose(record), ','),
              "Die Folge wiederholt sich ab x_0 mit der Periode 2.");
}

}  // namespace
}  // namespace kurvilo
