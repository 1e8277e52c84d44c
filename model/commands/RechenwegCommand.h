// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What "Rechenweg" shows of a worked solution, as texts (UTF-8): the head
// line, the formula, the table's headings and rows, and the lines that
// stand in for a table (computing, cancelled, refused, failed). The
// desktop window, the worksheet and the browser page show these.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "integration/IntegrationRules.h"
#include "integration/WorkedSolution.h"

namespace kurvilo {

// The window's title, the table's name, description and file name, the
// labels' names, the head line before any solution, the result's tooltip.
constexpr const char* RechenwegTitle = "Kurvilo: Rechenweg";
constexpr const char* RechenwegTableName = "Rechenweg";
constexpr const char* RechenwegTableDescription =
    "Eine Zeile je Funktionswert in der Reihenfolge des Verfahrens: Stelle, x, f(x), "
    "Gewicht, Summand und die laufende Summe; danach die Schritte bis zum Ergebnis.";
constexpr const char* RechenwegFileName = "Rechenweg.csv";
constexpr const char* RechenwegHeadName = "Verfahren und Teilintervalle";
constexpr const char* RechenwegFormulaName = "Formel";
constexpr const char* NoRechenwegText = "Noch kein Rechenweg.";
constexpr const char* RechenwegResultToolTip = "Das Ergebnis, wie „Integrieren“ es zeigt";
// From this n on a worker computes the solution, the head line saying so.
constexpr std::uint32_t WorkedLongCount = 1'000'000;

// The result's format in the main window, in which the values are shown.
constexpr int WorkedDigits = 16;

// Stelle, x, f(x), Gewicht, Summand, Summe, and the two exact columns.
constexpr std::size_t WorkedColumnCount = 8;
const std::array<std::string, WorkedColumnCount>& WorkedColumnHeadings();

// "n = 4 Teilintervalle, h = 0,75; Simpsonverfahren: je Teilintervall eine
// Parabel durch x_{j−1}, m_j, x_j; 9 Funktionswerte."
std::string WorkedHeadLine(const WorkedSolution& solution, char decimalSeparator);
// The rule's formula and, on a line of its own, its nodes and sums.
std::string WorkedFormula(IntegrationRule rule);

// A row of the table: the number of an evaluation ("" for the others) and
// the cells; the line of left-out values and the closing steps are one
// text across the first columns (Spans), a closing step's value under
// "Summe". fraction: the line's exact term and sum, or none.
struct WorkedRow {
    std::string Number;
    std::array<std::string, WorkedColumnCount> Cells;
    bool Spans = false;
};
// The number a cell shows (for the exports, which write it exactly).
std::optional<Real> WorkedNumber(const WorkedLine& line, std::size_t column);
WorkedRow WorkedRowOf(const WorkedLine& line, std::uint64_t number, const WorkedFraction* fraction,
                      char decimalSeparator);

// The head line in place of a solution.
std::string WorkedComputingLine(IntegrationRule rule, std::uint32_t n);
std::string WorkedStoppedLine(IntegrationRule rule, std::uint32_t n);    // "Abbrechen" in the main window
std::string WorkedCancelledLine(IntegrationRule rule, std::uint32_t n);  // after a cancelled "Integrieren"
std::string WorkedErrorLine(IntegrationRule rule, std::uint32_t n, const std::string& error);
// For Romberg and a refused three-eighths count (Outcome other than Worked).
std::string WorkedOutcomeLine(const WorkedSolution& solution);

}  // namespace kurvilo
