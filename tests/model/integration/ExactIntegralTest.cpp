// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/ExactIntegral.h"
#include "integration/detail/ExactArithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ModelTestSupport.h"
#include <vector>
#include <algorithm>

namespace kurvilo {
namespace {

using Limits = std::numeric_limits<Real>;

// 2^e as a rational, for exponents far outside the extended range.
Rational Power2(long e) {
    // The shift count must not be negative, so the magnitude is shifted and the sign of e decides
    // whether the power is the numerator or the denominator: e = -2 gives 1/4.
    const Integer power = Integer(1) << static_cast<unsigned long>(e >= 0 ? e : -e);
    return e >= 0 ? Rational(power) : Rational(Integer(1), power);
}

TEST(RoundToRealTest, RoundsOnceToNearestWithTiesToEven) {
    const Real tiny = Limits::denorm_min();  // 2^-16445
    const Real largest = Limits::max();      // (2^64 - 1) 2^16320
    // Taken as a rational so that fractions of a spacing can be added without rounding. The
    // spacing here is 2^16320, so adding 2^16319 lands exactly halfway to 2^16384, and that tie
    // goes to infinity.
    const Rational exactLargest = ExactRational(largest);
    struct Case {
        const char* what;
        Rational q;
        Real expected;
    };
    // Just above 1 the spacing is 2^-63, so 1 + 2^-64 is a tie and goes down to the even 1, while
    // 1 + 3 * 2^-64 lies between an odd and an even neighbour and goes up. The added 2^-200 is far
    // too small for a Real next to 1; it breaks the tie only if the rounding looks at the whole
    // rational.
    const Case cases[] = {
        {"zero", 0, 0},
        {"one", 1, 1},
        {"negative half-integer", Rational(-7, 2), -3.5L},
        {"a third", Rational(1, 3), 1.0L / 3},
        {"a tenth", Rational(1, 10), 0.1L},
        {"halfway above 1: to the even 1", 1 + Power2(-64), 1},
        {"halfway, odd below: up", 1 + 3 * Power2(-64), 1 + 0x1p-62L},
        {"just above halfway: up", 1 + Power2(-64) + Power2(-200), 1 + 0x1p-63L},
        {"halfway below 1, where the spacing halves: to 1", 1 - Power2(-65), 1},
        {"just below 1: to 1 - 2^-64", 1 - Power2(-65) - Power2(-200), 1 - 0x1p-64L},
        {"2^64 + 1: to the even 2^64", Power2(64) + 1, 0x1p64L},
        {"2^64 + 3: to 2^64 + 4", Power2(64) + 3, 0x1p64L + 4},
        {"smallest subnormal", Power2(-16445), tiny},
        {"half of it: to the even 0", Power2(-16446), 0},
        {"three quarters of it: up", 3 * Power2(-16447), tiny},
        {"one and a half of it: to the even 2", 3 * Power2(-16446), 2 * tiny},
        {"far below the subnormals", -Power2(-20000), 0},
        {"halfway below the smallest normal: to it", Power2(-16382) - Power2(-16446), 0x1p-16382L},
        {"largest finite", exactLargest, largest},
        {"a quarter spacing above the largest: down", exactLargest + Power2(16318), largest},
        {"halfway above the largest: to infinity", exactLargest + Power2(16319), Limits::infinity()},
        {"2^16384", Power2(16384), Limits::infinity()},
        {"-2^20000", -Power2(20000), -Limits::infinity()},
    };
    for (const Case& c : cases) {
        // Zeros of either sign compare equal, so the tiny negative case checks the magnitude but
        // not the sign of its zero.
        EXPECT_EQ(RoundToReal(c.q), c.expected) << c.what;
    }
}

TEST(ExactRationalTest, HoldsEveryBit) {
    EXPECT_EQ(ExactRational(0.5L), Rational(1, 2));
    EXPECT_EQ(ExactRational(-12), Rational(-12));
    EXPECT_EQ(ExactRational(Limits::denorm_min()), Power2(-16445));
    EXPECT_EQ(ExactRational(1 + 0x1p-63L), 1 + Power2(-63));
    // These values cover full mantissas, both ends of the normal range and a subnormal. Each must
    // survive the round trip unchanged, except that the sign of -0 is not compared.
    for (const Real v : std::initializer_list<Real>{0.1L, -1.0L / 3, Limits::max(), Limits::min(),
                                                    3 * Limits::denorm_min(), -0.0L})
        EXPECT_EQ(RoundToReal(ExactRational(v)), v);
}

TEST(ExactIntegralTest, PowersOnTheUnitInterval) {
    for (std::size_t k = 0; k < 6; ++k) {
        // A fresh zeroed array in each turn leaves x^k as the only term.
        std::array<Real, 6> c{};
        c[k] = 1;
        const ExactIntegral exact(Polynomial(c, 0, 1));
        EXPECT_EQ(ExactValue(exact), Rational(1, static_cast<int>(k + 1))) << "x^" << k;
        // One division of two exact integers rounds once, so it must agree bit for bit with the
        // exact 1/(k + 1) rounded once.
        EXPECT_EQ(exact.Value(), 1.0L / static_cast<Real>(k + 1)) << "x^" << k;
    }
}

TEST(ExactIntegralTest, DefaultFunction) {
    const ExactIntegral exact(Polynomial({-12, 4, 4, 4, 4, 0}, -2, 2));
    // The odd powers cancel on [-2, 2], which leaves -48 + 64/3 + 256/5 = 368/15.
    EXPECT_EQ(ExactValue(exact), Rational(368, 15));
    EXPECT_EQ(exact.Value(), 368.0L / 15);
}

// Coefficients and ends that are no short binary fractions: the integral is
// that of the stored values, rounded once, which the hardware's single
// correctly rounded operation reproduces in these cases.
TEST(ExactIntegralTest, NoShortFractions) {
    const Real tenth = 0.1L;
    const Real third = 1.0L / 3;
    // The integral of x^2 over [0, 3] is 9, so the result is nine times the stored tenth, not
    // 9/10.
    EXPECT_EQ(ExactIntegral(Polynomial({0, 0, tenth, 0, 0, 0}, 0, 3)).Value(), 9 * tenth);
    EXPECT_EQ(ExactIntegral(Polynomial({0, 0, third, 0, 0, 0}, 0, 1)).Value(), third / 3);
    EXPECT_EQ(ExactIntegral(Polynomial({1, 0, 0, 0, 0, 0}, 0, tenth)).Value(), tenth);
    EXPECT_EQ(ExactIntegral(Polynomial({0, 2, 0, 0, 0, 0}, 0, tenth)).Value(), tenth * tenth);
}

// The error of 1/4 against 1/3 is 1/12 rounded once; rounding 1/3 first
// would leave 1/12 + 4 times the rounding of 1/12.
TEST(ExactIntegralTest, ErrorIsRoundedOnce) {
    const ExactIntegral third(Polynomial({0, 0, 1, 0, 0, 0}, 0, 1));
    EXPECT_EQ(third.ErrorOf(0.25L), 1.0L / 12);
    EXPECT_NE(third.ErrorOf(0.25L), third.Value() - 0.25L);
    // The sign is exact minus approximation: 1/3 - 1/2 = -1/6.
    EXPECT_EQ(third.ErrorOf(0.5L), -1.0L / 6);
}

// The rules' values in exact arithmetic, node by node, against the
// closed forms RuleError uses; and the fraction of the exact value.
Rational ExactRule(IntegrationRule rule, const FunctionModel& f, std::uint32_t n) {
    const Rational a = ExactRational(f.IntervalStart), b = ExactRational(f.IntervalEnd);
    auto value = [&](const Rational& x) -> Rational {
        Rational s = 0;
        // Horner's scheme from the fifth power down; k is signed so that the loop can end below 0.
        for (int k = 5; k >= 0; --k) s = s * x + ExactRational(f.Coefficients[static_cast<std::size_t>(k)]);
        return s;
    };
    auto chord = [&](std::uint64_t parts) -> Rational {
        // The step is an exact quotient, so the nodes carry no rounding and a + h * parts is b
        // itself.
        const Rational h = (b - a) / parts;
        Rational s = (value(a) + value(b)) / 2;
        for (std::uint64_t i = 1; i < parts; ++i) s += value(a + h * i);
        return s * h;
    };
    const Rational h = (b - a) / n;
    Rational s = 0;
    switch (rule) {
    case IntegrationRule::RectangleUpper:
        for (std::uint32_t i = 1; i <= n; ++i) s += value(a + h * i);
        return s * h;
    case IntegrationRule::RectangleLower:
        for (std::uint32_t i = 0; i < n; ++i) s += value(a + h * i);
        return s * h;
    case IntegrationRule::TrapezoidChord: return chord(n);
    case IntegrationRule::TrapezoidTangent:
        // The product with h is formed first and is rational, so the division by 2 keeps the half:
        // j = 1 gives a + h/2.
        for (std::uint32_t j = 1; j <= n; ++j) s += value(a + h * (2 * j - 1) / 2);
        return s * h;
    case IntegrationRule::Simpson:
        for (std::uint32_t j = 1; j <= n; ++j)
            s += value(a + h * (j - 1)) + 4 * value(a + h * (2 * j - 1) / 2) + value(a + h * j);
        return s * h / 6;
    case IntegrationRule::ThreeEighths:
        // Each turn covers three subintervals, so n must be a multiple of 3. Inner borders are
        // added by both neighbouring groups and so get weight 2.
        for (std::uint32_t j = 0; j < n; j += 3)
            s += value(a + h * j) + 3 * value(a + h * (j + 1)) + 3 * value(a + h * (j + 2)) +
                 value(a + h * (j + 3));
        return s * h * 3 / 8;
    case IntegrationRule::Romberg: {
        // Indices start at 1 as in the formulas, so row 0 and column 0 stay zero. Here n counts
        // levels: row i starts from the chord sum with 2^(i-1) subintervals.
        std::vector<std::vector<Rational>> r(n + 1, std::vector<Rational>(n + 1));
        for (std::uint32_t i = 1; i <= n; ++i) r[i][1] = chord(std::uint64_t{1} << (i - 1));
        for (std::uint32_t j = 2; j <= n; ++j)
            for (std::uint32_t i = 1; i + j - 1 <= n; ++i) {
                // This is 4^(j-1): 4 for column 2, 16 for column 3. Each column is one row shorter
                // than the one before, until only r[1][n] is left.
                const Rational four = Rational(Integer(1) << (2 * (j - 1)));
                r[i][j] = (four * r[i + 1][j - 1] - r[i][j - 1]) / (four - 1);
            }
        return r[1][n];
    }
    }
    return 0;
}

TEST(ExactIntegralTest, RuleErrorsOfExactArithmetic) {
    const FunctionModel functions[] = {
        DefaultFunction(),
        Polynomial({0.1L, -1.0L / 3, 0.7L, 2.5L, -0.25L, 1.5L}, -0.3L, 1.9L),
        Polynomial({0, 0, 0, 0, 1, 0}, 0, 2),
        Polynomial({1, -7, 0.25L, 2, -1.5L, 0.75L}, 1E3L, 1.5E3L),
    };
    for (const FunctionModel& f : functions) {
        const ExactIntegral exact(f);
        for (const IntegrationRuleInfo& info : IntegrationRules)
            for (const std::uint32_t n : {2u, 3u, 5u, 6u, 12u}) {
                // Without this skip the three-eighths sum above would run past b: for n = 5 its
                // second group starts at j = 3 and reaches node 6.
                if (!AcceptsCount(info.Rule, n)) continue;
                // Six levels already need 32 subintervals and twelve would need 2048, all in
                // rationals, so for Romberg n = 12 repeats n = 6.
                const std::uint32_t count = info.Rule == IntegrationRule::Romberg ? std::min(n, 6u) : n;
                // Both sides round the same exact difference once, so equality is demanded without
                // a tolerance.
                EXPECT_EQ(exact.RuleError(info.Rule, count),
                          RoundToReal(ExactValue(exact) - ExactRule(info.Rule, f, count)))
                    << info.Name << " n=" << n;
            }
    }
    // Simpson's error at 2n for x^4 on [0; 2], n = 4: -(2/8)^4 (2/2880) 24 2.
    const ExactIntegral quartic(Polynomial({0, 0, 0, 0, 1, 0}, 0, 2));
    EXPECT_EQ(quartic.RuleError(IntegrationRule::Simpson, 8), RoundToReal(-Rational(1, 15360)));
}

TEST(ExactIntegralTest, FractionOfTheExactValue) {
    const auto fraction = ExactIntegral(DefaultFunction()).Fraction(15);
    // Stops the test here if there is no fraction, since the next line dereferences it.
    ASSERT_TRUE(fraction);
    EXPECT_EQ(fraction->first + "/" + fraction->second, "368/15");
    EXPECT_EQ(ExactIntegral(Polynomial({0, 0, 1, 0, 0, 0}, 0, 1)).Fraction(15)->second, "3");
    // The sign belongs to the numerator, and a whole number is still reduced to lowest terms: -2/2
    // gives -1.
    EXPECT_EQ(ExactIntegral(Polynomial({0, -2, 0, 0, 0, 0}, 0, 1)).Fraction(15)->first, "-1");
    // A tenth as a binary fraction has a denominator of 2^66 and more.
    EXPECT_FALSE(ExactIntegral(Polynomial({0.1L, 0, 0, 0, 0, 0}, 0, 1)).Fraction(15));
}

}  // namespace
}  // namespace kurvilo
