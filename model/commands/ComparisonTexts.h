// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the comparison shows, as texts (UTF-8): the line of the exact value,
// the table's headings, rows, bounds and counts with their tooltips, the
// tolerance field's reading, the status line and the convergence plot's
// legend and description. The desktop window, the worksheet and the
// browser page show these; none of them words a text of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "integration/Comparison.h"
#include "integration/ErrorBounds.h"

namespace kurvilo {

// The columns: the five a run fills, then "Schranke" and "n für ε".
constexpr int CompareRunColumnCount = 5;
constexpr int CompareColumnCount = 7;
std::vector<std::string> CompareHeaders();
// The headings' tooltips, "" where a heading has none.
std::vector<std::string> CompareHeaderTips();
std::string CompareConventionText();

// "Exakter Wert: 24,53333333333333 = 368/15": the decimal, and the reduced
// fraction where numerator and denominator have at most 15 digits.
std::string CompareExactText(const Comparison& comparison, char decimalSeparator);

// The rule's caption, for Romberg with its levels.
std::string CompareRuleText(const RuleComparison& row);
// A row's tooltip: the formula and the theoretical order.
std::string CompareFormulaText(IntegrationRule rule);
// The texts of the run's columns (refused three-eighths: why).
std::vector<std::string> CompareRowTexts(const RuleComparison& row, std::uint32_t n, char decimalSeparator);
// The row before its run: the caption and dashes.
std::vector<std::string> CompareEmptyRowTexts(IntegrationRule rule);

// An error cell: the run's error; the bytes [Correct, NoiseEnd) of it are
// the digits that differ from the error of exact arithmetic (rounding
// noise, shown grey), and the tooltip names that exact error.
struct CompareErrorText {
    std::string Text;
    std::size_t Correct = std::string::npos;  // npos: every digit is correct
    std::size_t NoiseEnd = std::string::npos;
    std::string Tip;  // "" where nothing is known
};
CompareErrorText CompareErrorCell(const RuleRun& run, char decimalSeparator);

// "Schranke" for n, shortened upward to four digits, with "Rundung
// überwiegt" where the run's |Fehler| exceeds it; its tooltip names the
// formula, the maximum (exactly where it is rational) and the rounding's
// share; "–" for a rule without a bound.
std::string CompareBoundText(const ErrorBounds& bounds, const RuleComparison* row, IntegrationRule rule,
                             std::uint32_t n, char decimalSeparator);
std::string CompareBoundTip(const ErrorBounds& bounds, IntegrationRule rule, const FunctionModel& f,
                            std::uint32_t n, char decimalSeparator);
// (b − a)·h²/12·max|f″|
std::string CompareBoundFormula(IntegrationRule rule);

// "Genauigkeit ε" read exactly as typed, or why it cannot be.
struct ToleranceReading {
    std::optional<ExactDecimal> Value;
    std::string Problem;  // "" when read
};
ToleranceReading ReadTolerance(std::string_view latin1Text, char decimalSeparator);
// "n für ε": the smallest admissible n whose bound is at most ε.
std::string CompareCountText(const ErrorBounds& bounds, IntegrationRule rule,
                             const ToleranceReading& epsilon);
std::string CompareCountTip(IntegrationRule rule, const ToleranceReading& epsilon);

// The status line while a run fills the table and the lines, and at its end.
std::string CompareRunningText();
// With `status`: which run a long row waits for and how far it got.
std::string CompareProgressText(const Comparison& partial, const CompareProgress* status = nullptr);
std::string CompareDoneText();
std::string CompareCancelledText();

// The convergence plot: "10⁻¹²", a line's legend, the picture's description.
std::string PowerOfTenText(int k);
std::string ConvergenceLegendText(const ConvergenceLine& line, std::uint32_t n);
std::string ConvergenceDescription(const std::vector<ConvergenceLine>& lines, char decimalSeparator);

}  // namespace kurvilo
