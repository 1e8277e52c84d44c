// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/ErrorBounds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "IntegrationTestSupport.h"
#include "ModelTestSupport.h"
#include "NumberText.h"
#include "integration/Comparison.h"
#include "integration/ExactIntegral.h"
#include "integration/detail/ExactMaximum.h"
#include <random>

namespace kurvilo {
namespace {

// Selects the rules by whether BoundTermsOf has terms for them, which is why the tests may
// dereference its result for these rules without asking again.
std::vector<IntegrationRule> ClosedRules() {
    std::vector<IntegrationRule> rules;
    for (const IntegrationRuleInfo& info : IntegrationRules)
        if (BoundTermsOf(info.Rule)) rules.push_back(info.Rule);
    return rules;
}

// Coefficients[k] belongs to x^k, and A and B are the ends of the interval, with A below B in
// every entry.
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
        const Real maximum = detail::ExactMaximum(m.G, m.Lo, m.Hi).Upward();
        EXPECT_GE(maximum, m.Expected * (1 - 0x1p-62L)) << static_cast<double>(m.Expected);
        EXPECT_LE(maximum, m.Expected * (1 + 0x1p-62L)) << static_cast<double>(m.Expected);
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
            // The rule's valid counts are the multiples of this step, so the search and the
            // neighbour check both move by it.
            const std::uint64_t step = BoundTermsOf(rule)->CountStep;
            for (const Real epsilon : {10.0L, 1.0L, 1E-2L, 1E-4L, 1E-6L, 3.7E-9L}) {
                const std::optional<std::uint64_t> count = bounds.CountFor(rule, epsilon);
                ASSERT_TRUE(count);
                constexpr std::uint64_t SearchLimit = 5000;
                std::uint64_t n = step;
                while (n <= SearchLimit && *bounds.Bound(rule, n) > epsilon) n += step;
                // Beyond the scanned range only the neighbours are checked: the bound falls as n
                // grows, so meeting the tolerance at the count and missing it one step earlier
                // proves it is the first. For x^5 on [-1, 3] the rectangle bound is 405 * 16 /
                // (2n) = 3240 / n: a tolerance of 1 is settled by the scan, 0.01 needs about
                // 324000.
                if (n > SearchLimit) {
                    EXPECT_GT(*count, SearchLimit);
                    EXPECT_LE(*bounds.Bound(rule, *count), epsilon);
                    EXPECT_GT(*bounds.Bound(rule, *count - step), epsilon);
                } else {
                    EXPECT_EQ(*count, n) << InfoOf(rule).Name << " eps=" << static_cast<double>(epsilon);
                }
            }
            // No count may be given for a tolerance of 0 or less, not even for the constant, whose
            // bound is 0 from the first count on.
            EXPECT_FALSE(bounds.CountFor(rule, 0));
            EXPECT_FALSE(bounds.CountFor(rule, -1));
        }
        EXPECT_FALSE(bounds.Bound(IntegrationRule::Romberg, 4));
        EXPECT_FALSE(bounds.CountFor(IntegrationRule::Romberg, 1E-6L));
    }
}

TEST(ErrorBoundsTest, HugeIntervalsAndTinyTolerances) {
    // The fifth power of the width 2E1000 is about 3E5001, past the largest extended value of
    // about 1E4932, so the bound has to become infinite and no count can meet a tolerance.
    const ErrorBounds wide(Polynomial({0, 0, 0, 0, 0, 1}, -1E1000L, 1E1000L));
    EXPECT_EQ(*wide.Bound(IntegrationRule::Simpson, 10), std::numeric_limits<Real>::infinity());
    EXPECT_FALSE(wide.CountFor(IntegrationRule::Simpson, 1E-6L));
    const ErrorBounds narrow(DefaultFunction());
    // The tolerance itself is representable, but the count it calls for, around 1E4003, fits no
    // 64-bit integer.
    EXPECT_FALSE(narrow.CountFor(IntegrationRule::RectangleUpper, 1E-4000L));
    // The largest |f'| is 196 at x = 2, so the bound is 1568 / n and the count about 1.6E17. It
    // needs 64 bits, and its neighbour differs by less than a double could tell apart.
    const std::optional<std::uint64_t> count = narrow.CountFor(IntegrationRule::RectangleLower, 1E-14L);
    ASSERT_TRUE(count);
    EXPECT_LE(*narrow.Bound(IntegrationRule::RectangleLower, *count), 1E-14L);
    EXPECT_GT(*narrow.Bound(IntegrationRule::RectangleLower, *count - 1), 1E-14L);
}

