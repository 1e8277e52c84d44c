// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Zeichnen" on texts: the samples, the value table's lines, the main
// plot's labels and curve in picture pixels, and the picture's words for a
// screen reader. Texts are UTF-8; numbers in the general format with the
// given decimal separator.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Extended.h"
#include "FunctionModel.h"
#include "MainCommands.h"
#include "MainPlotView.h"
#include "Sampling.h"

struct CartesianView;

namespace kurvilo {

// The significant digits of the value table's numbers.
constexpr int ValueTableDigits = 4;

// f as a polynomial from its coefficients, highest power first:
// "4x^4+4x^3+4x^2+4x-12"; "0" for the zero function.
std::string PolynomialText(const std::array<Real, 6>& coefficients, char decimalSeparator);

// The main picture's description before any plot, and while one builds up.
std::string BareAxesDescription();
// After a plot of n segments on [a, b] whose largest magnitude is
// `largest`: the function, the interval, ±largest, the count and where the
// samples 0..n change sign.
std::string MainPlotDescription(const std::array<Real, 6>& coefficients, Real a, Real b, std::uint16_t n,
                                Real largest, const TSampleArray& samples, char decimalSeparator);
// The Cartesian picture: the visible ranges, and the function when one is
// drawn (coefficients null: none).
std::string CartesianDescription(const CartesianView& view, const std::array<Real, 6>* coefficients,
                                 char decimalSeparator);

// The value table: its heading "x\ty", then one line per sample.
std::string ValueTableHeading();
std::string ValueTableLine(const TSamplePoint& sample, char decimalSeparator);

// A text drawn with its top left corner at (X, Y), kept inside the picture.
struct PlotLabel {
    int X = 0;
    int Y = 0;
    std::string Text;
};
// a and b beside the horizontal axis, then M and -M beside the vertical one.
std::array<PlotLabel, 4> MainPlotLabels(const MainPlotView& view, Real a, Real b, char decimalSeparator);

// A piece of the curve in picture pixels, unrounded.
struct PlotSegment {
    Real X1 = 0;
    Real Y1 = 0;
    Real X2 = 0;
    Real Y2 = 0;
};

// What "Zeichnen" shows, computed in the order the window draws it. An
// error ends the computation where it arises; what came before it stays
// (the window shows that much and then the error box).
struct MainPlotDrawing {
    std::uint16_t Count = 0;
    // The fraction r of the width left of the vertical axis (none: the
    // axes themselves failed), and whether that axis is drawn.
    std::optional<Real> AxisFraction;
    bool VerticalAxis = true;
    // Samples 0..n; empty when sampling failed.
    std::vector<TSamplePoint> Samples;
    // Set with the labels and the description once the samples are there.
    std::optional<MainPlotView> View;
    std::array<PlotLabel, 4> Labels;
    std::string Description;
    // Segment i (1..n, only i < width) joins samples i - 1 and i.
    std::vector<PlotSegment> Segments;
    // The heading, then samples 0..n; after an error in segment i the
    // lines of samples 0..i-2.
    std::vector<std::string> TableLines;
    // The error box's text and the error itself (the desktop raises it).
    std::optional<std::string> Error;
    std::optional<RuntimeError> Failure;
};

// f (already read) on [f.IntervalStart, f.IntervalEnd] with n segments in a
// picture width x height pixels. The samples are written into `store` as
// far as sampling gets (the window keeps them, also those of a count
// beyond its capacity up to the last index).
MainPlotDrawing DrawMainPlot(const FunctionModel& f, std::uint16_t n, int width, int height,
                             char decimalSeparator, TSampleArray& store);
MainPlotDrawing DrawMainPlot(const FunctionModel& f, std::uint16_t n, int width, int height,
                             char decimalSeparator);

// The function and the count of samples as both plots read their fields:
// the interval and the function as the other commands read them (their
// refusals into `messages`; none when they refused), then the count
// field's text read as typed (raises where it does not convert).
struct PlotInput {
    FunctionModel Function;
    std::uint16_t Count = 0;
};
std::optional<PlotInput> ReadPlotInput(const FunctionFields& fields, std::string_view sampleCountText,
                                       std::vector<std::string>& messages);

// "Zeichnen" on the fields' texts: the interval and the function as the
// other commands read them (their refusals as messages), then the count
// field's text read as typed.
struct PlotCommandOutcome {
    std::vector<std::string> Messages;
    std::optional<std::string> Error;  // before any drawing
    std::optional<MainPlotDrawing> Drawing;
};
PlotCommandOutcome PlotCommand(const FunctionFields& fields, std::string_view sampleCountText, int width,
                               int height);

// The main picture's size in pixels.
constexpr int MainPictureWidth = 609;
constexpr int MainPictureHeight = 569;

}  // namespace kurvilo
