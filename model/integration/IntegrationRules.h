// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seven integration rules, once: the order of the rule selector's items
// and of the "Optionen" entries, their names, their German captions, their
// formulas and orders, how many values of f a run takes and how its shapes
// sit on the subintervals. Window-free, so that the model, the windows, the
// tests and the benchmarks all describe a rule from here.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kurvilo {

enum class IntegrationRule {
    RectangleUpper,
    RectangleLower,
    TrapezoidChord,
    TrapezoidTangent,
    Simpson,
    ThreeEighths,
    Romberg,
};

// The curve a rule puts over one of its shapes, which spans Width subintervals.
enum class ShapeTop {
    RightValue,  // a rectangle at the height of f at its right end
    LeftValue,   // a rectangle at the height of f at its left end
    Chord,       // the chord through both ends
    Tangent,     // the tangent at the midpoint
    Parabola,    // through both ends and the midpoint
    Cubic,       // through the four nodes of three subintervals
    None,        // no shapes of its own (Romberg)
};

// One part of a rule's sum in the rule's order, as the worked solution
// lists it: f(a) or f(b) into S (or into E, the chord trapezoid's sum of
// the two end values), or a loop over the grid x_i = i·h + a or the
// midpoints m_j, i = First, First + Step, ... up to n + LastFromN, each
// value times Weight.
struct WorkedPart {
    enum class Kind { Start, End, Grid, Midpoints };
    Kind Nodes = Kind::Grid;
    std::int64_t First = 0;
    std::int64_t LastFromN = 0;
    std::int64_t Step = 1;
    double Weight = 1;  // 1, 2, 3, or 1/2 for an end point
    bool ToEnds = false;
};
constexpr WorkedPart AtStart(double weight = 1, bool toEnds = false) {
    return {WorkedPart::Kind::Start, 0, 0, 1, weight, toEnds};
}
constexpr WorkedPart AtEnd(double weight = 1, bool toEnds = false) {
    return {WorkedPart::Kind::End, 0, 0, 1, weight, toEnds};
}
constexpr WorkedPart OnGrid(std::int64_t first, std::int64_t lastFromN, std::int64_t step = 1,
                            int weight = 1) {
    return {WorkedPart::Kind::Grid, first, lastFromN, step, static_cast<double>(weight), false};
}
constexpr WorkedPart OnMidpoints(std::int64_t first, std::int64_t lastFromN, int weight = 1) {
    return {WorkedPart::Kind::Midpoints, first, lastFromN, 1, static_cast<double>(weight), false};
}

// How the sums become the result, with the rule's own operations in its
// order: S·h; E·h/2 + S·h; (h/3)·S; (S·3/8)·h.
enum class WorkedClosing { SumTimesWidth, Chord, Simpson, ThreeEighths, None };

// What the rule adds, in its order, and how it closes (no parts: Romberg).
struct WorkedSteps {
    std::array<WorkedPart, 5> Parts{};
    int PartCount = 0;
    bool FromZero = true;  // S starts as 0, else as its first end point's term
    WorkedClosing Closing = WorkedClosing::None;
};

// |E| <= (b - a) h^Power / Divisor * max|f^(Derivative)| on [a, b] for the
// rules that have such a bound (Divisor 0: none).
struct BoundFormula {
    int Derivative;
    int Power;
    int Divisor;
};

// A line's colour as plain RGB, for every front end alike.
struct LineColour {
    unsigned char Red, Green, Blue;
};

struct IntegrationRuleInfo {
    IntegrationRule Rule;
    const char* ItemName;  // objectName of the selector's radio button
    const char* MenuName;  // objectName of the "Optionen" entry
    const char* Caption;   // UTF-8, the text of both
    const char* Name;      // for test and benchmark names
    // UTF-8: the formula, and whether it is written on the grid
    // h = (b - a)/n, x_i = a + i h, m_j = a + (j - 1/2) h.
    const char* Formula;
    bool OnGrid;
    int Order;              // the theoretical order in h; 0 where it grows with the levels
    const char* OrderNote;  // UTF-8, the order as the comparison's tooltip states it
    ShapeTop Top;
    int ShapeWidth;  // subintervals under one shape
    // The values of f one run computes for the count n (the levels for Romberg).
    std::uint64_t (*Evaluations)(std::uint64_t n);
    // UTF-8, what the worked solution says of the rule: the shape over each
    // subinterval, and its nodes and sums (empty for Romberg, whose steps
    // are its scheme).
    const char* WorkedShapes;
    const char* WorkedSums;
    WorkedSteps Worked;
    // n must be a multiple of it; the rule refuses other counts with
    // CountRefusal (UTF-8; null where every count is taken).
    std::uint32_t CountMultiple;
    const char* CountRefusal;
    // The largest count a run reaches the end with (Romberg: levels);
    // beyond it the run raises an integer overflow.
    std::uint32_t CountLimit;
    // Closed: a fixed set of nodes for n, with a classical error bound, a
    // line in the convergence plot and a worked solution.
    bool Closed;
    BoundFormula Bound;
    LineColour Colour;  // of its convergence line
};

