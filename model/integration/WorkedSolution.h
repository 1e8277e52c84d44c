// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The worked solution ("Rechenweg") of a closed rule: every evaluation of f
// in the order the rule adds it, with its weight and the running sum, then
// the closing steps of the formula down to the result. Each value is formed
// with the rule's own operations in the rule's order, so the result has the
// bits of Integrate.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Extended.h"
#include "FunctionModel.h"
#include "integration/IntegrationRules.h"
#include "integration/EvaluationPlan.h"

namespace kurvilo {

// Up to this n every evaluation is listed; above it the first and the last
// WorkedEdgeLines evaluations, and one line counts those left out (which
// are summed all the same).
constexpr std::uint32_t WorkedCountInFull = 1000;
constexpr std::uint64_t WorkedEdgeLines = 100;

struct WorkedLine {
    enum class Kind {
        Evaluation,  // Sum := Sum + Weight * f(Node)
        Omitted,     // OmittedCount evaluations summed but not listed
        Closing,     // a step of the formula after the sums: Name = Sum
    };
    Kind Type = Kind::Evaluation;
    // The node's name ("x_3", "m_2") or the closing step ("Q = S·h"), UTF-8.
    std::string Name;
    Real Node = 0;
    Real Value = 0;  // f(Node)
    Real Weight = 0;
    Real Term = 0;  // Weight * Value as the rule forms it
    // The sum the term goes to, "S" (or "E", the chord trapezoid's end
    // terms), after it; for a closing step, its value.
    Real Sum = 0;
    const char* SumName = "S";
    std::uint64_t OmittedCount = 0;
};

struct WorkedSolution {
    enum class Outcome {
        Worked,
        Refused,  // n the rule refuses (AcceptsCount; its CountRefusal)
        Romberg,  // its steps are the Romberg scheme's cells
    };
    IntegrationRule Rule = IntegrationRule::RectangleUpper;
    std::uint32_t Count = 0;
    Outcome Result = Outcome::Worked;
    Real Width = 0;                 // h = (b - a)/n
    std::uint64_t Evaluations = 0;  // values of f the rule computes
    std::vector<WorkedLine> Lines;
    Real Value = 0;  // the last closing step: Integrate's value
};

// A line of a worked solution in exact fractions of the nodes the rule
// used: the term w·f(x) and the running sum (a closing step: its value),
// reduced ("27/4", "-3"); "–" for the sums after left-out evaluations,
// which are not summed exactly. Fractions of more than FractionLength
// characters are named by their digits instead.
struct WorkedFraction {
    std::string Term;
    std::string Sum;
};
constexpr std::size_t FractionLength = 60;
std::vector<WorkedFraction> ExactFractions(const WorkedSolution& solution, const FunctionModel& f);

// The worked solution of the rule for f and the count n. Raises the error
// that Integrate raises for them. Evaluations left out are summed with the
// rule's own loops (on the worker threads of the default plan).
WorkedSolution WorkSolution(IntegrationRule rule, const FunctionModel& f, std::uint32_t n);
// The same, ended by `stop` (set from another thread): a stopped
// computation has no result, not even a partial one. With `onLine`, each
// line is handed over as soon as it is final, in order, on the caller's
// thread, so that a view can show the rows as they come.
using WorkedLineSink = std::function<void(const WorkedLine&)>;
std::optional<WorkedSolution> WorkSolution(IntegrationRule rule, const FunctionModel& f, std::uint32_t n,
                                           const std::atomic<bool>& stop,
                                           const EvaluationPlan& plan = DefaultPlan(),
                                           const WorkedLineSink& onLine = {});

}  // namespace kurvilo
