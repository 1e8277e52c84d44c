#include "Integration.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "NumberText.h"

namespace kurvilo {
namespace {

// 4x^4+4x^3+4x^2+4x-12 on [-2, 2]; its integral is 368/15.
FunctionModel DefaultFunction() { return Polynomial({-12, 4, 4, 4, 4, 0}, -2, 2); }

std::string Text(Real v) { return FormatGeneral(v, 16, ','); }

const auto NoPass = [] {};

struct NamedRule {
    const char* name;
    IntegrationRule rule;
};

// Items 0 to 5 of the rule selector, in that order.
const NamedRule closedRules[] = {
    {"RectangleUpper", IntegrationRule::RectangleUpper}, {"RectangleLower", IntegrationRule::RectangleLower},
    {"TrapezoidChord", IntegrationRule::TrapezoidChord}, {"TrapezoidTangent", IntegrationRule::TrapezoidTangent},
    {"SimpsonRule", IntegrationRule::Simpson},           {"ThreeEighthsRule", IntegrationRule::ThreeEighths},
};

// A closed rule through the one entry of the window; it must not refuse.
template <class Pass>
Real RunRule(int item, const FunctionModel& f, std::uint32_t n, const bool& cancel, Pass&& pass) {
    static RombergTableType table;
    std::uint32_t counter = n;
    const std::optional<Real> v = Integrate(closedRules[item].rule, f, n, table, counter, cancel, pass);
    EXPECT_TRUE(v.has_value()) << closedRules[item].name << " refused n=" << n;
    EXPECT_EQ(counter, n) << "only Romberg uses the counter";
    return v.value_or(0);
}

Real RunRule(int item, const FunctionModel& f, std::uint32_t n) {
    const bool cancel = false;
    return RunRule(item, f, n, cancel, NoPass);
}

TEST(ClosedRules, DefaultFunctionValues) {
    struct Case {
        int item;
        std::uint32_t n;
        const char* expected;
    };
    const Case cases[] = {
        {0, 100, "26,171731968"}, {0, 2, "192"}, {0, 1, "432"},
        {1, 100, "22,971731968"}, {1, 2, "32"}, {1, 1, "112"},
        {2, 100, "24,571731968"}, {2, 2, "112"}, {2, 1, "272"},
        {3, 100, "24,514134528"}, {3, 2, "-16"}, {3, 1, "-48"},
        {4, 100, "24,53333367466667"}, {4, 2, "26,66666666666667"}, {4, 1, "58,66666666666667"},
        {5, 3, "39,7037037037037"}, {5, 6, "25,48148148148148"},
        {5, 99, "24,53334612539146"}, {5, 102, "24,53334468554593"},
    };
    const FunctionModel f = DefaultFunction();
    for (const Case& c : cases)
        EXPECT_EQ(Text(RunRule(c.item, f, c.n)), c.expected) << closedRules[c.item].name << " n=" << c.n;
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
        EXPECT_LT(std::fabs(v - 4), 1e-16L);
    }
    for (std::uint32_t n : {3u, 6u, 99u, 999u}) EXPECT_EQ(Text(RunRule(5, f, n)), "4") << "three-eighths n=" << n;
}

TEST(ClosedRules, OddFunctionCancels) {
    const FunctionModel f = Polynomial({0, 1, 0, 0, 0, 0}, -2, 2);
    EXPECT_EQ(RunRule(0, f, 2), 4);
    EXPECT_EQ(RunRule(1, f, 2), -4);
    for (int item : {2, 3, 4}) {
        for (std::uint32_t n : {2u, 4u}) EXPECT_EQ(RunRule(item, f, n), 0) << closedRules[item].name << " n=" << n;
        // h = 4/3 is rounded, so the nodes are not symmetric and a residue
        // remains; it would vanish if f(b) were taken at n*h + a.
        const Real residue = RunRule(item, f, 3);
        EXPECT_NE(residue, 0) << closedRules[item].name;
        EXPECT_LT(std::fabs(residue), 1e-17L) << closedRules[item].name;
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
    // One pass after every loop node: n - 1, n, n - 1, n, 2n - 1 and n - 1
    // nodes (the end values are evaluated outside the loops).
    const FunctionModel f = DefaultFunction();
    const std::uint32_t n = 99;
    const int expected[] = {98, 99, 98, 99, 197, 98};
    for (int item = 0; item < 6; ++item) {
        int passes = 0;
        const bool cancel = false;
        RunRule(item, f, n, cancel, [&] { ++passes; });
        EXPECT_EQ(passes, expected[item]) << closedRules[item].name;
    }
}

TEST(ClosedRules, ZeroCountDividesByZero) {
    const FunctionModel f = DefaultFunction();
    for (int item = 0; item < 6; ++item) {
        int passes = 0;
        const bool cancel = false;
        try {
            RunRule(item, f, 0, cancel, [&] { ++passes; });
            ADD_FAILURE() << closedRules[item].name << " did not fail";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Kind(), ErrorKind::DivisionByZero) << closedRules[item].name;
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
            ADD_FAILURE() << closedRules[item].name << " did not fail";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Kind(), ErrorKind::Overflow) << closedRules[item].name;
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
            ADD_FAILURE() << closedRules[item].name;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Kind(), ErrorKind::Overflow);
        }
        EXPECT_EQ(passes, 8) << closedRules[item].name;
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
        EXPECT_FALSE(Integrate(IntegrationRule::ThreeEighths, f, n, table, counter, cancel, [&] { ++passes; }))
            << "n=" << n;
        EXPECT_EQ(passes, 0);
        EXPECT_EQ(counter, 7u);
    }
    std::uint32_t counter = 0;
    const bool cancel = false;
    EXPECT_THROW(Integrate(IntegrationRule::ThreeEighths, f, 0, table, counter, cancel, NoPass), RuntimeError);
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
        EXPECT_EQ(detail::CannotOverflow(Polynomial(c.coefficients, c.a, c.b), c.terms), c.safe) << c.b;
}