// Shown (UTF-8) when a three-eighths run is refused.
constexpr const char* ThreeEighthsRefusal =
    "Die Anzahl der Teilintervalle muss beim Drei-Achtel-Verfahren ein Vielfaches von drei sein.";

inline constexpr std::array<IntegrationRuleInfo, 7> IntegrationRules = {{
    {IntegrationRule::RectangleUpper,
     "RechteckObersummeItem",
     "Rechteckverfahren1",
     "Rechteckverfahren (Obersumme)",
     "RectangleUpper",
     "Q = h·(f(x₁) + f(x₂) + … + f(xₙ))",
     true,
     1,
     "1 (Fehler ≈ C·h)",
     ShapeTop::RightValue,
     1,
     [](std::uint64_t n) { return n; },
     "je Teilintervall ein Rechteck mit der Höhe f(x_j) am rechten Rand",
     "x_i = i·h + a; S summiert Gewicht · Funktionswert in der Reihenfolge des Verfahrens.",
     {{OnGrid(1, -1), AtEnd()}, 2, true, WorkedClosing::SumTimesWidth},
     1,
     nullptr,
     0xFFFFFFFFu,
     true,
     {1, 1, 2},
     {0xd6, 0x27, 0x28}},
    {IntegrationRule::RectangleLower,
     "RechteckUntersummeItem",
     "Rechteckverfahren2",
     "Rechteckverfahren (Untersumme)",
     "RectangleLower",
     "Q = h·(f(x₀) + f(x₁) + … + f(xₙ₋₁))",
     true,
     1,
     "1 (Fehler ≈ C·h)",
     ShapeTop::LeftValue,
     1,
     [](std::uint64_t n) { return n; },
     "je Teilintervall ein Rechteck mit der Höhe f(x_{j−1}) am linken Rand",
     "x_i = i·h + a; S summiert Gewicht · Funktionswert in der Reihenfolge des Verfahrens.",
     {{OnGrid(0, -1)}, 1, true, WorkedClosing::SumTimesWidth},
     1,
     nullptr,
     0xFFFFFFFFu,
     true,
     {1, 1, 2},
     {0xff, 0x7f, 0x0e}},
    {IntegrationRule::TrapezoidChord,
     "SehnentrapezItem",
     "Trapezverfahren1",
     "Trapezverfahren (Sehnentrapez)",
     "TrapezoidChord",
     "Q = h/2·(f(x₀) + 2f(x₁) + … + 2f(xₙ₋₁) + f(xₙ))",
     true,
     2,
     "2 (Fehler ≈ C·h²)",
     ShapeTop::Chord,
     1,
     [](std::uint64_t n) { return n + 1; },
     "je Teilintervall ein Trapez unter der Sehne von x_{j−1} nach x_j",
     "x_i = i·h + a; S summiert die inneren Funktionswerte, E = f(a) + f(b) die beiden Enden.",
     {{OnGrid(1, -1), AtStart(1, true), AtEnd(1, true)}, 3, true, WorkedClosing::Chord},
     1,
     nullptr,
     0xFFFFFFFFu,
     true,
     {2, 2, 12},
     {0x1f, 0x77, 0xb4}},
    {IntegrationRule::TrapezoidTangent,
     "TangententrapezItem",
     "Trapezverfahren2",
     "Trapezverfahren (Tangententrapez)",
     "TrapezoidTangent",
     "Q = h·(f(m₁) + f(m₂) + … + f(mₙ))",
     true,
     2,
     "2 (Fehler ≈ C·h²)",
     ShapeTop::Tangent,
     1,
     [](std::uint64_t n) { return n; },
     "je Teilintervall ein Trapez unter der Tangente in der Mitte m_j, so groß wie das Rechteck der Höhe "
     "f(m_j)",
     "x_i = i·h + a, m_j = ((2j − 1)/2)·h + a; S summiert Gewicht · Funktionswert in der Reihenfolge des "
     "Verfahrens.",
     {{OnMidpoints(1, 0)}, 1, true, WorkedClosing::SumTimesWidth},
     1,
     nullptr,
     0x3FFFFFFFu,
     true,
     {2, 2, 24},
     {0x17, 0xbe, 0xcf}},
    {IntegrationRule::Simpson,
     "SimpsonItem",
     "Simpsonverfahren1",
     "Simpsonverfahren",
     "SimpsonRule",
     "Q = h/6·Σ (f(xⱼ₋₁) + 4f(mⱼ) + f(xⱼ)), j = 1 … n",
     true,
     4,
     "4 (Fehler ≈ C·h⁴); exakt für Polynome bis Grad 3",
     ShapeTop::Parabola,
     1,
     [](std::uint64_t n) { return 2 * n + 1; },
     "je Teilintervall eine Parabel durch x_{j−1}, m_j, x_j",
     "x_i = i·h + a, m_j = ((2j − 1)/2)·h + a; S summiert Gewicht · Funktionswert in der Reihenfolge des "
     "Verfahrens.",
     // S = f(b)/2 + f(a)/2: the same bits as f(a)/2 + f(b)/2.
     {{AtStart(0.5), AtEnd(0.5), OnGrid(1, -1), OnMidpoints(1, 0, 2)}, 4, false, WorkedClosing::Simpson},
     1,
     nullptr,
     0x3FFFFFFFu,
     true,
     {4, 4, 2880},
     {0x2c, 0xa0, 0x2c}},
    {IntegrationRule::ThreeEighths,
     "DreiAchtelItem",
     "DreiAchtelVerfahren1",
     "Drei-Achtel-Verfahren",
     "ThreeEighthsRule",
     "Q = 3h/8·(f(x₀) + 3f(x₁) + 3f(x₂) + 2f(x₃) + 3f(x₄) + … + 3f(xₙ₋₁) + f(xₙ)), n ein Vielfaches von 3",
     true,
     4,
     "4 (Fehler ≈ C·h⁴); exakt für Polynome bis Grad 3",
     ShapeTop::Cubic,
     3,
     [](std::uint64_t n) { return n + 1; },
     "je drei Teilintervalle eine kubische Parabel durch x_{j−3}, x_{j−2}, x_{j−1}, x_j",
     "x_i = i·h + a; S summiert Gewicht · Funktionswert in der Reihenfolge des Verfahrens.",
     {{AtStart(), AtEnd(), OnGrid(1, -2, 3, 3), OnGrid(2, -1, 3, 3), OnGrid(3, -3, 3, 2)},
      5,
      false,
      WorkedClosing::ThreeEighths},
     3,
     ThreeEighthsRefusal,
     0xFFFFFFFFu,
     true,
     {4, 4, 80},
     {0x94, 0x67, 0xbd}},
    // Level 1 evaluates both ends; every further level k the 2^(k-1) - 1
    // inner nodes of its trapezoid sum and both ends again.
    {IntegrationRule::Romberg,
     "RombergItem",
     "Rombergverfahren1",
     "Rombergverfahren",
     "RombergRule",
     "R(i, 1): Sehnentrapezsumme mit 2^(i−1) Teilintervallen\n"
     "R(i, j) = (4^(j−1)·R(i+1, j−1) − R(i, j−1)) / (4^(j−1) − 1)\n"
     "Ergebnis R(1, L) bei L Stufen, die feinste Summe mit 2^(L−1) Teilintervallen",
     false,
     0,
     "2L in der feinsten Schrittweite; ab 3 Stufen exakt für Polynome bis Grad 5",
     ShapeTop::None,
     1,
     [](std::uint64_t n) { return n >= 64 ? UINT64_MAX : (std::uint64_t{1} << n) + n - 1; },
     "",
     "",
     {},
     1,
     nullptr,
     30,
     false,
     {0, 0, 0},
     {0, 0, 0}},
}};

