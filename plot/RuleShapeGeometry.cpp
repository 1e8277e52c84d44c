// SPDX-License-Identifier: GPL-3.0-or-later
#include "RuleShapeGeometry.h"

#include <cstddef>
#include <utility>

using kurvilo::IntegrationRule;
using kurvilo::Real;

// Turns the shapes of an integration rule into polygons in picture pixels, in stages that share no
// state. RuleShapeTops evaluates f at the rule's nodes and gives each shape's top as a polyline in
// values, with Arc and Interpolate supplying the curved ones. PartsBySign cuts such a top at the x
// axis, and PartOutline closes a part down to the axis, maps it to pixels and clips it here.
// Clipping takes one edge at a time, each working on the polygon the previous edge left.
std::vector<PlotPoint> ClipToPicture(std::vector<PlotPoint> polygon, int width, int height) {
    struct Edge {
        bool Vertical;  // a bound on X, else on Y
        Real Bound;
        bool KeepBelow;
    };
    const Edge edges[] = {{true, -PictureMargin, false},
                          {true, width + PictureMargin, true},
                          {false, -PictureMargin, false},
                          {false, height + PictureMargin, true}};
    for (const Edge& e : edges) {
        if (polygon.empty()) break;
        // A point on the bound counts as inside, so cut is called only for ends on opposite sides;
        // their coordinates then differ and its divisor is not zero.
        auto inside = [&](const PlotPoint& p) {
            const Real v = e.Vertical ? p.X : p.Y;
            return e.KeepBelow ? v <= e.Bound : v >= e.Bound;
        };
        auto cut = [&](const PlotPoint& p, const PlotPoint& q) {
            if (e.Vertical) {
                // With Bound = -2, p = (-10, 0) and q = (10, 100), t = 8 / 20 = 0.4 and the cut is
                // (-2, 40). The bound itself is stored, not p.X + t (q.X - p.X), so rounding
                // cannot put the point off the edge.
                const Real t = (e.Bound - p.X) / (q.X - p.X);
                return PlotPoint{e.Bound, p.Y + t * (q.Y - p.Y)};
            }
            const Real t = (e.Bound - p.Y) / (q.Y - p.Y);
            return PlotPoint{p.X + t * (q.X - p.X), e.Bound};
        };
        std::vector<PlotPoint> out;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const PlotPoint& p = polygon[i];
            // The modulo closes the outline from the last point to the first. A two-point polygon
            // is therefore walked there and back, and a crossing on it is emitted twice.
            const PlotPoint& q = polygon[(i + 1) % polygon.size()];
            if (inside(p)) {
                out.push_back(p);
                if (!inside(q)) out.push_back(cut(p, q));
            } else if (inside(q)) {
                // Only the crossing is added on the way in; q follows as p of the next step.
                out.push_back(cut(p, q));
            }
        }
        polygon = std::move(out);
    }
    return polygon;
}

// Sums one term per node, so the X values must differ pairwise. For (0, 0), (1, 1), (2, 4) at x =
// 3 the terms are 0, -3 and 12, giving 9. At a node's own x its factors are exactly 1 and the
// other terms hold a factor 0.
Real Interpolate(const std::vector<PlotPoint>& nodes, Real x) {
    Real sum = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Real term = nodes[i].Y;
        for (std::size_t j = 0; j < nodes.size(); ++j)
            if (j != i) term *= (x - nodes[j].X) / (nodes[i].X - nodes[j].X);
        sum += term;
    }
    return sum;
}

std::vector<PlotPoint> Arc(const std::vector<PlotPoint>& nodes) {
    std::vector<PlotPoint> top;
    const Real from = nodes.front().X;
    const Real to = nodes.back().X;
    for (int i = 0; i <= ArcPoints; ++i) {
        // The last point takes `to` itself, since the rounded sum could miss it and leave a gap to
        // the next shape, which starts at that same x.
        const Real x = i == ArcPoints ? to : from + (to - from) * i / ArcPoints;
        top.push_back({x, Interpolate(nodes, x)});
    }
    return top;
}

