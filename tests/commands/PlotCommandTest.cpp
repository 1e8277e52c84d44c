// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlotCommand.h"

#include <gtest/gtest.h>

#include "CartesianView.h"

namespace {

using kurvilo::FunctionFields;
using kurvilo::MainPlotDrawing;
using kurvilo::PlotCommand;
using kurvilo::PlotCommandOutcome;

// Checks what a plot request yields for field texts and a count of intervals: the value table, the
// line segments, the four axis labels and a description in words. An outcome carries a refusal
// message, an error or a drawing, and a drawing can carry an error of its own beside the parts
// finished before it. Plot fixes the picture to the main window's size, on which the expected
// pixel positions depend. The last tests check the wording for special functions and for the
// separate coordinate view.
PlotCommandOutcome Plot(const FunctionFields& fields, const char* count) {
    return PlotCommand(fields, count, kurvilo::MainPictureWidth, kurvilo::MainPictureHeight);
}

const FunctionFields Defaults{"4x^4+4x^3+4x^2+4x-12", "-2", "2"};

TEST(PlotCommand, DefaultsGiveTheTableLabelsAndDescription) {
    const PlotCommandOutcome outcome = Plot(Defaults, "50");
    ASSERT_TRUE(outcome.Drawing);
    const MainPlotDrawing& d = *outcome.Drawing;
    EXPECT_FALSE(d.Error);
    // One heading and 51 points, since 50 intervals have 51 ends.
    ASSERT_EQ(d.TableLines.size(), 52u);
    // The step is 4/50 = 0,08 and values are shown with four significant digits. Sample 25 should
    // be 0 but shows 3,253E-19, the rounding left over from 0,08, which has no exact binary form.
    const struct {
        int sample;
        const char* line;
    } rows[] = {{0, "-2\t28"},          {1, "-1,92\t21,11"}, {2, "-1,84\t15,11"}, {3, "-1,76\t9,924"},
                {25, "3,253E-19\t-12"}, {49, "1,92\t93,1"},  {50, "2\t108"}};
    EXPECT_EQ(d.TableLines[0], "x\ty");
    for (const auto& row : rows) EXPECT_EQ(d.TableLines[row.sample + 1u], row.line) << row.sample;
    EXPECT_EQ(d.Samples.size(), 51u);
    // Each segment joins two neighbouring samples, so there is one fewer than there are samples.
    ASSERT_EQ(d.Segments.size(), 50u);
    EXPECT_EQ(d.Segments.front().X1, 0);
    EXPECT_EQ(d.Segments.back().X2, 609);
    // The last value, 108, is also the largest magnitude, so the curve ends in the top pixel row,
    // 0.
    EXPECT_EQ(d.Segments.back().Y2, 0);

    // The order is left end, right end, top, bottom. The y-axis is symmetric about 0: its bottom
    // reads -108 although the function never falls that low.
    const std::string labels[] = {"-2", "2", "108", "-108"};
    const int x[] = {10, 579, 309, 309};
    const int y[] = {289, 289, 20, 549};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.Labels[static_cast<std::size_t>(i)].Text, labels[i]);
        EXPECT_EQ(d.Labels[static_cast<std::size_t>(i)].X, x[i]);
        EXPECT_EQ(d.Labels[static_cast<std::size_t>(i)].Y, y[i]);
    }
    // The sign changes are given as the pair of neighbouring samples around them, here enclosing
    // the zeros near -1,56 and 0,888.
    EXPECT_EQ(
        d.Description,
        "Graph von f(x)=4x^4+4x^3+4x^2+4x-12 von x=-2 bis x=2, 50 Stützstellen. Größter Betrag: 108, die "
        "y-Achse reicht von -108 bis 108. Vorzeichenwechsel zwischen -1,6 und -1,52; Vorzeichenwechsel "
        "zwischen 0,88 und 0,96.");
}

