// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six closed composite rules and Romberg integration.
//
// Every rule takes the function (interval and coefficients) by reference;
// the caller passes a copy that nothing changes while the rule runs, even
// commands run inside its passes. A rule takes the count n, reads the
// cancel flag after every node and calls `pass` (the message pass) after
// every node unless it was set. A cancel ends the current loop; the rule
// then completes its formula with the terms that follow the loop, as
// written below. The plan may spread the evaluations over worker threads;
// every plan gives the same bits (Summation.h).
//
// h = (b - a) / n, x_i = i*h + a, m_j = ((2j - 1)/2)*h + a.

#include <cstdint>
#include <optional>

#include "Extended.h"
#include "FunctionModel.h"
#include "integration/IntegrationRules.h"
#include "integration/EvaluationPlan.h"
#include "integration/RombergTable.h"
#include "integration/Summation.h"

namespace kurvilo {

// The most levels a Romberg run can complete: level 31 needs 2^30
// subintervals, whose doubled count leaves 32 signed bits. The command
// refuses more with RombergRefusal (UTF-8) before it starts.
constexpr std::uint32_t RombergLevelLimit = 30;
constexpr const char* RombergRefusal = "Die Anzahl der Stufen darf beim Rombergverfahren höchstens 30 sein.";

// S = f(x_1) + ... + f(x_{n-1}) + f(b); result S*h. f(b) is added even
// after a cancel.
Real RectangleUpper(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, PassRef pass,
                    const EvaluationPlan& plan = DefaultPlan());

// S = f(x_0) + ... + f(x_{n-1}) with x_0 = a; result S*h.
Real RectangleLower(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, PassRef pass,
                    const EvaluationPlan& plan = DefaultPlan());

// S = f(x_1) + ... + f(x_{n-1}), E = f(b) + f(a); result E*(h/2) + S*h.
// The end terms are added even after a cancel.
Real TrapezoidChord(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, PassRef pass,
                    const EvaluationPlan& plan = DefaultPlan());

// The midpoint rule: S = f(m_1) + ... + f(m_n); result S*h.
Real TrapezoidTangent(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, PassRef pass,
                      const EvaluationPlan& plan = DefaultPlan());

// Simpson on every subinterval with its midpoint:
// sum of (h/6)(f(x_{j-1}) + 4 f(m_j) + f(x_j)), so n need not be even.
// S = f(b)/2 + f(a)/2 + f(x_1) + ... + f(x_{n-1}) + 2f(m_1) + ... + 2f(m_n);
// result (h/3)*S. A cancel in loop A still lets loop B add 2f(m_1).
Real SimpsonRule(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, PassRef pass,
                 const EvaluationPlan& plan = DefaultPlan());

// (3h/8)(f(a) + 3f(x_1) + 3f(x_2) + 2f(x_3) + 3f(x_4) + ... + 3f(x_{n-1}) + f(b))
// for n = 3m, summed as S = f(b) + f(a), then loop A (i = 1, 4, ...),
// loop B (i = 2, 5, ...), loop C (i = 3, 6, ..., weight 2); result
// (S*0.375)*h. A cancel ends only the current loop: each later loop still
// adds its first term. n that are no multiple of 3 fail with a range
// error before any evaluation; Integrate refuses them without one.
Real ThreeEighthsRule(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, PassRef pass,
                      const EvaluationPlan& plan = DefaultPlan());

// The chord-trapezoid sum T(2^k) over [a, b] (k taken as signed 32-bit):
// ((f(a) + f(b)) + 2 * sum f(x_i)) * ((b - a) / (2n)), x_i = i*(b - a)/n + a.
// The divisor 2n is a signed 32-bit product, so n >= 2^30 fails, and only
// after the whole loop.
Real RombergTrapezoid(const FunctionModel& f, std::uint32_t k, const bool& cancelRequested, PassRef pass,
                      const EvaluationPlan& plan = DefaultPlan());

// The value of cell R[i][j] from column j - 1 (not stored).
Real RombergExtrapolate(const RombergTableType& table, std::uint32_t i, std::uint32_t j);

// Romberg: column 1 holds T(1), T(2), T(4), ...; pass k adds T(2^k) as
// R[k+1][1] and then the diagonal R[k][2], ..., R[1][k+1]. A completed run
// returns R[1][m] for the final counter m. A cancel ends the diagonal
// after its current cell and the run with R[1][k], the top of the last
// complete diagonal.
// levels: the value of the count field taken as unsigned 32-bit.
// level is only written: the counter k (from 1) while the run goes on, so
// a pass sees it live, and its final value after the run, a cancel or an
// error. The table is cleared at the start of every run.
Real RombergRule(const FunctionModel& f, std::uint32_t levels, RombergTableType& table, std::uint32_t& level,
                 const bool& cancelRequested, PassRef pass, const EvaluationPlan& plan = DefaultPlan());

// Runs one rule with the count n (Romberg: the levels). table and
// rombergLevel are Romberg's outputs, never read: it clears and fills the
// table and writes its level counter as RombergRule does; the other rules
// touch neither. No value when the rule refuses n (AcceptsCount: the
// three-eighths rule needs a multiple of 3; its CountRefusal says so).
std::optional<Real> Integrate(IntegrationRule rule, const FunctionModel& f, std::uint32_t n,
                              RombergTableType& table, std::uint32_t& rombergLevel,
                              const bool& cancelRequested, PassRef pass,
                              const EvaluationPlan& plan = DefaultPlan());

}  // namespace kurvilo
