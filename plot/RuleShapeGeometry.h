// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The geometry of the shapes that the Cartesian window draws over a rule's
// subintervals: their tops in values, their cut into parts that add and
// parts that subtract, and those parts as polygons in picture pixels.

#include <cstdint>
#include <vector>

#include "CartesianView.h"
#include "FunctionModel.h"
#include "integration/IntegrationRules.h"

// Points per arc of Simpson's and the three-eighths rule.
inline constexpr int ArcPoints = 24;
// Pixels beyond the picture's edge that a cut-off shape keeps, so that the
// outline of a cut edge stays out of sight.
inline constexpr kurvilo::Real PictureMargin = 2;

// Sutherland-Hodgman: the part of a polygon in pixels that lies within the
// picture widened by PictureMargin on every side. Two points are a
// degenerate polygon, a segment, and are cut the same way.
std::vector<PlotPoint> ClipToPicture(std::vector<PlotPoint> polygon, int width, int height);

// The polynomial through the nodes (x_i, y_i) at x (Lagrange).
kurvilo::Real Interpolate(const std::vector<PlotPoint>& nodes, kurvilo::Real x);
// That polynomial from the first node's x to the last one's, at ArcPoints
// equal steps; the ends lie exactly at the end nodes' x.
std::vector<PlotPoint> Arc(const std::vector<PlotPoint>& nodes);

// The tops of the shapes of `rule` with n subintervals of f's interval, left
// to right, each a polyline from the shape's left end to its right end: the
// value at the right or left end, the chord, the tangent at the midpoint,
// Simpson's parabola or the three-eighths cubic (one shape per three
// subintervals). None for Romberg. f is evaluated, with its run-time
// errors, at the rule's own nodes x_i = i h + a.
std::vector<std::vector<PlotPoint>> RuleShapeTops(const kurvilo::FunctionModel& f,
                                                  kurvilo::IntegrationRule rule, std::int32_t n);

// A part of a shape: the region between the x axis and Top, all on one side.
struct ShapePart {
    std::vector<PlotPoint> Top;
    bool Adds;  // above the axis, adding to the integral
};

// The shape under `top` (at least two points), cut where the top crosses
// the axis into parts of one sign, left to right. A segment that touches
// the axis belongs to the side its other end lies on.
std::vector<ShapePart> PartsBySign(const std::vector<PlotPoint>& top);

// The outline of a part in pixels: from the axis under its top's left end
// along the top and back down to the axis, clipped to the picture. Fewer
// than three points when none of it is in sight.
std::vector<PlotPoint> PartOutline(const CartesianView::PixelMap& map, const ShapePart& part, int width,
                                   int height);