// Where "Zeichnen" stops: before the drawing (the fields, the count) or
// inside it, with what came before kept.
TEST(PlotCommand, RefusalsAndErrors) {
    // A message or an error rules out a drawing; drawingError and tableLines describe a drawing
    // that was begun. The count 70000 is refused before that point, while 0 and 610 fail inside
    // it.
    const struct Case {
        FunctionFields fields;
        const char* count;
        const char* message;  // a refusal, or nullptr
        const char* error;    // before the drawing
        const char* drawingError;
        std::size_t tableLines;
    } cases[] = {
        {{"x", "2", "2"}, "50", "a muss ungleich b sein.", nullptr, nullptr, 0},
        {Defaults, "abc", nullptr, "'abc' ist kein gültiger Integerwert.", nullptr, 0},
        {Defaults, "5000000000", nullptr, "'5000000000' ist kein gültiger Integerwert.", nullptr, 0},
        {Defaults, "70000", nullptr, "Fehler bei Bereichsprüfung.", nullptr, 0},
        {Defaults, "0", nullptr, nullptr, "Gleitkommadivision durch Null.", 0},
        {Defaults, "610", nullptr, nullptr, "Fehler bei Bereichsprüfung.", 0},
        {{"x^5", "1E1000", "2E1000"}, "50", nullptr, nullptr, "Gleitkommaüberlauf.", 0},
        // The scale underflows: the labels stand, the heading too, no line.
        {{"x", "-1E-4949", "1E-4949"}, "50", nullptr, nullptr, "Gleitkommadivision durch Null.", 1},
    };
    for (const Case& c : cases) {
        const PlotCommandOutcome outcome = Plot(c.fields, c.count);
        SCOPED_TRACE(c.fields.FunctionText + " n=" + c.count);
        EXPECT_EQ(outcome.Messages,
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(outcome.Error.value_or(""), c.error ? c.error : "");
        EXPECT_EQ(outcome.Drawing.has_value(), !c.message && !c.error);
        // Without a drawing there is nothing further to check, and dereferencing it would be
        // undefined.
        if (!outcome.Drawing) continue;
        EXPECT_EQ(outcome.Drawing->Error.value_or(""), c.drawingError ? c.drawingError : "");
        EXPECT_EQ(outcome.Drawing->TableLines.size(), c.tableLines);
        EXPECT_TRUE(outcome.Drawing->Segments.empty());
    }
}

TEST(PlotCommand, DescriptionsOfTheZeroFunctionAndOfNoSignChange) {
    // An empty function text counts as the zero function, and the y-axis then has no extent.
    EXPECT_EQ(Plot({"", "0", "1"}, "1").Drawing->Description,
              "Graph von f(x)=0 von x=0 bis x=1, 1 Stützstellen. Größter Betrag: 0, die y-Achse reicht von 0 "
              "bis 0. Alle Werte sind 0.");
    EXPECT_EQ(
        Plot({"x^2+1", "0", "1"}, "2").Drawing->Description,
        "Graph von f(x)=x^2+1 von x=0 bis x=1, 2 Stützstellen. Größter Betrag: 2, die y-Achse reicht von "
        "-2 bis 2. Kein Vorzeichenwechsel.");
    // The samples -1, 0, 1 give 0, -1, 0. A sample that hits 0 exactly is named as a zero, not as
    // a sign change. The fourth field sets the decimal point.
    EXPECT_EQ(
        Plot({"x^2-1", "-1", "1", '.'}, "2").Drawing->Description,
        "Graph von f(x)=x^2-1 von x=-1 bis x=1, 2 Stützstellen. Größter Betrag: 1, die y-Achse reicht von "
        "-1 bis 1. Nullstelle bei -1; Nullstelle bei 1.");
    // Coefficients are stored from x^0 upwards but written from the highest power down; zero terms
    // are dropped and a factor 1 is not written.
    EXPECT_EQ(kurvilo::PolynomialText({-0.5L, 0, 0, 1, 0, -2}, '.'), "-2x^5+x^3-0.5");
    EXPECT_EQ(kurvilo::BareAxesDescription(), "Achsenkreuz ohne Graph.");
}

TEST(PlotCommand, CartesianDescription) {
    CartesianView view{2.5L, 0, 0, 650, 650};
    EXPECT_EQ(kurvilo::CartesianDescription(view, nullptr, ','),
              "Koordinatensystem, sichtbar x von -2,5 bis 2,5, y von -2,5 bis 2,5. Kein Graph gezeichnet.");
    const std::array<kurvilo::Real, 6> f{-1, 0, 1, 0, 0, 0};
    // The view shows 5 units on 650 pixels, 130 per unit, so an offset of 65 moves the x range by
    // 0,5, from -2,5 … 2,5 to -2 … 3.
    view.OffsetX = 65;
    EXPECT_EQ(kurvilo::CartesianDescription(view, &f, ','),
              "Koordinatensystem, sichtbar x von -2 bis 3, y von -2,5 bis 2,5. Graph von f(x)=x^2-1.");
    // A view too large to word leaves out its ranges.
    view.Scale = 1E4932L;
    EXPECT_EQ(kurvilo::CartesianDescription(view, nullptr, ','), "Koordinatensystem. Kein Graph gezeichnet.");
}

}  // namespace
