// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/Integration.h"

#include <cmath>
#include <limits>

namespace kurvilo {

namespace {

// h = (b - a) / n, formed once before any evaluation.
Real StepWidth(const FunctionModel& f, std::uint32_t n) {
    return Div(Sub(f.IntervalEnd, f.IntervalStart), static_cast<Real>(n));
}

}  // namespace

// The loop covers only the inner right ends x_1 to x_{n-1}; the last right end is b itself and is
// added separately. For f = x² on [0, 2] with n = 2, h = 1 and S = 1 + 4 = 5, so the result is 5.
Real RectangleUpper(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, PassRef pass,
                    const EvaluationPlan& plan) {
    const RunControl run{cancelRequested, pass, plan};
    // Counts f(b) too, so it is n although the loop below visits n - 1 nodes.
    const std::uint64_t terms = EvaluationsOf(IntegrationRule::RectangleUpper, n);
    const Real h = StepWidth(f, n);
    const GridNode x{h, f.IntervalStart};
    // f(x_1) + ... + f(x_{n-1})
    Real s = SumNodes(f, terms, 0, Loop::UpTo(x, {.First = 1, .Last = std::int64_t{n} - 1}), run);
    // Evaluates at the stored end b, not at n*h + a, which could differ from b by rounding.
    s = Add(s, f.FunctionValue(f.IntervalEnd));
    return Mul(s, h);
}

// Index 0 gives a, so the loop alone supplies all n left ends and no term follows it, not even
// after a cancel.
Real RectangleLower(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, PassRef pass,
                    const EvaluationPlan& plan) {
    const RunControl run{cancelRequested, pass, plan};
    const std::uint64_t terms = EvaluationsOf(IntegrationRule::RectangleLower, n);
    const Real h = StepWidth(f, n);
    const GridNode x{h, f.IntervalStart};
    // f(x_0) + ... + f(x_{n-1})
    const Real s = SumNodes(f, terms, 0, Loop::UpTo(x, {.First = 0, .Last = std::int64_t{n} - 1}), run);
    return Mul(s, h);
}

Real TrapezoidChord(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, PassRef pass,
                    const EvaluationPlan& plan) {
    const RunControl run{cancelRequested, pass, plan};
    const std::uint64_t terms = EvaluationsOf(IntegrationRule::TrapezoidChord, n);
    const Real h = StepWidth(f, n);
    const GridNode x{h, f.IntervalStart};
    // f(x_1) + ... + f(x_{n-1})
    const Real s = SumNodes(f, terms, 0, Loop::UpTo(x, {.First = 1, .Last = std::int64_t{n} - 1}), run);
    // The ends are evaluated after the loop, so an error raised at a or b appears only once the
    // inner sum is done.
    const Real fa = f.FunctionValue(f.IntervalStart);
    const Real fb = f.FunctionValue(f.IntervalEnd);
    const Real e = Add(fb, fa);
    // The ends carry half the weight of an inner node, which two trapezoids share. For f = x² on
    // [0, 2] with n = 2: h = 1, E = 4, S = 1, result 4 * 0.5 + 1 * 1 = 3.
    const Real ends = Mul(e, Div(h, 2));
    return Add(ends, Mul(s, h));
}

Real TrapezoidTangent(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, PassRef pass,
                      const EvaluationPlan& plan) {
    const RunControl run{cancelRequested, pass, plan};
    const std::uint64_t terms = EvaluationsOf(IntegrationRule::TrapezoidTangent, n);
    const Real h = StepWidth(f, n);
    // Midpoints count from 1 to n, half a step off the grid, so neither a nor b is ever evaluated.
    // For f = x² on [0, 2] with n = 2 the nodes are 0.5 and 1.5, giving (0.25 + 2.25) * 1 = 2.5.
    const MidpointNode m{h, f.IntervalStart};
    // f(m_1) + ... + f(m_n)
    const Real s = SumNodes(f, terms, 0, Loop::UpTo(m, {.First = 1, .Last = n}), run);
    return Mul(s, h);
}

Real SimpsonRule(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, PassRef pass,
                 const EvaluationPlan& plan) {
    const RunControl run{cancelRequested, pass, plan};
    const std::uint64_t terms = EvaluationsOf(IntegrationRule::Simpson, n);
    const Real h = StepWidth(f, n);
    const Real fa = f.FunctionValue(f.IntervalStart);
    const Real fb = f.FunctionValue(f.IntervalEnd);
    const GridNode x{h, f.IntervalStart};
    const MidpointNode m{h, f.IntervalStart};
    // With h/3 factored out, an end weighs 1/2, an inner grid node shared by two subintervals
    // weighs 1, and a midpoint weighs 2. For f = x² on [0, 2] with n = 1: S = 2 + 0 + 2 * 1 = 4
    // and h/3 = 2/3, giving 8/3.
    Real s = Add(fb * 0.5L, fa * 0.5L);
    // Loop A: + f(x_1) + ... + f(x_{n-1})
    s = SumNodes(f, terms, s, Loop::UpTo(x, {.First = 1, .Last = std::int64_t{n} - 1}), run);
    // Loop B: + 2f(m_1) + ... + 2f(m_n)
    s = SumNodes(f, terms, s, Loop::UpTo(m, {.First = 1, .Last = n, .Weight = 2}), run);
    return Mul(Div(h, 3), s);
}

Real ThreeEighthsRule(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, PassRef pass,
                      const EvaluationPlan& plan) {
    // Guards direct callers; Integrate has already turned such counts away without raising.
    if (!AcceptsCount(IntegrationRule::ThreeEighths, n)) Raise(ErrorKind::RangeError);
    const RunControl run{cancelRequested, pass, plan};
    const std::uint64_t terms = EvaluationsOf(IntegrationRule::ThreeEighths, n);
    const Real h = StepWidth(f, n);
    const GridNode x{h, f.IntervalStart};
    const Real fa = f.FunctionValue(f.IntervalStart);
    const Real fb = f.FunctionValue(f.IntervalEnd);
    Real s = Add(fb, fa);
    // Signed 64-bit, so the loop ends below cannot wrap. With n = 3 loop C would run from 3 to 0
    // and adds nothing; with n = 6 the loops take 1, 4, then 2, 5, then 3.
    const std::int64_t count = n;
    // Loop A: + 3f(x_1) + 3f(x_4) + ... + 3f(x_{n-2})
    s = SumNodes(f, terms, s, Loop::UpTo(x, {.First = 1, .Last = count - 2, .Step = 3, .Weight = 3}), run);
    // Loop B: + 3f(x_2) + 3f(x_5) + ... + 3f(x_{n-1})
    s = SumNodes(f, terms, s, Loop::UpTo(x, {.First = 2, .Last = count - 1, .Step = 3, .Weight = 3}), run);
    // Loop C: + 2f(x_3) + 2f(x_6) + ... + 2f(x_{n-3})
    s = SumNodes(f, terms, s, Loop::UpTo(x, {.First = 3, .Last = count - 3, .Step = 3, .Weight = 2}), run);
    // 0.375 is exactly 3/8 in binary. Regrouping the two products could change the last bits of
    // the result.
    return Mul(Mul(s, 0.375L), h);
}

Real RombergTrapezoid(const FunctionModel& f, std::uint32_t k, const bool& cancelRequested, PassRef pass,
                      const EvaluationPlan& plan) {
    // 2^k as a count must fit 32 unsigned bits.
    const std::int32_t exponent = Narrow<std::int32_t>(k);
    if (exponent > 31) Raise(ErrorKind::RangeError);
    const std::uint32_t n = std::uint32_t{1} << exponent;

    Real sum = 0;
    if (n > 1) {
        // Built from the whole width and n instead of a rounded h, so these nodes may differ in
        // the last bits from the GridNode values of TrapezoidChord.
        const TrapezoidNode x{Sub(f.IntervalEnd, f.IntervalStart), static_cast<Real>(n), f.IntervalStart};
        // f(x_1) + ... + f(x_{n-1})
        sum = SumNodes(f, EvaluationsOf(IntegrationRule::TrapezoidChord, n), 0,
                       Loop::UpTo(x, {.First = 1, .Last = std::int64_t{n} - 1}),
                       RunControl{cancelRequested, pass, plan});
    }
    // Both ends are evaluated again at every level, and the rule's evaluation count includes this:
    // three levels take 2 + 3 + 5 = 10 values, which is 2^3 + 3 - 1.
    const Real fa = f.FunctionValue(f.IntervalStart);
    const Real fb = f.FunctionValue(f.IntervalEnd);
    const Real ends = Add(Add(fa, fb), Mul(2, sum));
    // Formed in 64 bits so that the limit can be tested before anything overflows: k = 29 gives
    // 1073741824 and passes, k = 30 gives 2147483648 and raises.
    const std::int64_t twoN = 2 * static_cast<std::int64_t>(n);
    if (twoN > std::numeric_limits<std::int32_t>::max()) Raise(ErrorKind::IntegerOverflow);
    const Real factor = Div(Sub(f.IntervalEnd, f.IntervalStart), static_cast<Real>(twoN));
    return Mul(ends, factor);
}

// Richardson step of order j - 1:
// R[i][j] = (4^(j-1) R[i+1][j-1] - R[i][j-1]) / (4^(j-1) - 1).
// The power 4^(j-1) is exact for these integral exponents, so the divisor
// can reuse it.
Real RombergExtrapolate(const RombergTableType& table, std::uint32_t i, std::uint32_t j) {
    // Needs j of at least 2, since column 1 has no column to its left. For f = x² on [0, 2],
    // R[1][1] = 4 and R[2][1] = 3 give R[1][2] = (4 * 3 - 4) / 3 = 8/3.
    const std::uint32_t previous = SubUInt32(j, 1);
    const Real power = PowInt(Real{4}, static_cast<int>(previous));
    if (!IsFinite(power)) Raise(ErrorKind::Overflow);
    CheckIndex(previous, 1, RombergSize);
    // Widened before adding 1, so the check sees the true row index. All three checks must come
    // before the table is read.
    CheckIndex(static_cast<long long>(i) + 1, 1, RombergSize);
    CheckIndex(i, 1, RombergSize);
    const Real upper = Mul(power, table[i + 1][previous]);
    const Real difference = Sub(upper, table[i][previous]);
    return Div(difference, Sub(power, 1));
}

Real RombergRule(const FunctionModel& f, std::uint32_t levels, RombergTableType& table, std::uint32_t& level,
                 const bool& cancelRequested, PassRef pass, const EvaluationPlan& plan) {
    // Clearing comes before the first evaluation, so a run that fails at a or b leaves no cells of
    // an earlier run behind.
    for (auto& row : table.Cells) row.fill(0);
    table.CompletedCells = 0;
    level = 1;
    {
        const Real width = Sub(f.IntervalEnd, f.IntervalStart);
        const Real fa = f.FunctionValue(f.IntervalStart);
        const Real fb = f.FunctionValue(f.IntervalEnd);
        table[1][1] = Div(Mul(Add(fa, fb), width), 2);
        table.CompletedCells = 1;
    }
    for (;;) {
        const std::uint32_t k = level;
        // Remembered so that a cancelled pass can be taken back as a whole.
        const std::uint32_t completedBefore = table.CompletedCells;
        const Real trapezoid = RombergTrapezoid(f, k, cancelRequested, pass, plan);
        const std::uint64_t row = static_cast<std::uint64_t>(k) + 1;
        CheckIndex(static_cast<long long>(row), 1, RombergSize);
        table[row][1] = trapezoid;
        // Counted as soon as each cell is stored, so an error later in the pass still leaves the
        // count matching the finished cells.
        ++table.CompletedCells;
        for (std::uint64_t j = 2; j <= row; ++j) {
            // Walks up the diagonal, each step using the cell just written. For k = 2, row is 3:
            // first R[2][2] from R[3][1] and R[2][1], then R[1][3] from R[2][2] and R[1][2].
            const std::uint32_t i = static_cast<std::uint32_t>(row + 1 - j);
            table[i][j] = RombergExtrapolate(table, i, static_cast<std::uint32_t>(j));
            ++table.CompletedCells;
            if (cancelRequested) break;
        }
        if (cancelRequested) {
            // The trapezoid sum may lack terms, so the whole diagonal is uncounted, though its
            // values stay in the cells. level keeps k, which makes the return below pick R[1][k]
            // from the previous diagonal.
            table.CompletedCells = completedBefore;
            break;
        }
        level = AddUInt32(k, 1);
        // Tested after the pass, so at least one pass runs: levels of 0, 1 or 2 all finish with
        // R[1][2].
        if (!(level < levels)) break;
    }
    CheckIndex(level, 1, RombergSize);
    return table[1][level];
}

std::optional<Real> Integrate(IntegrationRule rule, const FunctionModel& f, std::uint32_t n,
                              RombergTableType& table, std::uint32_t& rombergLevel,
                              const bool& cancelRequested, PassRef pass, const EvaluationPlan& plan) {
    if (!AcceptsCount(rule, n)) return std::nullopt;
    switch (rule) {
    case IntegrationRule::RectangleUpper: return RectangleUpper(f, n, cancelRequested, pass, plan);
    case IntegrationRule::RectangleLower: return RectangleLower(f, n, cancelRequested, pass, plan);
    case IntegrationRule::TrapezoidChord: return TrapezoidChord(f, n, cancelRequested, pass, plan);
    case IntegrationRule::TrapezoidTangent: return TrapezoidTangent(f, n, cancelRequested, pass, plan);
    case IntegrationRule::Simpson: return SimpsonRule(f, n, cancelRequested, pass, plan);
    case IntegrationRule::ThreeEighths: return ThreeEighthsRule(f, n, cancelRequested, pass, plan);
    case IntegrationRule::Romberg: return RombergRule(f, n, table, rombergLevel, cancelRequested, pass, plan);
    }
    // Reached only by a value outside the enumerators, as every case returns.
    return std::nullopt;
}

}  // namespace kurvilo
