// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/ErrorBounds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "IntegrationTestSupport.h"
#include "ModelTestSupport.h"
#include "NumberText.h"
#include "integration/Comparison.h"
#include "integration/ExactIntegral.h"
#include "integration/detail/ExactArithmetic.h"

namespace kurvilo {
namespace {

std::vector<IntegrationRule> ClosedRules() {
    std::vector<IntegrationRule> rules;
    for (const IntegrationRuleInfo& info : IntegrationRules)
        if (BoundTermsOf(info.Rule)) rules.push_back(info.Rule);
    return rules;
}

struct Case {
    std::array<Real, 6> Coefficients;
    Real A;
    Real B;
};

const Case Functions[] = {
    {{-12, 4, 4, 4, 4, 0}, -2, 2},                  // the default function
    {{2, 0, -3, 0, 1, 0}, -1, 2},                   // x^4 - 3x^2 + 2
    {{0, 0, 0, 0, 0, 1}, -1, 3},                    // x^5
    {{0.5L, 1, 0, -3, 0, 0.125L}, -2.5L, 1.75L},    // 0.125x^5 - 3x^3 + x + 0.5
    {{1, -7, 0.25L, 2, -1.5L, 0.75L}, 0.1L, 0.3L},  // all terms, a short interval
    {{-5, 3, -2, 1, 0, 0}, -3, 4},                  // a cubic: Simpson's bound is 0
    {{0, 0, 0, 0, 1, 0}, 1000, 1000.5L},            // far from 0
    {{7, 0, 0, 0, 0, 0}, -1, 1},                    // a constant: every bound is 0
};

// The classical bounds hold for the exact sums; a run adds its rounding.
TEST(ErrorBoundsTest, EveryErrorLiesWithinItsBound) {
    for (const Case& c : Functions) {
        const FunctionModel f = Polynomial(c.Coefficients, c.A, c.B);
        const ExactIntegral exact(f);
        const ErrorBounds bounds(f);
        for (const IntegrationRule rule : ClosedRules())
            for (const std::uint32_t n : {1u, 2u, 3u, 4u, 7u, 12u, 99u, 100u, 300u}) {
                const std::optional<Real> bound = bounds.Bound(rule, n);
                if (rule == IntegrationRule::ThreeEighths && n % 3 != 0) {
                    EXPECT_FALSE(bound);
                    continue;
                }
                ASSERT_TRUE(bound);
                const Real error = Abs(exact.ErrorOf(Integrated(rule, f, n).value()));
                EXPECT_LE(error, *bound + RoundingLevel(f, 2 * std::uint64_t{n} + 2))
                    << InfoOf(rule).Name << " n=" << n << " a=" << static_cast<double>(c.A);
            }
    }
}

// x^k has the constant k-th derivative k!: every local error equals its
// bound, and so does the sum.
TEST(ErrorBoundsTest, BoundIsAttainedByThePowerOfItsDerivative) {
    const std::pair<Real, Real> intervals[] = {{0, 1}, {-2, 2}, {1, 3.5L}};
    for (const IntegrationRule rule : ClosedRules()) {
        const int k = BoundTermsOf(rule)->Derivative;
        std::array<Real, 6> coefficients{};
        coefficients[static_cast<std::size_t>(k)] = 1;
        for (const auto& [a, b] : intervals) {
            const FunctionModel f = Polynomial(coefficients, a, b);
            const ExactIntegral exact(f);
            const ErrorBounds bounds(f);
            EXPECT_EQ(bounds.MaxAbsDerivative(k), k == 4 ? 24 : k);  // k!
            for (const std::uint32_t n : {3u, 6u, 30u}) {
                const Real bound = *bounds.Bound(rule, n);
                const Real error = Abs(exact.ErrorOf(Integrated(rule, f, n).value()));
                EXPECT_NEAR(
                    static_cast<double>(error), static_cast<double>(bound),
                    static_cast<double>(RoundingLevel(f, 2 * std::uint64_t{n} + 2) + bound * 0x1p-60L))
                    << InfoOf(rule).Name << " n=" << n;
            }
        }
    }
}

// The maximum from the zeros of g': never below any value of |g|, and
// as close to the true maximum as the extended format allows.
TEST(ErrorBoundsTest, MaximumOfAPolynomial) {
    struct Maximum {
        std::vector<Rational> G;
        Real Lo, Hi;
        Real Expected;
    };
    const Real root = std::sqrt(2.0L / 3);
    const Maximum cases[] = {
        {{0, -2, 0, 1}, -1, 1, 4.0L / 3 * root},               // x^3 - 2x: inside, irrational
        {{0, -3, 0, 1}, -1.5L, 1.5L, 2},                       // x^3 - 3x: at x = -1 and 1
        {{0, -3, 0, 1}, -3, 3, 18},                            // at the ends
        {{-1, 0, 0, 0, 1}, -0.5L, 0.5L, 1},                    // x^4 - 1: at 0, a double zero of g'
        {{0, 0, 1, -2, 1}, -0.25L, 1.25L, 0.09765625L},        // x^2 (x - 1)^2: at both ends
        {{Rational(1, 3), 1, -1, 0}, 0, 1, 1.0L / 3 + 0.25L},  // 1/3 + x - x^2, at 1/2
        {{5}, -1, 1, 5},
    };
    for (const Maximum& m : cases) {
        const Real maximum = MaxAbsOnInterval(m.G, m.Lo, m.Hi);
        EXPECT_GE(maximum, m.Expected * (1 - 0x1p-62L)) << static_cast<double>(m.Expected);
        EXPECT_LE(maximum, m.Expected * (1 + 0x1p-60L)) << static_cast<double>(m.Expected);
        // No sampled value exceeds it, evaluated exactly.
        for (int i = 0; i <= 4000; ++i) {
            const Rational x = ExactRational(m.Lo + (m.Hi - m.Lo) * i / 4000);
            Rational value = 0;
            for (auto c = m.G.rbegin(); c != m.G.rend(); ++c) value = value * x + *c;
            ASSERT_LE(abs(value), ExactRational(maximum)) << i;
        }
    }
}

TEST(ErrorBoundsTest, CountForToleranceIsTheFirstCountWhoseBoundMeetsIt) {
    for (const Case& c : Functions) {
        const FunctionModel f = Polynomial(c.Coefficients, c.A, c.B);
        const ErrorBounds bounds(f);
        for (const IntegrationRule rule : ClosedRules()) {
            const std::uint64_t step = BoundTermsOf(rule)->CountStep;
            for (const Real epsilon : {10.0L, 1.0L, 1E-2L, 1E-4L, 1E-6L, 3.7E-9L}) {
                const std::optional<std::uint64_t> count = bounds.CountFor(rule, epsilon);
                ASSERT_TRUE(count);
                constexpr std::uint64_t SearchLimit = 5000;
                std::uint64_t n = step;
                while (n <= SearchLimit && *bounds.Bound(rule, n) > epsilon) n += step;
                if (n > SearchLimit) {
                    EXPECT_GT(*count, SearchLimit);
                    EXPECT_LE(*bounds.Bound(rule, *count), epsilon);
                    EXPECT_GT(*bounds.Bound(rule, *count - step), epsilon);
                } else {
                    EXPECT_EQ(*count, n) << InfoOf(rule).Name << " eps=" << static_cast<double>(epsilon);
                }
            }
            EXPECT_FALSE(bounds.CountFor(rule, 0));
            EXPECT_FALSE(bounds.CountFor(rule, -1));
        }
        EXPECT_FALSE(bounds.Bound(IntegrationRule::Romberg, 4));
        EXPECT_FALSE(bounds.CountFor(IntegrationRule::Romberg, 1E-6L));
    }
}

TEST(ErrorBoundsTest, HugeIntervalsAndTinyTolerances) {
    const ErrorBounds wide(Polynomial({0, 0, 0, 0, 0, 1}, -1E1000L, 1E1000L));
    EXPECT_EQ(*wide.Bound(IntegrationRule::Simpson, 10), std::numeric_limits<Real>::infinity());
    EXPECT_FALSE(wide.CountFor(IntegrationRule::Simpson, 1E-6L));
    const ErrorBounds narrow(DefaultFunction());
    EXPECT_FALSE(narrow.CountFor(IntegrationRule::RectangleUpper, 1E-4000L));
    const std::optional<std::uint64_t> count = narrow.CountFor(IntegrationRule::RectangleLower, 1E-14L);
    ASSERT_TRUE(count);
    EXPECT_LE(*narrow.Bound(IntegrationRule::RectangleLower, *count), 1E-14L);
    EXPECT_GT(*narrow.Bound(IntegrationRule::RectangleLower, *count - 1), 1E-14L);
}

// A bound shortened for display must stay a bound.
TEST(ErrorBoundsTest, RoundUpToDigits) {
    const std::tuple<Real, int, const char*> cases[] = {
        {1.2341E-7L, 4, "1,235E-7"},  {9999.1L, 4, "1E4"}, {0.0625L, 4, "0,0625"},
        {2.0L / 3, 4, "0,6667"},      {0.75L, 4, "0,75"},  {0x1p-30L, 4, "9,314E-10"},
        {123456789, 16, "123456789"},
    };
    for (const auto& [v, digits, text] : cases) {
        const Real up = RoundUpToDigits(v, digits);
        EXPECT_EQ(FormatGeneral(up, digits, Comma), text) << static_cast<double>(v);
        EXPECT_GE(TextToReal(FormatGeneral(up, digits, Comma), Comma), v);
    }
    EXPECT_EQ(RoundUpToDigits(Real{0}, 4), 0);
}

}  // namespace
}  // namespace kurvilo
