// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's plot ("Zeichnen") drawn into its picture, in picture
// pixels, and its value table: what the model's plot command computed.

#include <array>

#include "Extended.h"
#include "PlotCommand.h"

class QPlainTextEdit;
class TImage;

using kurvilo::ValueTableDigits;

// The axes of a plot over [A, B] with their arrowheads and names; returns
// the fraction r of the width left of the vertical axis. Without
// verticalAxis only the horizontal one is drawn.
kurvilo::Real DrawMainAxes(TImage& image, kurvilo::Real A, kurvilo::Real B, bool verticalAxis = true);

// a and b beside the horizontal axis, M and -M beside the vertical one, on
// an opaque white background. No label passes the right edge.
void DrawMainPlotLabels(TImage& image, const std::array<kurvilo::PlotLabel, 4>& labels);

// The curve's segments and the table's lines as far as the drawing got,
// with message passes on the way: segment i, then the line of sample i - 1.
void DrawMainCurveAndTable(TImage& image, QPlainTextEdit& table, const kurvilo::MainPlotDrawing& drawing);