TEST(ClosedRules, MidpointIndexOverflowsAtTwoToThirty) {
    EXPECT_EQ(detail::MidpointFactor(1), 0.5L);
    EXPECT_EQ(detail::MidpointFactor(1073741823), 1073741822.5L);
    try {
        detail::MidpointFactor(1073741824);
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Kind(), ErrorKind::IntegerOverflow);
    }
}

// A click handled in the pass after node k ends the loop after node k + 1;
// the rule then completes its formula.
struct CancelCase {
    const char* name;
    int item;
    std::uint32_t n;
    int cancelAtPass;
    // The partial result, summed in the rule's order.
    std::function<Real(const FunctionModel&, Real h)> expected;
};

Real F(const FunctionModel& f, Real x) { return f.FunctionValue(x); }
Real X(const FunctionModel& f, Real i, Real h) { return i * h + f.IntervalStart; }
Real M(const FunctionModel& f, Real j, Real h) { return ((2 * j - 1) / 2) * h + f.IntervalStart; }
Real Fa(const FunctionModel& f) { return F(f, f.IntervalStart); }
Real Fb(const FunctionModel& f) { return F(f, f.IntervalEnd); }

const CancelCase cancelCases[] = {
    {"RectangleUpper", 0, 10, 3,
     [](auto& f, Real h) {
         Real s = 0;
         for (int i = 1; i <= 4; ++i) s = s + F(f, X(f, i, h));
         return (s + Fb(f)) * h;
     }},
    {"RectangleLower", 1, 10, 3,
     [](auto& f, Real h) {
         Real s = 0;
         for (int i = 0; i <= 3; ++i) s = s + F(f, X(f, i, h));
         return s * h;
     }},
    {"TrapezoidChord", 2, 10, 3,
     [](auto& f, Real h) {
         Real s = 0;
         for (int i = 1; i <= 4; ++i) s = s + F(f, X(f, i, h));
         const Real fa = Fa(f);
         return (Fb(f) + fa) * (h / 2) + s * h;
     }},
    {"TrapezoidTangent", 3, 10, 3,
     [](auto& f, Real h) {
         Real s = 0;
         for (int j = 1; j <= 4; ++j) s = s + F(f, M(f, j, h));
         return s * h;
     }},
    {"Simpson loop A", 4, 10, 3,
     [](auto& f, Real h) {
         const Real fa = Fa(f);
         Real s = Fb(f) * 0.5L + fa * 0.5L;
         for (int i = 1; i <= 4; ++i) s = s + F(f, X(f, i, h));
         s = s + 2 * F(f, M(f, 1, h));
         return (h / 3) * s;
     }},
    {"Simpson loop B", 4, 10, 9 + 2,
     [](auto& f, Real h) {
         const Real fa = Fa(f);
         Real s = Fb(f) * 0.5L + fa * 0.5L;
         for (int i = 1; i <= 9; ++i) s = s + F(f, X(f, i, h));
         for (int j = 1; j <= 3; ++j) s = s + 2 * F(f, M(f, j, h));
         return (h / 3) * s;
     }},
    {"Simpson after the last grid node", 4, 10, 9,
     [](auto& f, Real h) {
         const Real fa = Fa(f);
         Real s = Fb(f) * 0.5L + fa * 0.5L;
         for (int i = 1; i <= 9; ++i) s = s + F(f, X(f, i, h));
         s = s + 2 * F(f, M(f, 1, h));
         return (h / 3) * s;
     }},
    {"three-eighths loop A", 5, 12, 1,
     [](auto& f, Real h) {
         const Real fa = Fa(f);
         Real s = Fb(f) + fa;
         s = s + 3 * F(f, X(f, 1, h));
         s = s + 3 * F(f, X(f, 4, h));
         s = s + 3 * F(f, X(f, 2, h));
         s = s + 2 * F(f, X(f, 3, h));
         return (s * 0.375L) * h;
     }},
    {"three-eighths loop B", 5, 12, 4 + 2,
     [](auto& f, Real h) {
         const Real fa = Fa(f);
         Real s = Fb(f) + fa;
         for (int i : {1, 4, 7, 10}) s = s + 3 * F(f, X(f, i, h));
         for (int i : {2, 5, 8}) s = s + 3 * F(f, X(f, i, h));
         s = s + 2 * F(f, X(f, 3, h));
         return (s * 0.375L) * h;
     }},
    {"three-eighths loop C", 5, 12, 4 + 4 + 1,
     [](auto& f, Real h) {
         const Real fa = Fa(f);
         Real s = Fb(f) + fa;
         for (int i : {1, 4, 7, 10}) s = s + 3 * F(f, X(f, i, h));
         for (int i : {2, 5, 8, 11}) s = s + 3 * F(f, X(f, i, h));
         for (int i : {3, 6}) s = s + 2 * F(f, X(f, i, h));
         return (s * 0.375L) * h;
     }},
    {"three-eighths n = 3, loop A", 5, 3, 1,
     [](auto& f, Real h) {
         const Real fa = Fa(f);
         Real s = Fb(f) + fa;
         s = s + 3 * F(f, X(f, 1, h));
         s = s + 3 * F(f, X(f, 2, h));
         return (s * 0.375L) * h;
     }},
};

