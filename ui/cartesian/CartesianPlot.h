// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Cartesian window's plot drawn into its picture, in picture pixels:
// the axes of a view and the polyline through f's samples, as the model's
// Cartesian commands compute them.

#include <cstdint>
#include <functional>

#include "CartesianCommands.h"
#include "CartesianView.h"
#include "Sampling.h"
#include "SegmentClip.h"

class TImage;

// The axes that lie inside the picture, each with its line, arrowhead,
// name and nine ticks with their labels, and the "0" beside the origin. An
// axis row or column beyond 16 bits raises the range error before anything
// is drawn.
void DrawCartesianAxes(TImage& image, const CartesianView& view);

// A black segment in pixels; one whose ends do not fit 32-bit pixels (far
// out after zooming out) is cut to the picture and a margin of one pixel
// first: the cut ends lie outside, so the visible pixels are the segment's.
void DrawCartesianSegment(TImage& image, const Segment& segment);

// The curve's segments as far as the model computed them, a message pass
// after each; goOn, asked after each pass, ends the plot when it says no.
// True when every computed segment was drawn.
bool DrawCartesianCurve(TImage& image, const kurvilo::CartesianCurve& curve,
                        const std::function<bool()>& goOn);
