// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shapes of an integration rule and the tangents of Newton's method,
// drawn over a view of the Cartesian window.

#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

#include "CartesianView.h"
#include "FunctionModel.h"
#include "integration/Integration.h"
#include "Newton.h"

class QFontMetrics;
class TCanvas;

// More shapes would be too thin to see.
constexpr std::int32_t MaxRuleShapes = 200;

// Fill and outline where a shape adds to the integral (above the x axis)
// and where it subtracts (below).
struct ShapeColours {
    static inline const QColor AddsFill{205, 222, 255};
    static inline const QColor AddsOutline{40, 90, 200};
    static inline const QColor SubtractsFill{255, 214, 205};
    static inline const QColor SubtractsOutline{200, 60, 40};
};

// The shapes of `rule` with n subintervals of [a, b] on a white layer of the
// view's size: rectangles at the right or left end, chord or tangent
// trapezoids, Simpson's parabola arcs or the three-eighths cubic arcs (over
// panels of three subintervals). Each shape is cut at the x axis into the
// parts that add and the parts that subtract. f is evaluated at the rule's
// nodes; the rule must be one of the six closed rules, n in 1..200 (a
// multiple of 3 for three-eighths).
QImage RuleShapesLayer(const CartesianView& view, const kurvilo::FunctionModel& f,
                       kurvilo::IntegrationRule rule, std::int32_t n);

// Why a rule and count draw no shapes; empty when they do.
QString RuleShapesRefusal(kurvilo::IntegrationRule rule, std::int32_t n);

// f over the whole width of the view, one segment every two columns;
// parts far outside the picture are cut off before they are rounded.
void DrawCurve(TCanvas& canvas, const CartesianView& view, const kurvilo::FunctionModel& f);

// For each step of the record: the tangent from (x_k, f(x_k)) to
// (x_{k+1}, 0), a dotted line from each x_k up to f(x_k), and the names of
// the iterates below the x axis (IterateNames).
void DrawNewtonTangents(TCanvas& canvas, const CartesianView& view, const kurvilo::NewtonRecord& record);

// The names of the iterates in the picture, below the x axis (at the
// bottom when the axis is out of sight): iterates in the same column share
// one name ("x0, x2, x4"), and a name that would overlap one to its left
// moves a line down, so that no two overlap. Names below the picture are
// left out.
struct IterateName {
    QString Text;
    QRect Box;  // where the text is drawn, top-left at the text's origin
};
std::vector<IterateName> IterateNames(const CartesianView& view, const kurvilo::NewtonRecord& record,
                                      const QFontMetrics& metrics);
