// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's plot ("Zeichnen") drawn into its picture, in picture
// pixels, and its value table: the window samples f and calls these.

#include <cstdint>

#include "Extended.h"
#include "MainPlotView.h"
#include "Sampling.h"

class QPlainTextEdit;
class TImage;

// The significant digits of the value table's numbers.
constexpr int ValueTableDigits = 4;

// The axes of a plot over [A, B] with their arrowheads and names; returns
// the fraction r of the width left of the vertical axis. Without
// verticalAxis only the horizontal one is drawn.
kurvilo::Real DrawMainAxes(TImage& image, kurvilo::Real A, kurvilo::Real B, bool verticalAxis = true);

// a and b beside the horizontal axis, M and -M beside the vertical one, on
// an opaque white background. No label passes the right edge.
void DrawMainPlotLabels(TImage& image, const MainPlotView& view, kurvilo::Real a, kurvilo::Real b);

// The curve through samples 0..n and the table of samples 0..n below its
// heading, with message passes on the way.
void DrawMainCurveAndTable(TImage& image, QPlainTextEdit& table, const MainPlotView& view,
                           const TSampleArray& samples, std::uint16_t n);