// A bound shortened for display must stay a bound.
TEST(ErrorBoundsTest, RoundUpToDigits) {
    // Rounding to nearest would fail here: 1.2341E-7 would become 1.234E-7, below the value.
    // 9999.1 carries into a new digit, while values that fit the digits, such as 0.0625, must stay
    // as they are.
    const std::tuple<Real, int, const char*> cases[] = {
        {1.2341E-7L, 4, "1,235E-7"},  {9999.1L, 4, "1E4"}, {0.0625L, 4, "0,0625"},
        {2.0L / 3, 4, "0,6667"},      {0.75L, 4, "0,75"},  {0x1p-30L, 4, "9,314E-10"},
        {123456789, 16, "123456789"},
    };
    for (const auto& [v, digits, text] : cases) {
        const Real up = RoundUpToDigits(v, digits);
        EXPECT_EQ(FormatGeneral(up, digits, Comma), text) << static_cast<double>(v);
        // Reading the shown text back checks the whole way to the display, so neither the
        // formatting nor the parsing may fall below the value.
        EXPECT_GE(TextToReal(FormatGeneral(up, digits, Comma), Comma), v);
    }
    // Zero has no leading digit from which to count the others, so it is tested apart.
    EXPECT_EQ(RoundUpToDigits(Real{0}, 4), 0);
}

Rational PowerOf(const Rational& x, int k) {
    Rational p = 1;
    for (int i = 0; i < k; ++i) p *= x;
    return p;
}
Real RoundUpward(const Rational& q) { return detail::RoundedUpward({numerator(q), denominator(q)}); }

// The reference answers from the definitions in exact rational
// arithmetic, independent of the enclosures the model uses.
Integer TenTo(long e) { return pow(Integer(10), static_cast<unsigned>(e)); }
Rational DecimalValue(const ExactDecimal& d) {
    return d.Exponent >= 0 ? Rational(Integer(d.Digits) * TenTo(d.Exponent))
                           : Rational(Integer(d.Digits), TenTo(-d.Exponent));
}
// The smallest m 10^e >= v > 0 with four digits in m, exactly.
Rational TenToRational(long e) { return e >= 0 ? Rational(TenTo(e)) : Rational(Integer(1), TenTo(-e)); }
Rational FourDigitsUp(const Rational& v) {
    long e = 0;
    while (v >= TenToRational(e + 4)) ++e;
    while (v < TenToRational(e + 3)) --e;
    const Rational scaled = v / TenToRational(e);
    Integer m = numerator(scaled) / denominator(scaled);
    if (Rational(m) < scaled) ++m;
    return Rational(m) * TenToRational(e);
}
// The smallest multiple n of step with n^p >= x.
std::uint64_t SmallestPowerAtLeast(const Rational& x, int p, std::uint64_t step) {
    auto fits = [&](std::uint64_t m) {
        return Rational(pow(Integer(m * step), static_cast<unsigned>(p))) >= x;
    };
    std::uint64_t m =
        static_cast<std::uint64_t>(std::max(1.0, std::pow(x.convert_to<double>(), 1.0 / p) / step - 2));
    while (m > 1 && fits(m - 1)) --m;
    while (!fits(m)) ++m;
    return m * step;
}
Rational ValueOf(const std::vector<Rational>& g, const Rational& x) {
    Rational s = 0;
    for (auto c = g.rbegin(); c != g.rend(); ++c) s = s * x + *c;
    return s;
}