std::vector<std::vector<PlotPoint>> RuleShapeTops(const kurvilo::FunctionModel& f, IntegrationRule rule,
                                                  std::int32_t n) {
    using namespace kurvilo;
    // The rules' own nodes: x_i = i h + a, midpoints ((2j - 1) / 2) h + a.
    const Real a = f.IntervalStart;
    const Real h = Div(Sub(f.IntervalEnd, a), Real(n));
    auto node = [&](std::int32_t i) { return Add(Mul(Real(i), h), a); };
    auto midpoint = [&](std::int32_t j) { return Add(Mul(Real(2 * j - 1) / 2, h), a); };
    auto at = [&](Real x) { return PlotPoint{x, f.FunctionValue(x)}; };

    const IntegrationRuleInfo& info = InfoOf(rule);
    std::vector<std::vector<PlotPoint>> tops;
    if (info.Top == ShapeTop::None) return tops;
    const int step = info.ShapeWidth;
    // n has to be a multiple of step, or the last shape would reach past the interval: with step
    // 3, n = 6 gives shapes from nodes 0 and 3.
    for (std::int32_t i = 0; i < n; i += step) {
        const Real left = node(i);
        const Real right = node(i + step);
        switch (info.Top) {
        case ShapeTop::RightValue:
        case ShapeTop::LeftValue: {
            const Real y = f.FunctionValue(info.Top == ShapeTop::RightValue ? right : left);
            tops.push_back({{left, y}, {right, y}});
            break;
        }
        case ShapeTop::Chord: tops.push_back({at(left), at(right)}); break;
        case ShapeTop::Tangent: {
            // The tangent at the midpoint: its trapezoid has the area h f(m).
            const Real m = midpoint(i + 1);
            const Real y = f.FunctionValue(m);
            const Real slope = f.DerivativeValue(m);
            // For x^2 on [0, 2] with n = 1, m = 1, y = 1 and slope = 2, so the top runs from -1 to
            // 3. It can thus dip below the axis where f does not.
            tops.push_back({{left, y + slope * (left - m)}, {right, y + slope * (right - m)}});
            break;
        }
        case ShapeTop::Parabola: tops.push_back(Arc({at(left), at(midpoint(i + 1)), at(right)})); break;
        case ShapeTop::Cubic:
            tops.push_back(Arc({at(left), at(node(i + 1)), at(node(i + 2)), at(right)}));
            break;
        case ShapeTop::None: break;
        }
    }
    return tops;
}

std::vector<ShapePart> PartsBySign(const std::vector<PlotPoint>& top) {
    std::vector<PlotPoint> points;
    for (std::size_t i = 0; i < top.size(); ++i) {
        if (i > 0) {
            const PlotPoint& q = top[i - 1];
            const PlotPoint& p = top[i];
            // Between (0, 2) and (3, -1) the crossing is at 0 + 3 (2 / 3) = 2. An end already at 0
            // needs no extra point.
            if ((q.Y > 0 && p.Y < 0) || (q.Y < 0 && p.Y > 0))
                points.push_back({q.X + (p.X - q.X) * (q.Y / (q.Y - p.Y)), 0});
        }
        points.push_back(top[i]);
    }
    // A segment adds when it lies above the axis; runs of one sign are parts.
    std::vector<ShapePart> parts;
    // Adds is provisional here: the first segment sets it, as a part with one point is never split
    // off.
    ShapePart part{{points.front()}, true};
    for (std::size_t i = 1; i < points.size(); ++i) {
        // After the crossings are inserted no segment has ends of opposite sign, so the sum
        // carries the segment's side. A segment lying on the axis counts as adding.
        const bool segmentAdds = points[i - 1].Y + points[i].Y >= 0;
        if (part.Top.size() >= 2 && segmentAdds != part.Adds) {
            parts.push_back(std::move(part));
            // The crossing point ends the old part and starts the new one, so neighbouring parts
            // meet without a gap.
            part = {{points[i - 1]}, segmentAdds};
        }
        part.Adds = segmentAdds;
        part.Top.push_back(points[i]);
    }
    parts.push_back(std::move(part));
    return parts;
}

std::vector<PlotPoint> PartOutline(const CartesianView::PixelMap& map, const ShapePart& part, int width,
                                   int height) {
    std::vector<PlotPoint> polygon{{part.Top.front().X, 0}};
    polygon.insert(polygon.end(), part.Top.begin(), part.Top.end());
    polygon.push_back({part.Top.back().X, 0});
    // Mapping comes before clipping because the bounds are in pixels; PixelMap also holds far
    // values at +-Far, which keeps the differences in cut finite.
    for (PlotPoint& p : polygon) p = map(p);
    return ClipToPicture(std::move(polygon), width, height);
}