TEST(ClosedRules, CancelEndsTheLoopAfterOneMoreNode) {
    // On this interval n*h + a differs from b for every n used here, so a
    // right end taken from the grid would show.
    const FunctionModel f = Polynomial({-12, 4, 4, 4, 4, 0}, -1.3L, 0.7L);
    for (const CancelCase& c : cancelCases) {
        bool cancel = false;
        int passes = 0;
        const Real v = RunRule(c.item, f, c.n, cancel, [&] {
            if (++passes == c.cancelAtPass) cancel = true;
        });
        const Real h = (f.IntervalEnd - f.IntervalStart) / c.n;
        EXPECT_EQ(v, c.expected(f, h)) << c.name;
        EXPECT_EQ(passes, c.cancelAtPass) << c.name << ": no pass after the cancel";
    }
}

// A flag already set when the rule starts ends every loop after its first
// node: the same as a click before the first pass.
TEST(ClosedRules, FlagSetBeforeTheRunEndsEachLoopAfterItsFirstNode) {
    const FunctionModel f = DefaultFunction();
    const Real h = Real{4} / 6;
    const bool cancel = true;
    int passes = 0;
    const auto count = [&] { ++passes; };
    EXPECT_EQ(RectangleUpper(f, 6, cancel, count), (F(f, X(f, 1, h)) + Fb(f)) * h);
    EXPECT_EQ(RectangleLower(f, 6, cancel, count), F(f, f.IntervalStart) * h);
    const Real fa = Fa(f);
    Real s = Fb(f) + fa;
    s = s + 3 * F(f, X(f, 1, h));
    s = s + 3 * F(f, X(f, 2, h));
    s = s + 2 * F(f, X(f, 3, h));
    EXPECT_EQ(ThreeEighthsRule(f, 6, cancel, count), (s * 0.375L) * h);
    EXPECT_EQ(passes, 0);
}