// A case whose max|f^(k)| is known exactly: g = f^(k) = A - B (q x - p)^2
// has its extremum A at x = p/q, which need not be a binary fraction.
struct KnownMaximum {
    FunctionModel F;
    int K;
    Rational Maximum;
};

KnownMaximum Parabolic(int k, Real A, Real B, Real q, Real p, Real lo, Real hi) {
    std::array<Real, 6> c{};
    if (k == 1) {
        // f = A x - B (q x - p)^3 / (3q) without its constant
        c = {0, A - B * p * p, B * q * p, -B * q * q / 3, 0, 0};
    } else {
        // f = A x^2/2 - B (q x - p)^4 / (12 q^2) without its linear part
        c = {0, 0, A / 2 - B * p * p / 2, B * q * p / 3, -B * q * q / 12, 0};
    }
    const FunctionModel f = Polynomial(c, lo, hi);
    std::vector<Rational> g = {ExactRational(A) - ExactRational(B) * ExactRational(p) * ExactRational(p),
                               2 * ExactRational(B) * ExactRational(q) * ExactRational(p),
                               -ExactRational(B) * ExactRational(q) * ExactRational(q)};
    const Rational centre = ExactRational(p) / ExactRational(q);
    Rational maximum = max(abs(ValueOf(g, ExactRational(lo))), abs(ValueOf(g, ExactRational(hi))));
    if (centre >= ExactRational(lo) && centre <= ExactRational(hi))
        maximum = max(maximum, abs(ExactRational(A)));
    return {f, k, maximum};
}

// "Schranke", its maximum and "n für ε" against the definitions: the cases
// of the report and a seeded table, with maxima at thirds and sixths and
// tolerances that meet a bound exactly.
TEST(ErrorBoundsTest, ExactBoundsAndCounts) {
    std::vector<KnownMaximum> cases = {
        // -3x^3 + 3x^2 on [0; 0,5]: max|f'| = 1 at x = 1/3
        {Polynomial({0, 0, 3, -3, 0, 0}, 0, 0.5L), 1, 1},
        // x^5 - 5x^3 on [-1,5; 1,5]: max|f'| = 11,25 at x = sqrt(1,5)
        {Polynomial({0, 0, 0, -5, 0, 1}, -1.5L, 1.5L), 1, Rational(45, 4)},
        // 3x^2 on [0; 2]: f' = 6x, f'' = 6
        {Polynomial({0, 0, 3, 0, 0, 0}, 0, 2), 1, 12},
        {Polynomial({0, 0, 3, 0, 0, 0}, 0, 2), 2, 6},
        {DefaultFunction(), 1, 196},
    };
    std::mt19937_64 random(40);
    auto pick = [&](int lo, int hi) {
        return static_cast<int>(random() % static_cast<unsigned>(hi - lo + 1)) + lo;
    };
    for (int i = 0; i < 60; ++i) {
        const int k = 1 + i % 2;
        const Real scale = Ldexp(Real(1), pick(-3, 3));
        const Real q = (k == 1 ? 3 : 6) * scale;
        const Real p = pick(-7, 7);
        const Real centre = p / q;
        const Real lo = NearbyInt((centre - pick(1, 9) / Real(8)) * 16) / 16;
        const Real hi = lo + pick(1, 40) / Real(16);
        cases.push_back(Parabolic(k, pick(-20, 20) / Real(4), pick(1, 12) / Real(4), q, p, lo, hi));
    }
    for (const KnownMaximum& c : cases) {
        const ErrorBounds bounds(c.F);
        const Rational width = ExactRational(c.F.IntervalEnd) - ExactRational(c.F.IntervalStart);
        const std::string where = FormatGeneral(c.F.IntervalStart, 8, Comma) + "; " +
                                  FormatGeneral(c.F.IntervalEnd, 8, Comma) + " k=" + std::to_string(c.K);
        const auto exact = bounds.ExactMaxAbsDerivative(c.K);
        ASSERT_TRUE(exact) << where;
        EXPECT_EQ(Rational(Integer(exact->first), Integer(exact->second)), c.Maximum) << where;
        if (c.Maximum > 0) {
            EXPECT_EQ(bounds.MaxAbsDerivative(c.K, 4), RoundToReal(FourDigitsUp(c.Maximum))) << where;
        }
        EXPECT_EQ(bounds.MaxAbsDerivative(c.K), RoundUpward(c.Maximum)) << where;
        for (const IntegrationRule rule : ClosedRules()) {
            const BoundTerms terms = *BoundTermsOf(rule);
            if (terms.Derivative != c.K) continue;
            auto exactBound = [&](std::uint64_t n) -> Rational {
                return PowerOf(width, terms.Power + 1) * c.Maximum /
                       (Rational(terms.Divisor) * PowerOf(Rational(n), terms.Power));
            };
            for (const std::uint64_t n : {3u, 6u, 9u, 30u, 999u}) {
                const Rational b = exactBound(n);
                if (b == 0) continue;
                EXPECT_EQ(*bounds.Bound(rule, n, 4), RoundToReal(FourDigitsUp(b))) << where << " n=" << n;
                EXPECT_EQ(*bounds.Bound(rule, n), RoundUpward(b)) << where << " n=" << n;
            }
            if (c.Maximum == 0) continue;
            std::vector<ExactDecimal> tolerances = {{"1", -6}, {"1", -5}, {"4", -2}, {"1", -3}, {"37", -10}};
            // Tolerances that meet a bound exactly: the bound at n = 10^j
            // when it is a decimal of few digits.
            for (const std::uint64_t n : {10u, 1000u, 100000u}) {
                Rational b = exactBound(n * terms.CountStep);
                long e = 0;
                while (denominator(b) != 1 && e < 40) {
                    b *= 10;
                    ++e;
                }
                if (denominator(b) == 1) tolerances.push_back({numerator(b).str(), -e});
            }
            for (const ExactDecimal& epsilon : tolerances) {
                const Rational x = PowerOf(width, terms.Power + 1) * c.Maximum /
                                   (Rational(terms.Divisor) * DecimalValue(epsilon));
                EXPECT_EQ(bounds.CountFor(rule, epsilon),
                          SmallestPowerAtLeast(x, terms.Power, terms.CountStep))
                    << where << " " << InfoOf(rule).Name << " eps=" << epsilon.Digits << "E"
                    << epsilon.Exponent;
            }
        }
    }
}

