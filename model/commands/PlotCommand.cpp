// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlotCommand.h"

#include "CartesianView.h"
#include "NumberText.h"

namespace kurvilo {
namespace {

// Turns a function and its samples into everything the main plot shows: axis position, labels,
// line segments, value table and a description in words. PlotCommand reads the fields through
// ReadPlotInput and hands the model to DrawMainPlot, which samples it once and derives all the
// other parts from that one array. Number is the shared way from a value to UTF-8 text.
// CartesianDescription serves the coordinate system view and needs no samples.
std::string Number(Real value, int digits, char separator) {
    return Latin1ToUtf8(FormatGeneral(value, digits, separator));
}

}  // namespace

std::string PolynomialText(const std::array<Real, 6>& coefficients, char decimalSeparator) {
    std::string text;
    // The index is the power, so the terms come out from x^5 down to the constant. Coefficients
    // -1, 0, 1, 0, 0, 2 for k = 0 to 5 give "2x^5+x^2-1". The sign is written separately, which is
    // why the number uses the absolute value.
    for (int k = 5; k >= 0; --k) {
        const Real c = coefficients[static_cast<std::size_t>(k)];
        if (c == 0) continue;
        if (c < 0)
            text += '-';
        else if (!text.empty())
            text += '+';
        // A factor of 1 is dropped in front of x but kept for the constant term, which would
        // otherwise be a bare sign or nothing.
        if (Abs(c) != 1 || k == 0) text += Number(Abs(c), 15, decimalSeparator);
        if (k >= 1) text += 'x';
        if (k >= 2) text += '^' + std::to_string(k);
    }
    // With all coefficients 0 no term was written, and the zero function reads "0".
    return text.empty() ? "0" : text;
}

std::string BareAxesDescription() { return "Achsenkreuz ohne Graph."; }

std::string MainPlotDescription(const std::array<Real, 6>& coefficients, Real a, Real b, std::uint16_t n,
                                Real largest, const TSampleArray& samples, char decimalSeparator) {
    const auto number = [decimalSeparator](Real v, int digits) {
        return Number(v, digits, decimalSeparator);
    };
    std::string text = "Graph von f(x)=" + PolynomialText(coefficients, decimalSeparator) +
                       " von x=" + number(a, 15) + " bis x=" + number(b, 15) + ", " + std::to_string(n) +
                       " Stützstellen. Größter Betrag: " + number(largest, 4) + ", die y-Achse reicht von " +
                       number(-largest, 4) + " bis " + number(largest, 4) + ". ";
    // Returns before the search, which would otherwise list every sample as a zero.
    if (largest == 0) return text + "Alle Werte sind 0.";
    // Zeros at samples and sign changes between neighbours, from left to
    // right, with x as the table writes it.
    auto x = [&](int i) { return number(samples[static_cast<std::size_t>(i)].X, ValueTableDigits); };
    auto y = [&samples](int i) { return samples[static_cast<std::size_t>(i)].Y; };
    std::string found;
    const auto add = [&found](const std::string& part) { found += (found.empty() ? "" : "; ") + part; };
    // n counts the subintervals, so the samples run from 0 to n inclusive.
    for (int i = 0; i <= n; ++i) {
        if (y(i) == 0) add("Nullstelle bei " + x(i));
        // Both neighbours must be strictly non-zero: values -1, 0, 2 yield one "Nullstelle" and no
        // sign change, while -1, 2 yield one sign change.
        if (i > 0 && ((y(i - 1) < 0 && y(i) > 0) || (y(i - 1) > 0 && y(i) < 0)))
            add("Vorzeichenwechsel zwischen " + x(i - 1) + " und " + x(i));
    }
    if (found.empty()) return text + "Kein Vorzeichenwechsel.";
    return text + found + ".";
}

std::string CartesianDescription(const CartesianView& view, const std::array<Real, 6>* coefficients,
                                 char decimalSeparator) {
    // Plain arithmetic: describing a view must not fail where drawing it
    // does not.
    const Real scale = view.Scale;
    const Real cx = view.HalfWidth();
    const Real cy = view.HalfHeight();
    // Without an offset the visible x range is -scale to +scale, so a scale of 5 gives -5 to 5. An
    // OffsetX equal to half the width shifts it by one scale, to 0 to 10.
    const Real xMin = Real(view.OffsetX) * scale / cx - scale;
    const Real xMax = xMin + 2 * scale;
    const Real yMax = (cy + Real(view.OffsetY)) * scale / cy;
    // Derived from the full height and not as yMax minus 2·scale, so the lower edge is still right
    // if HalfHeight is rounded.
    const Real yMin = (cy + Real(view.OffsetY) - Real(view.Height)) * scale / cy;
    std::string text = "Koordinatensystem";
    // A single bound that is infinite or not a number drops the whole range from the text, and the
    // description goes on without it.
    if (IsFinite(xMin) && IsFinite(xMax) && IsFinite(yMin) && IsFinite(yMax))
        text += ", sichtbar x von " + Number(xMin, 3, decimalSeparator) + " bis " +
                Number(xMax, 3, decimalSeparator) + ", y von " + Number(yMin, 3, decimalSeparator) + " bis " +
                Number(yMax, 3, decimalSeparator);
    text += ". ";
    if (!coefficients) return text + "Kein Graph gezeichnet.";
    return text + "Graph von f(x)=" + PolynomialText(*coefficients, decimalSeparator) + ".";
}

std::string ValueTableHeading() { return "x\ty"; }

std::string ValueTableLine(const TSamplePoint& sample, char decimalSeparator) {
    return Number(sample.X, ValueTableDigits, decimalSeparator) + "\t" +
           Number(sample.Y, ValueTableDigits, decimalSeparator);
}

std::array<PlotLabel, 4> MainPlotLabels(const MainPlotView& view, Real a, Real b, char decimalSeparator) {
    const int h = view.HalfHeight();
    const int c = view.LargestLabelColumn();
    // The order is fixed: left end, right end, largest value, its negative. Positions are pixels
    // in the view, the first two just below the middle row.
    return {PlotLabel{10, h + 5, Number(a, 15, decimalSeparator)},
            PlotLabel{view.Width - 30, h + 5, Number(b, 15, decimalSeparator)},
            PlotLabel{c, 20, Number(view.Largest, 4, decimalSeparator)},
            PlotLabel{c, view.Height - 20, Number(-view.Largest, 4, decimalSeparator)}};
}

MainPlotDrawing DrawMainPlot(const FunctionModel& f, std::uint16_t n, int width, int height,
                             char decimalSeparator) {
    // The samples live here only during the call; the drawing holds its own copy and does not
    // refer to the array.
    TSampleArray store{};
    return DrawMainPlot(f, n, width, height, decimalSeparator, store);
}

MainPlotDrawing DrawMainPlot(const FunctionModel& f, std::uint16_t n, int width, int height,
                             char decimalSeparator, TSampleArray& store) {
    MainPlotDrawing drawing;
    drawing.Count = n;
    const Real a = f.IntervalStart;
    const Real b = f.IntervalEnd;
    try {
        // The axes as the picture draws them: r and the vertical axis's
        // column, whose rounding may fail.
        drawing.VerticalAxis = MainPlotView::ContainsZero(a, b);
        const MainPlotView axes{width, height, MainPlotView::AxisFractionOf(a, b), 0};
        // Called only for the error it may raise, so that a failing axis is found before any
        // sampling. The view has 0 as its largest value because no sample exists yet.
        static_cast<void>(axes.AxisColumn());
        drawing.AxisFraction = axes.AxisFraction;

        TSampleArray& samples = store;
        SampleFunction(f, a, b, n, samples);
        // Copies just the n + 1 points in use, so the array must have room for n + 1 entries.
        drawing.Samples.assign(samples.begin(), samples.begin() + n + 1);
        const MainPlotView view{width, height, axes.AxisFraction, MainPlotView::LargestMagnitude(samples, n),
                                drawing.VerticalAxis};
        drawing.Labels = MainPlotLabels(view, a, b, decimalSeparator);
        drawing.Description =
            MainPlotDescription(f.Coefficients, a, b, n, view.Largest, samples, decimalSeparator);
        // Set only after labels and description are complete; an error in those leaves the view
        // unset, though the samples are already stored.
        drawing.View = view;

        drawing.TableLines.push_back(ValueTableHeading());
        // Each step writes the row of sample i - 1, and the last sample follows after the loop,
        // making n + 2 lines with the heading.
        for (std::int32_t i = 1; i <= n; ++i) {
            // Limits the segments by the picture's width, not the table: with n = 50 and a width
            // of 40 there are 39 segments but all 51 value rows.
            if (i < view.Width) {
                const auto [x1, y1, x2, y2] = SegmentEnds(view, samples, i, n);
                drawing.Segments.push_back({x1, y1, x2, y2});
            }
            drawing.TableLines.push_back(
                ValueTableLine(samples[static_cast<std::size_t>(i - 1)], decimalSeparator));
        }
        drawing.TableLines.push_back(ValueTableLine(samples[n], decimalSeparator));
    } catch (const RuntimeError& error) {
        // Parts finished before the error remain in the drawing beside it.
        drawing.Error = ErrorBoxText(error.Message());
        drawing.Failure = error;
    }
    return drawing;
}

std::optional<PlotInput> ReadPlotInput(const FunctionFields& fields, std::string_view sampleCountText,
                                       std::vector<std::string>& messages) {
    PlotInput input;
    // Nothing is returned only for a refused interval, with the reason in messages; conversion
    // errors pass to the caller as exceptions.
    if (!input.Function.ReadInput(fields.IntervalStartText, fields.IntervalEndText, fields.FunctionText,
                                  fields.DecimalSeparator,
                                  [&messages](const std::string& message) { messages.push_back(message); }))
        return std::nullopt;
    input.Count = Narrow<std::uint16_t>(TextToInt(sampleCountText));
    return input;
}

PlotCommandOutcome PlotCommand(const FunctionFields& fields, std::string_view sampleCountText, int width,
                               int height) {
    PlotCommandOutcome outcome;
    try {
        const std::optional<PlotInput> input = ReadPlotInput(fields, sampleCountText, outcome.Messages);
        if (!input) return outcome;
        // DrawMainPlot catches its own RuntimeErrors, so a failed drawing is reported in
        // Drawing.Error, while outcome.Error holds errors from reading the fields.
        outcome.Drawing = DrawMainPlot(input->Function, input->Count, width, height, fields.DecimalSeparator);
    } catch (const RuntimeError& error) {
        outcome.Error = ErrorBoxText(error.Message());
    }
    return outcome;
}

}  // namespace kurvilo