constexpr int IntegrationRuleCount = static_cast<int>(IntegrationRules.size());

constexpr const IntegrationRuleInfo& InfoOf(IntegrationRule rule) {
    return IntegrationRules[static_cast<std::size_t>(rule)];
}

// The rules with a bound and a convergence line, in the table's order.
constexpr int ClosedRuleCount = [] {
    int count = 0;
    for (const IntegrationRuleInfo& info : IntegrationRules) count += info.Closed ? 1 : 0;
    return count;
}();
inline constexpr std::array<IntegrationRule, ClosedRuleCount> ClosedRules = [] {
    std::array<IntegrationRule, ClosedRuleCount> rules{};
    std::size_t next = 0;
    for (const IntegrationRuleInfo& info : IntegrationRules)
        if (info.Closed) rules[next++] = info.Rule;
    return rules;
}();

// Whether the rule takes n subintervals (three-eighths: multiples of 3).
constexpr bool AcceptsCount(IntegrationRule rule, std::uint64_t n) {
    return n % InfoOf(rule).CountMultiple == 0;
}

constexpr std::uint64_t EvaluationsOf(IntegrationRule rule, std::uint64_t n) {
    return InfoOf(rule).Evaluations(n);
}

// The table is indexed by the enum.
static_assert([] {
    for (std::size_t i = 0; i < IntegrationRules.size(); ++i)
        if (static_cast<std::size_t>(IntegrationRules[i].Rule) != i) return false;
    return true;
}());

}  // namespace kurvilo