// The numbers of the report, as the comparison shows them.
TEST(ErrorBoundsTest, ReportedCases) {
    const ErrorBounds square(Polynomial({0, 0, 3, 0, 0, 0}, 0, 2));
    EXPECT_EQ(FormatGeneral(*square.Bound(IntegrationRule::TrapezoidChord, 10, 4), 4, Comma), "0,04");
    EXPECT_EQ(square.CountFor(IntegrationRule::TrapezoidChord, ExactDecimal{"4", -2}), 10u);
    EXPECT_EQ(square.CountFor(IntegrationRule::RectangleUpper, ExactDecimal{"4", -2}), 600u);
    // The binary value of 0,04 lies below the decimal: one more.
    EXPECT_EQ(square.CountFor(IntegrationRule::TrapezoidChord, 0.04L), 11u);
    EXPECT_EQ(ErrorBounds(DefaultFunction()).CountFor(IntegrationRule::RectangleUpper, ExactDecimal{"1", -5}),
              156800000u);
    const ErrorBounds third(Polynomial({0, 0, 3, -3, 0, 0}, 0, 0.5L));
    EXPECT_EQ(third.MaxAbsDerivative(1, 4), 1);
    EXPECT_EQ(FormatGeneral(*third.Bound(IntegrationRule::RectangleUpper, 5, 4), 4, Comma), "0,025");
    EXPECT_EQ(third.CountFor(IntegrationRule::RectangleUpper, ExactDecimal{"1", -6}), 125000u);
    const ErrorBounds quintic(Polynomial({0, 0, 0, -5, 0, 1}, -1.5L, 1.5L));
    EXPECT_EQ(FormatGeneral(quintic.MaxAbsDerivative(1, 4), 4, Comma), "11,25");
}

}  // namespace
}  // namespace kurvilo
