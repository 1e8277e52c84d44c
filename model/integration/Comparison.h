// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules side by side: each one's value for n and 2n subintervals, its
// exact error at both and the order that the two errors show, and the
// errors of the closed rules as n doubles from 1 to 2^20.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "integration/ExactIntegral.h"
#include "integration/Integration.h"

namespace kurvilo {

// One run of a rule: its value and exact error, or the message of the
// error it raised.
struct RuleRun {
    std::optional<Real> Value;
    std::optional<Real> Error;
    // The error of the rule in exact arithmetic (exact nodes and sums),
    // rounded once: what Error would be without the run's rounding.
    std::optional<Real> ExactError;
    std::string Failure;  // UTF-8
};

struct RuleComparison {
    IntegrationRule Rule = IntegrationRule::RectangleUpper;
    // n; for Romberg the levels L whose finest sum has at most n
    // subintervals (2n: L + 1 levels).
    std::uint32_t Count = 0;
    bool Refused = false;  // three-eighths with n no multiple of 3
    RuleRun AtN;
    RuleRun At2N;
    // log2(|E(n)| / |E(2n)|); none where an error is 0 or no larger than
    // the rounding of the sums can make it.
    std::optional<Real> Order;
};

struct ConvergencePoint {
    std::uint32_t N;
    Real AbsoluteError;
};
// |error| for n = 1, 2, 4, ..., 2^20 (three-eighths: n = 3, 6, 12, ...
// up to 2^20, the multiples of 3 among the doublings). The line ends
// before the first error that is 0 and before a run that fails.
struct ConvergenceLine {
    IntegrationRule Rule = IntegrationRule::RectangleUpper;
    std::vector<ConvergencePoint> Points;
    // The n whose error was 0 and ended the line, if one did.
    std::optional<std::uint32_t> ZeroFrom;
    // Errors beyond the extended range (+inf): left out of the line.
    int Unplaced = 0;
};

constexpr std::uint32_t ConvergenceLimit = std::uint32_t{1} << 20;

struct Comparison {
    Real Exact = 0;
    // The exact value as a reduced fraction, where numerator and
    // denominator have at most 15 digits ("" otherwise).
    std::string ExactNumerator, ExactDenominator;
    // Filled in this order; Rows[i] and Lines[i] are valid once counted.
    int RowsDone = 0;
    int LinesDone = 0;
    std::array<RuleComparison, IntegrationRuleCount> Rows{};
    std::array<ConvergenceLine, ClosedRuleCount> Lines{};
};

// What a running comparison does now, for a status line on another thread.
struct CompareProgress {
    std::atomic<int> Rule{-1};  // the rule being run, -1 before the first
    std::atomic<std::uint32_t> Count{0};
    std::atomic<bool> Doubled{false};    // at 2n
    std::atomic<bool> Lines{false};      // the convergence lines
    std::atomic<std::uint64_t> Done{0};  // values of f summed of Total
    std::atomic<std::uint64_t> Total{0};
};

// Romberg's levels for the count n: the most whose finest trapezoid sum
// (2^(L-1) subintervals) has at most n, and at least 2, the fewest a
// Romberg run computes.
std::uint32_t RombergLevelsFor(std::uint32_t n);

// Errors no larger than this can come from rounding alone: `terms` sums
// of magnitude up to (b - a) max|f| each lose up to 2^-64 of it.
Real RoundingLevel(const FunctionModel& f, std::uint64_t terms);

// A set `stop` (any thread) ends a run after at most one more node; the
// function then returns nothing.
// A count beyond the rule's limit is not run: its cell says so.
std::optional<RuleComparison> CompareRule(IntegrationRule rule, const FunctionModel& f, std::uint32_t n,
                                          const ExactIntegral& exact, const std::atomic<bool>& stop,
                                          const EvaluationPlan& plan = DefaultPlan(),
                                          CompareProgress* progress = nullptr);
std::optional<ConvergenceLine> Convergence(IntegrationRule rule, const FunctionModel& f,
                                           const ExactIntegral& exact, const std::atomic<bool>& stop,
                                           const EvaluationPlan& plan = DefaultPlan(),
                                           CompareProgress* progress = nullptr);

// The exact value, the rows in the order of the rule selector, then the
// lines; `progress` sees the comparison once the exact value is there and
// after every row and line, `status` follows the run within a row.
std::optional<Comparison> CompareRules(const FunctionModel& f, std::uint32_t n, const std::atomic<bool>& stop,
                                       const std::function<void(const Comparison&)>& progress = {},
                                       const EvaluationPlan& plan = DefaultPlan(),
                                       CompareProgress* status = nullptr);

}  // namespace kurvilo
