// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "integration/Integration.h"
#include "ModelTestSupport.h"
#include "NumberText.h"

namespace kurvilo {
namespace {

std::string Text(Real v) { return FormatGeneral(v, 16, ','); }

class RombergTest : public ::testing::Test {
protected:
    Real RunRomberg(
        std::uint32_t levels, const std::function<void()>& pass = [] {}) {
        const std::optional<Real> v =
            Integrate(IntegrationRule::Romberg, f, levels, table, counter, cancel, pass);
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
        {1, 1, "272"},
        {2, 1, "112"},
        {3, 1, "48"},
        {4, 1, "30,5"},
        {5, 1, "26,03125"},
        {1, 2, "58,66666666666667"},
        {2, 2, "26,66666666666667"},
        {3, 2, "24,66666666666667"},
        {4, 2, "24,54166666666667"},
        {1, 3, "24,53333333333333"},
        {2, 3, "24,53333333333333"},
        {3, 3, "24,53333333333333"},
        {1, 4, "24,53333333333333"},
        {2, 4, "24,53333333333333"},
        {1, 5, "24,53333333333333"},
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
        {0, "58,66666666666667", 2},   {1, "58,66666666666667", 2}, {2, "58,66666666666667", 2},
        {3, "24,53333333333333", 3},   {4, "24,53333333333333", 4}, {5, "24,53333333333333", 5},
        {12, "24,53333333333333", 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(RunRomberg(c.levels)), c.expected) << "L=" << c.levels;
        EXPECT_EQ(counter, c.finalCounter);
    }
}

// Row k + 1 is the chord trapezoid with 2^k subintervals, whose 2^k - 1
// interior nodes take a pass each; rows go up to the level count, at
// least to row 2.
TEST_F(RombergTest, EvaluationCount) {
    const struct {
        std::uint32_t levels;
        int passes;
    } cases[] = {{0, 1}, {2, 1}, {3, 1 + 3}, {5, 1 + 3 + 7 + 15}, {8, 1 + 3 + 7 + 15 + 31 + 63 + 127}};
    for (const auto& c : cases) {
        int passes = 0;
        RunRomberg(c.levels, [&] { ++passes; });
        EXPECT_EQ(passes, c.passes) << "L=" << c.levels;
    }
}

TEST_F(RombergTest, EachRunClearsTheTable) {
    RunRomberg(6);
    RunRomberg(3);
    EXPECT_EQ(table[6][1], 0);
    EXPECT_EQ(table[1][6], 0);
    EXPECT_EQ(table[4][1], 0);
    EXPECT_EQ(Text(table[3][1]), "48");
}

// Passes 1 to 11 are the nodes of T(2), T(4) and T(8): 1, 3 and 7 of them.
TEST_F(RombergTest, CancelReturnsTopOfLastCompleteDiagonal) {
    struct Case {
        int cancelAtPass;  // counted over the whole run; 0: set before it
        const char* expected;
        std::uint32_t counter;
    };
    const Case cases[] = {
        {0, "272", 1},
        {1, "272", 1},                // T(2), its only node
        {2, "58,66666666666667", 2},  // the first node of T(4)
        {6, "24,53333333333333", 3},  // the second node of T(8)
    };
    for (const Case& c : cases) {
        int passes = 0;
        cancel = c.cancelAtPass == 0;
        const Real v = RunRomberg(8, [&] {
            if (++passes == c.cancelAtPass) cancel = true;
        });
        EXPECT_EQ(Text(v), c.expected) << c.cancelAtPass;
        EXPECT_EQ(counter, c.counter) << c.cancelAtPass;
        EXPECT_EQ(passes, c.cancelAtPass);
    }
}

// A cancel at the second node of T(8) leaves R[4][1] summed from its first
// three nodes -1.5, -1 and -0.5 (f = -2.25, -12, -13.25) with f(a) = 28 and
// f(b) = 108: (136 + 2 (-27.5)) / 4; R[3][2] = (4 R[4][1] - R[3][1]) / 3
// with R[3][1] = 48; nothing further along the diagonal.
TEST_F(RombergTest, CancelledRowKeepsItsPartialSum) {
    int passes = 0;
    RunRomberg(8, [&] {
        if (++passes == 6) cancel = true;
    });
    EXPECT_EQ(table[4][1], 20.25L);
    EXPECT_EQ(table[3][2], 11);
    EXPECT_EQ(table[2][3], 0);
}

// The cells a run completed, in the order it stores them: all of a
// finished run, none of a cancelled pass, those before a failure.
TEST_F(RombergTest, CompletedCells) {
    RunRomberg(5);
    EXPECT_EQ(table.CompletedCells, 15u);
    for (std::uint32_t i = 1; i <= 7; ++i)
        for (std::uint32_t j = 1; j <= 7; ++j) EXPECT_EQ(table.Completed(i, j), i + j <= 6) << i << "," << j;

    // Cancelled at the second node of T(8): passes 1 and 2 stand, pass 3's
    // R[4][1] and R[3][2] rest on a partial sum.
    int passes = 0;
    RunRomberg(8, [&] {
        if (++passes == 6) cancel = true;
    });
    EXPECT_EQ(table.CompletedCells, 6u);
    EXPECT_TRUE(table.Completed(1, 3));
    EXPECT_FALSE(table.Completed(4, 1));
    EXPECT_FALSE(table.Completed(3, 2));

    // f = max/10 on [0, 4]: R[1][1] and R[2][1] are 2 max / 5, and R[1][2]
    // overflows in 4 R[2][1].
    cancel = false;
    f = Polynomial({std::numeric_limits<Real>::max() / 10, 0, 0, 0, 0, 0}, 0, 4);
    EXPECT_EQ(RaisedKind([&] { RunRomberg(5); }), ErrorKind::Overflow);
    EXPECT_EQ(table.CompletedCells, 2u);
    EXPECT_TRUE(table.Completed(2, 1));
    EXPECT_FALSE(table.Completed(1, 2));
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
        {32, ErrorKind::RangeError, 0},           // 2^32 does not fit 32 unsigned bits
        {0x80000000u, ErrorKind::RangeError, 0},  // negative as signed 32-bit
        {30, ErrorKind::IntegerOverflow, 1},      // 2n = 2^31, after the (cancelled) loop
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
    EXPECT_EQ(RombergTrapezoid(f, 0, cancel, NoPass{}), 272);
    EXPECT_EQ(RombergTrapezoid(f, 3, cancel, NoPass{}), 30.5L);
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
        {1, 0, ErrorKind::IntegerOverflow}, {1, 1, ErrorKind::RangeError},
        {0, 2, ErrorKind::RangeError},      {102, 2, ErrorKind::RangeError},
        {1, 104, ErrorKind::RangeError},    {0xFFFFFFFFu, 2, ErrorKind::RangeError},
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
