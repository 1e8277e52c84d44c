// SPDX-License-Identifier: GPL-3.0-or-later
#include "RechenwegCommand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "FunctionModel.h"
#include "integration/Integration.h"

namespace {

using kurvilo::IntegrationRule;
using kurvilo::WorkedLine;

// Checks the worked solution of an integration, both as text and as a stream of lines.
// WorkSolution computes the lines from a rule, a model and n; the Worked functions turn them into
// head line, formula and table rows, or give one line where there is no table. With a stop flag
// and a callback, WorkSolution also hands out the lines one by one. Each test gets its own model
// here, so changing its interval affects no other test.
kurvilo::FunctionModel Default() {
    kurvilo::FunctionModel f;
    f.ReadInput("-2", "2", "4x^4+4x^3+4x^2+4x-12", ',', [](const std::string&) {});
    return f;
}

// The head line, the formula and the rows of Simpson with n = 4 on [-1; 2]
// as the window shows them; the lines that stand in for a table.
TEST(RechenwegCommand, Texts) {
    kurvilo::FunctionModel f = Default();
    // Set directly after reading, so the interval is [-1; 2]: h = 3/4 = 0,75, and Simpson needs
    // 2·4 + 1 = 9 values.
    f.IntervalStart = -1;
    const kurvilo::WorkedSolution w = kurvilo::WorkSolution(IntegrationRule::Simpson, f, 4);
    EXPECT_EQ(
        kurvilo::WorkedHeadLine(w, ','),
        "n = 4 Teilintervalle, h = 0,75; Simpsonverfahren: je Teilintervall eine Parabel durch x_{j−1}, "
        "m_j, x_j; 9 Funktionswerte.");
    EXPECT_EQ(kurvilo::WorkedFormula(IntegrationRule::Simpson),
              "Q = h/6·Σ (f(xⱼ₋₁) + 4f(mⱼ) + f(xⱼ)), j = 1 … n\nx_i = i·h + a, m_j = ((2j − 1)/2)·h + a; S "
              "summiert Gewicht · Funktionswert in der Reihenfolge des Verfahrens.");
    const kurvilo::WorkedRow first = kurvilo::WorkedRowOf(w.Lines[0], 1, nullptr, ',');
    EXPECT_EQ(first.Number, "1");
    EXPECT_EQ(first.Cells[0], "x_0");
    EXPECT_EQ(first.Cells[1], "-1");
    // The weight of an end point. The sum is multiplied by h/3 at the end, so the h/6 of the
    // formula becomes 1/2 here.
    EXPECT_EQ(first.Cells[3], "0,5");
    EXPECT_FALSE(first.Spans);
    // The closing line spans the table and drops the row number, even though 9 is passed in.
    const kurvilo::WorkedRow last = kurvilo::WorkedRowOf(w.Lines.back(), 9, nullptr, ',');
    EXPECT_TRUE(last.Spans);
    EXPECT_EQ(last.Cells[0], "Q = (h/3)·S");
    EXPECT_EQ(last.Number, "");
    EXPECT_EQ(kurvilo::WorkedColumnHeadings()[4], "Summand");

    EXPECT_EQ(kurvilo::WorkedComputingLine(IntegrationRule::Simpson, 1000002),
              "Simpsonverfahren, n = 1000002: Der Rechenweg wird berechnet …");
    EXPECT_EQ(
        kurvilo::WorkedCancelledLine(IntegrationRule::TrapezoidChord, 7),
        "Trapezverfahren (Sehnentrapez), n = 7: Die Berechnung wurde abgebrochen. Ohne Ergebnis gibt es "
        "keinen Rechenweg dazu.");
    // Four is not a multiple of three, so the solution holds a refusal, and its line takes the
    // place of the table.
    EXPECT_EQ(kurvilo::WorkedOutcomeLine(kurvilo::WorkSolution(IntegrationRule::ThreeEighths, f, 4)),
              std::string("Drei-Achtel-Verfahren, n = 4: ") + kurvilo::ThreeEighthsRefusal);
    EXPECT_EQ(
        kurvilo::WorkedErrorLine(IntegrationRule::RectangleUpper, 2, "Gleitkommaüberlauf"),
        "Rechteckverfahren (Obersumme), n = 2: Die Berechnung endet mit dem Fehler „Gleitkommaüberlauf“, "
        "wie „Integrieren“.");
}

// The streamed lines are the solution's lines, in order, each once; the
// line of left-out values comes whole.
TEST(RechenwegCommand, StreamsEachLineOnceInOrder) {
    const std::atomic<bool> stop{false};
    // The sizes run from a table short enough to read up to thousands of intervals, so that
    // left-out values can come into play.
    for (const std::uint32_t n : {4u, 1000u, 5000u}) {
        std::vector<WorkedLine> streamed;
        const auto w = kurvilo::WorkSolution(IntegrationRule::TrapezoidChord, Default(), n, stop,
                                             kurvilo::OneThreadPlan(),
                                             [&](const WorkedLine& line) { streamed.push_back(line); });
        ASSERT_TRUE(w);
        // Equal lengths are asserted first, because the loop uses one index for both lists.
        ASSERT_EQ(streamed.size(), w->Lines.size()) << n;
        for (std::size_t i = 0; i < streamed.size(); ++i) {
            EXPECT_EQ(streamed[i].Name, w->Lines[i].Name) << n << " " << i;
            EXPECT_EQ(streamed[i].OmittedCount, w->Lines[i].OmittedCount) << n << " " << i;
            EXPECT_EQ(streamed[i].Sum, w->Lines[i].Sum) << n << " " << i;
        }
    }
}

}  // namespace