class RombergTest : public ::testing::Test {
protected:
    Real RunRomberg(std::uint32_t levels, const std::function<void()>& pass = [] {}) {
        const std::optional<Real> v = Integrate(IntegrationRule::Romberg, f, levels, table, counter, cancel, pass);
        EXPECT_TRUE(v.has_value());
        return v.value_or(0);
    }
    FunctionModel f = DefaultFunction();
    RombergTableType table{};
    std::uint32_t counter = 0;
    bool cancel = false;
};

TEST_F(RombergTest, TableCells) {
    RunRomberg(5);
    struct Cell {
        int i, j;
        const char* expected;
    };
    const Cell cells[] = {
        {1, 1, "272"}, {2, 1, "112"}, {3, 1, "48"}, {4, 1, "30,5"}, {5, 1, "26,03125"},
        {1, 2, "58,66666666666667"}, {2, 2, "26,66666666666667"}, {3, 2, "24,66666666666667"},
        {4, 2, "24,54166666666667"},
        {1, 3, "24,53333333333333"}, {2, 3, "24,53333333333333"}, {3, 3, "24,53333333333333"},
        {1, 4, "24,53333333333333"}, {2, 4, "24,53333333333333"}, {1, 5, "24,53333333333333"},
    };
    for (const Cell& c : cells) EXPECT_EQ(Text(table[c.i][c.j]), c.expected) << c.i << "," << c.j;
    // Column 1 is exact.
    EXPECT_EQ(table[4][1], 30.5L);
    EXPECT_EQ(table[5][1], 26.03125L);
    // Only the triangle i + j <= 6 is filled.
    for (int i = 1; i <= RombergSize; ++i)
        for (int j = 1; j <= RombergSize; ++j)
            if (i + j > 6) {
                ASSERT_EQ(table[i][j], 0) << i << "," << j;
            }
    EXPECT_EQ(counter, 5u);
}

TEST_F(RombergTest, ResultsByLevel) {
    struct Case {
        std::uint32_t levels;
        const char* expected;
        std::uint32_t finalCounter;
    };
    const Case cases[] = {
        {0, "58,66666666666667", 2}, {1, "58,66666666666667", 2}, {2, "58,66666666666667", 2},
        {3, "24,53333333333333", 3}, {4, "24,53333333333333", 4}, {5, "24,53333333333333", 5},
        {12, "24,53333333333333", 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(RunRomberg(c.levels)), c.expected) << "L=" << c.levels;
        EXPECT_EQ(counter, c.finalCounter);
    }
}

TEST_F(RombergTest, EvaluationCount) {
    // 2^L + L - 1 evaluations: two for R[1][1], and in pass k the 2^k - 1
    // interior nodes (one pass each) plus f(a) and f(b).
    int passes = 0;
    RunRomberg(5, [&] { ++passes; });
    EXPECT_EQ(2 + passes + 2 * 4, 36);
}

TEST_F(RombergTest, EachRunClearsTheTable) {
    RunRomberg(6);
    RunRomberg(3);
    EXPECT_EQ(table[6][1], 0);
    EXPECT_EQ(table[1][6], 0);
    EXPECT_EQ(table[4][1], 0);
    EXPECT_EQ(Text(table[3][1]), "48");
}

