// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What "Newton-Schritte" shows of a recorded run, as texts (UTF-8): the
// table's headings and cells, the line that says why the run stopped and
// the notes on what went wrong. The desktop window, the worksheet and the
// browser page show these.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FunctionModel.h"
#include "Newton.h"
#include "NumberText.h"

namespace kurvilo {

// The window's title, the table's name, description and file name, the
// labels' names and the stop line before any run.
constexpr const char* NewtonTitle = "Kurvilo: Newton-Schritte";
constexpr const char* NewtonTableName = "Newton-Schritte";
constexpr const char* NewtonTableDescription =
    "Zeile k: die Näherung x_k, f(x_k), f'(x_k), der Abstand zur vorigen Näherung, der "
    "Abstand zur letzten Näherung x* und der Quotient |e_(k+1)| / |e_k|², der bei "
    "quadratischer Konvergenz gegen |f''/(2f')| strebt.";
constexpr const char* NewtonFileName = "Newton-Schritte.csv";
constexpr const char* NewtonStopName = "Grund des Abbruchs";
constexpr const char* NewtonNotesName = "Hinweise";
constexpr const char* NoNewtonRunText = "Noch kein Newton-Lauf.";

// The digits of x_k and of the run's values (the solution line's format).
constexpr int NewtonDigits = 15;

// x_k, f(x_k), f'(x_k), |x_k - x_(k-1)|, |x_k − x*|, |e_(k+1)| / |e_k|².
constexpr std::size_t NewtonColumnCount = 6;
const std::array<std::string, NewtonColumnCount>& NewtonColumnHeadings();
// The tooltip of each heading; empty where the heading says it all.
const std::array<std::string, NewtonColumnCount>& NewtonColumnToolTips();

struct NewtonCell {
    std::string Text;  // "–" where the run did not compute the value
    std::optional<Real> Value;
    // x_k: its leading characters that agree with the run's last iterate.
    std::size_t AgreeingLength = 0;
    // f(x_k): the digits that differ from f at the iterate of the same
    // run in exact arithmetic, and that exact value, where it is known.
    std::optional<TextSpan> Differing;
    std::string ToolTip;
};

struct NewtonRow {
    std::string Heading;  // "k = 3"
    std::array<NewtonCell, NewtonColumnCount> Cells;
};

// One row per kept iterate. f is the function the run iterated (for the
// exact values); the iterates of exact arithmetic are followed from x_0 as
// long as their fractions stay small, so only the first steps get them.
std::vector<NewtonRow> NewtonRows(const NewtonRecord& record, const FunctionModel& f, char decimalSeparator);

// "Gestoppt nach 7 Schritten: x_7 und x_6 stimmen in den ersten 10
// Nachkommastellen überein." and the like, with a word on left-out
// iterates; `error` the message of an error that ended the run.
std::string NewtonStopLine(const NewtonRecord& record, std::int32_t precision,
                           const std::optional<std::string>& error = std::nullopt);

// The diagnosis in sentences, one a line; empty when nothing applies.
std::string NewtonNotes(const NewtonRecord& record, const NewtonDiagnostics& diagnosis,
                        char decimalSeparator);

// Newton's method in exact arithmetic from x_0, k = 0, 1, ... up to
// `count` iterates while f' is not 0 and the fractions have at most
// `maxBits` bits: f(x_k) in the general format with NewtonDigits digits,
// and x_k as a reduced fraction ("577/408") where both parts have at most
// 15 digits.
struct ExactNewtonStep {
    std::string Value;
    std::string Fraction;  // empty when too long
};
std::vector<ExactNewtonStep> ExactNewtonSteps(const FunctionModel& f, Real x0, std::size_t count,
                                              char decimalSeparator, unsigned maxBits = 4096);

}  // namespace kurvilo
