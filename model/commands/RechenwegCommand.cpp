// SPDX-License-Identifier: GPL-3.0-or-later
#include "RechenwegCommand.h"

#include <optional>
#include <string_view>

#include "NumberText.h"
#include "MainCommands.h"
#include "integration/Integration.h"

namespace kurvilo {

namespace {

// Puts a worked solution into the German texts shown for it: head line, formula, table rows, and
// the lines that stand in for a table. Nothing is calculated here; captions, formulas and refusal
// texts come from the rule's InfoOf entry, and numbers are formatted with WorkedDigits.
// WorkedRowOf builds a row from one line and takes its numeric cells from WorkedNumber, so the row
// and a direct caller of WorkedNumber agree on what a column holds. The functions share no
// changing state and can be called in any order.
std::string Caption(IntegrationRule rule) { return InfoOf(rule).Caption; }

// The prefix ends in a space so that callers can append their sentence directly:
// "Simpsonverfahren, n = 4: ".
std::string Head(IntegrationRule rule, std::uint32_t n) {
    return Caption(rule) + ", n = " + std::to_string(n) + ": ";
}

}  // namespace

// Columns 0, 6 and 7 hold text and give no number. A closing step answers for column 5 alone, so a
// Sum of 0.75 comes back there and columns 1 to 4 stay empty; a line of left-out values gives none
// at all.
std::optional<Real> WorkedNumber(const WorkedLine& line, std::size_t column) {
    if (line.Type == WorkedLine::Kind::Closing)
        return column == 5 ? std::optional<Real>(line.Sum) : std::nullopt;
    if (line.Type != WorkedLine::Kind::Evaluation) return std::nullopt;
    switch (column) {
    case 1: return line.Node;
    case 2: return line.Value;
    case 3: return line.Weight;
    case 4: return line.Term;
    case 5: return line.Sum;
    default: return std::nullopt;
    }
}

const std::array<std::string, WorkedColumnCount>& WorkedColumnHeadings() {
    // The order is tied to the column numbers used in WorkedNumber and WorkedRowOf; moving a
    // heading means moving its case there too.
    static const std::array<std::string, WorkedColumnCount> headings = {
        "Stelle", "x", "f(x)", "Gewicht", "Summand", "Summe", "Summand (Bruch)", "Summe (Bruch)"};
    return headings;
}

std::string WorkedHeadLine(const WorkedSolution& w, char separator) {
    const std::string count =
        w.Count == 1 ? "n = 1 Teilintervall" : "n = " + std::to_string(w.Count) + " Teilintervalle";
    const std::string values =
        w.Evaluations == 1 ? "1 Funktionswert" : std::to_string(w.Evaluations) + " Funktionswerte";
    return count + ", h = " + FormatGeneral(w.Width, WorkedDigits, separator) + "; " + Caption(w.Rule) +
           ": " + InfoOf(w.Rule).WorkedShapes + "; " + values + ".";
}

std::string WorkedFormula(IntegrationRule rule) {
    return std::string(InfoOf(rule).Formula) + "\n" + InfoOf(rule).WorkedSums;
}

WorkedRow WorkedRowOf(const WorkedLine& line, std::uint64_t number, const WorkedFraction* fraction,
                      char separator) {
    WorkedRow row;
    row.Spans = line.Type != WorkedLine::Kind::Evaluation;
    if (line.Type == WorkedLine::Kind::Evaluation) row.Number = std::to_string(number);
    // Cells for which WorkedNumber has no value stay empty strings.
    for (std::size_t column = 1; column <= 5; ++column)
        if (const std::optional<Real> value = WorkedNumber(line, column))
            row.Cells[column] = FormatGeneral(*value, WorkedDigits, separator);
    // An evaluation that goes into a sum other than "S" names that sum: Name "m_1" with SumName
    // "M" gives "m_1 (zu M)".
    if (line.Type == WorkedLine::Kind::Omitted)
        row.Cells[0] = "… " + std::to_string(line.OmittedCount) +
                       " weitere Funktionswerte, summiert wie die übrigen, nicht aufgeführt …";
    else if (line.Type == WorkedLine::Kind::Evaluation && line.SumName != std::string_view("S"))
        row.Cells[0] = line.Name + " (zu " + line.SumName + ")";
    else
        row.Cells[0] = line.Name;
    // A null fraction leaves the two exact columns empty.
    if (fraction) {
        row.Cells[6] = fraction->Term;
        row.Cells[7] = fraction->Sum;
    }
    return row;
}

std::string WorkedComputingLine(IntegrationRule rule, std::uint32_t n) {
    return Head(rule, n) + "Der Rechenweg wird berechnet …";
}

std::string WorkedStoppedLine(IntegrationRule rule, std::uint32_t n) {
    return Head(rule, n) + "Der Rechenweg wurde mit „Abbrechen“ im Hauptfenster abgebrochen.";
}

std::string WorkedCancelledLine(IntegrationRule rule, std::uint32_t n) {
    return Head(rule, n) + CancelledText + " Ohne Ergebnis gibt es keinen Rechenweg dazu.";
}

std::string WorkedErrorLine(IntegrationRule rule, std::uint32_t n, const std::string& error) {
    return Head(rule, n) + "Die Berechnung endet mit dem Fehler „" + error + "“, wie „Integrieren“.";
}

std::string WorkedOutcomeLine(const WorkedSolution& w) {
    if (w.Result == WorkedSolution::Outcome::Romberg)
        return "Das Rombergverfahren rechnet in Stufen: Seinen Rechenweg zeigt „Extras“ → „Romberg-Schema…“ "
               "nach „Integrieren“.";
    if (w.Result == WorkedSolution::Outcome::Refused)
        return Head(w.Rule, w.Count) + InfoOf(w.Rule).CountRefusal;
    return {};
}

}  // namespace kurvilo