TEST_F(RombergTest, CancelReturnsTopOfLastCompleteDiagonal) {
    struct Case {
        int cancelAtPass;  // counted over the whole run
        const char* expected;
        std::uint32_t counter;
    };
    // Pass k has 2^k - 1 interior nodes: 1, 3, 7, ...
    const Case cases[] = {
        {1, "272", 1},                 // pass 1, its only node
        {2, "58,66666666666667", 2},   // first node of pass 2
        {1 + 3 + 2, "24,53333333333333", 3},  // inside pass 3
    };
    for (const Case& c : cases) {
        int passes = 0;
        cancel = false;
        const Real v = RunRomberg(8, [&] {
            if (++passes == c.cancelAtPass) cancel = true;
        });
        EXPECT_EQ(Text(v), c.expected) << c.cancelAtPass;
        EXPECT_EQ(counter, c.counter);
        EXPECT_EQ(passes, c.cancelAtPass);
    }
    // The cancelled pass 3 wrote R[4][1] from three of its seven nodes and
    // R[3][2] from it, and nothing further along its diagonal.
    Real sum = 0;
    for (int i = 1; i <= 3; ++i) sum = sum + F(f, i * Real{4} / 8 + f.IntervalStart);
    EXPECT_EQ(table[4][1], ((Fa(f) + Fb(f)) + 2 * sum) * (Real{4} / 16));
    EXPECT_EQ(table[3][2], (4 * table[4][1] - table[3][1]) / 3);
    EXPECT_EQ(table[2][3], 0);
}

TEST_F(RombergTest, OddFunctionGivesZero) {
    f = Polynomial({0, 1, 0, 0, 0, 0}, -1, 1);
    EXPECT_EQ(RunRomberg(5), 0);
}

TEST(RombergLimits, TrapezoidCountErrors) {
    const FunctionModel f = DefaultFunction();
    struct Case {
        std::uint32_t k;
        ErrorKind expected;
        int passesBefore;
    };
    const Case cases[] = {
        {32, ErrorKind::RangeError, 0},          // 2^32 does not fit 32 unsigned bits
        {0x80000000u, ErrorKind::RangeError, 0}, // negative as signed 32-bit
        {30, ErrorKind::IntegerOverflow, 1},     // 2n = 2^31, after the (cancelled) loop
        {31, ErrorKind::IntegerOverflow, 1},
    };
    for (const Case& c : cases) {
        bool cancel = false;
        int passes = 0;
        try {
            RombergTrapezoid(f, c.k, cancel, [&] { cancel = ++passes > 0; });
            ADD_FAILURE() << "k=" << c.k;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Kind(), c.expected) << "k=" << c.k;
        }
        EXPECT_EQ(passes, c.passesBefore) << "k=" << c.k;
    }
}

TEST(RombergLimits, TrapezoidSums) {
    const FunctionModel f = DefaultFunction();
    const bool cancel = false;
    EXPECT_EQ(RombergTrapezoid(f, 0, cancel, NoPass), 272);
    EXPECT_EQ(RombergTrapezoid(f, 3, cancel, NoPass), 30.5L);
}

TEST(RombergLimits, ExtrapolateIndexChecks) {
    RombergTableType table{};
    table[2][1] = 112;
    table[1][1] = 272;
    EXPECT_EQ(Text(RombergExtrapolate(table, 1, 2)), "58,66666666666667");
    EXPECT_NO_THROW(RombergExtrapolate(table, 101, 103));
    struct Case {
        std::uint32_t i, j;
        ErrorKind expected;
    };
    const Case cases[] = {
        {1, 0, ErrorKind::IntegerOverflow}, {1, 1, ErrorKind::RangeError}, {0, 2, ErrorKind::RangeError},
        {102, 2, ErrorKind::RangeError},    {1, 104, ErrorKind::RangeError},
        {0xFFFFFFFFu, 2, ErrorKind::RangeError},
    };
    for (const Case& c : cases) {
        try {
            RombergExtrapolate(table, c.i, c.j);
            ADD_FAILURE() << c.i << "," << c.j;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Kind(), c.expected) << c.i << "," << c.j;
        }
    }
}

}  // namespace
}  // namespace kurvilo
