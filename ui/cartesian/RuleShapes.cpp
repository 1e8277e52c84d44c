// SPDX-License-Identifier: GPL-3.0-or-later
#include "cartesian/RuleShapes.h"

#include <QFontMetrics>
#include <QPoint>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "widgets/Canvas.h"

namespace {

using kurvilo::IntegrationRule;
using kurvilo::Real;

// Turns function values into pixels for the shapes of an integration rule, the curve of f and the
// tangents of a Newton run. Lines and shapes take one path: points in the function's units go
// through PixelMap, are cut by ClipToPicture and only then become integers in Rounded.
// RuleShapesLayer hands the top of each shape to DrawShape, which splits it by sign and passes the
// parts to FillPart. RuleShapesRefusal has to be asked first, as RuleShapesLayer takes its count
// as given. Between calls nothing is kept but the pen and brush left on the caller's canvas.
struct Point {
    // In the function's units before PixelMap, in pixels after it, where Y grows downwards.
    Real X;
    Real Y;
};

// Points per arc of Simpson's and the three-eighths rule.
constexpr int ArcPoints = 24;
// Pixels beyond the picture's edge that a cut-off shape keeps, so that the
// outline of a cut edge stays out of sight.
constexpr Real Margin = 2;

// Values to picture pixels, unchecked (what lies far outside is cut off).
struct PixelMap {
    // The view is 2 * Scale units wide. With Width 400 and Scale 10, perX is 20, so xMin lands on
    // column 0 and xMin + 20 on column 400.
    explicit PixelMap(const CartesianView& view)
        : xMin(view.XMin()),
          perX(view.Width / (2 * view.Scale)),
          perY(view.HalfHeight() / view.Scale),
          axisRow(Real(view.HalfHeight()) + view.OffsetY) {}
    Point operator()(Point p) const { return {Bounded((p.X - xMin) * perX), Bounded(axisRow - p.Y * perY)}; }

    Real xMin, perX, perY, axisRow;

private:
    // Far enough out for every cut, finite for the arithmetic of the cut.
    static Real Bounded(Real v) {
        constexpr Real Far = 1e30L;
        // std::clamp would hand a NaN back unchanged, since comparisons with it are false. Here it
        // becomes a point far out that the cut can work with.
        if (std::isnan(v)) return Far;
        return std::clamp(v, -Far, Far);
    }
};

// Sutherland-Hodgman against the picture plus its margin.
std::vector<Point> ClipToPicture(std::vector<Point> polygon, int width, int height) {
    struct Edge {
        bool Vertical;  // a bound on X, else on Y
        Real Bound;
        bool KeepBelow;
    };
    const Edge edges[] = {{true, -Margin, false},
                          {true, width + Margin, true},
                          {false, -Margin, false},
                          {false, height + Margin, true}};
    for (const Edge& e : edges) {
        if (polygon.empty()) break;
        auto inside = [&](const Point& p) {
            const Real v = e.Vertical ? p.X : p.Y;
            return e.KeepBelow ? v <= e.Bound : v >= e.Bound;
        };
        // Called only with p and q on different sides of the edge, so the divisor is not zero. For
        // the bound -2, p = (-12, 0) and q = (8, 10), t is 10 / 20 and the cut is (-2, 5).
        auto cut = [&](const Point& p, const Point& q) {
            if (e.Vertical) {
                const Real t = (e.Bound - p.X) / (q.X - p.X);
                return Point{e.Bound, p.Y + t * (q.Y - p.Y)};
            }
            const Real t = (e.Bound - p.Y) / (q.Y - p.Y);
            return Point{p.X + t * (q.X - p.X), e.Bound};
        };
        std::vector<Point> out;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Point& p = polygon[i];
            const Point& q = polygon[(i + 1) % polygon.size()];
            if (inside(p)) {
                out.push_back(p);
                if (!inside(q)) out.push_back(cut(p, q));
            } else if (inside(q)) {
                out.push_back(cut(p, q));
            }
        }
        polygon = std::move(out);
    }
    return polygon;
}

// Takes points that have been cut already: converting a value such as 1e30 to int is undefined.
QPoint Rounded(const Point& p) {
    return {static_cast<int>(std::nearbyint(p.X)), static_cast<int>(std::nearbyint(p.Y))};
}

// One part of a shape: between the x axis and `top`, all on one side.
void FillPart(TCanvas& canvas, const PixelMap& map, const std::vector<Point>& top, bool adds, int width,
              int height) {
    std::vector<Point> polygon{{top.front().X, 0}};
    polygon.insert(polygon.end(), top.begin(), top.end());
    polygon.push_back({top.back().X, 0});
    for (Point& p : polygon) p = map(p);
    const std::vector<Point> clipped = ClipToPicture(std::move(polygon), width, height);
    if (clipped.size() < 3) return;
    std::vector<QPoint> pixels;
    pixels.reserve(clipped.size());
    for (const Point& p : clipped) pixels.push_back(Rounded(p));
    canvas.SetBrushColor(adds ? ShapeColours::AddsFill : ShapeColours::SubtractsFill);
    canvas.PenColor = adds ? ShapeColours::AddsOutline : ShapeColours::SubtractsOutline;
    canvas.Polygon(pixels);
}

// One shape: the region between the x axis and its top, a polyline from
// x_l to x_r, cut where the top crosses the axis into parts of one sign.
void DrawShape(TCanvas& canvas, const PixelMap& map, const std::vector<Point>& top, int width, int height) {
    std::vector<Point> points;
    for (std::size_t i = 0; i < top.size(); ++i) {
        if (i > 0) {
            const Point& q = top[i - 1];
            const Point& p = top[i];
            // Only strictly opposite signs need a new point; one on the axis is a cut already.
            // From (0, 2) to (4, -6) the crossing is at 0 + 4 * (2 / 8) = 1.
            if ((q.Y > 0 && p.Y < 0) || (q.Y < 0 && p.Y > 0))
                points.push_back({q.X + (p.X - q.X) * (q.Y / (q.Y - p.Y)), 0});
        }
        points.push_back(top[i]);
    }
    // A segment adds when it lies above the axis; runs of one sign are parts.
    std::vector<Point> part{points.front()};
    bool adds = true;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // After the crossings are added, the ends of a segment no longer have opposite signs, so
        // their sum tells its side. A segment lying on the axis counts as adding.
        const bool segmentAdds = points[i - 1].Y + points[i].Y >= 0;
        if (part.size() >= 2 && segmentAdds != adds) {
            FillPart(canvas, map, part, adds, width, height);
            part = {points[i - 1]};
        }
        adds = segmentAdds;
        part.push_back(points[i]);
    }
    FillPart(canvas, map, part, adds, width, height);
}

// The polynomial through the nodes (x_i, y_i) at x (Lagrange).
Real Interpolate(const std::vector<Point>& nodes, Real x) {
    Real sum = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Each term is y_i times a factor that is 1 at its own node and 0 at the others, so the
        // nodes need distinct x. For (0, 0), (1, 1), (2, 4) at x = 3 the terms are 0, -3 and 12,
        // which gives 9.
        Real term = nodes[i].Y;
        for (std::size_t j = 0; j < nodes.size(); ++j)
            if (j != i) term *= (x - nodes[j].X) / (nodes[i].X - nodes[j].X);
        sum += term;
    }
    return sum;
}

std::vector<Point> Arc(const std::vector<Point>& nodes) {
    std::vector<Point> top;
    const Real from = nodes.front().X;
    const Real to = nodes.back().X;
    for (int i = 0; i <= ArcPoints; ++i) {
        // The last point takes `to` itself, so that rounding cannot move the arc's end off its
        // node.
        const Real x = i == ArcPoints ? to : from + (to - from) * i / ArcPoints;
        top.push_back({x, Interpolate(nodes, x)});
    }
    return top;
}

}  // namespace

// Romberg is refused whatever n is, and the test for a multiple of 3 sees only counts from 1 to
// 200. For three-eighths, n = 6 gives the empty string and n = 7 a refusal.
QString RuleShapesRefusal(IntegrationRule rule, std::int32_t n) {
    if (rule == IntegrationRule::Romberg) return QStringLiteral("Das Rombergverfahren hat keine Formen.");
    if (n < 1) return QStringLiteral("Die Anzahl der Teilintervalle muss mindestens 1 sein.");
    if (n > MaxRuleShapes)
        return QStringLiteral("Mehr als %1 Teilintervalle: zu viele Formen zum Einzeichnen.")
            .arg(MaxRuleShapes);
    if (rule == IntegrationRule::ThreeEighths && n % 3 != 0)
        return QString::fromUtf8(kurvilo::ThreeEighthsRefusal);
    return {};
}

QImage RuleShapesLayer(const CartesianView& view, const kurvilo::FunctionModel& f, IntegrationRule rule,
                       std::int32_t n) {
    using namespace kurvilo;
    QImage layer(view.Width, view.Height, QImage::Format_RGB32);
    layer.fill(Qt::white);
    TCanvas canvas(&layer);
    const PixelMap map(view);

    // The rules' own nodes: x_i = i h + a, midpoints ((2j - 1) / 2) h + a.
    const Real a = f.IntervalStart;
    const Real h = Div(Sub(f.IntervalEnd, a), Real(n));
    auto node = [&](std::int32_t i) { return Add(Mul(Real(i), h), a); };
    // Counts subintervals from 1, while node counts from 0. With a = 0, b = 6 and n = 3, h is 2,
    // node(1) is 2 and midpoint(2) is 1.5 * 2 = 3.
    auto midpoint = [&](std::int32_t j) { return Add(Mul(Real(2 * j - 1) / 2, h), a); };
    auto at = [&](Real x) { return Point{x, f.FunctionValue(x)}; };

    using kurvilo::ShapeTop;
    const kurvilo::IntegrationRuleInfo& info = kurvilo::InfoOf(rule);
    if (info.Top == ShapeTop::None) return layer;
    const int step = info.ShapeWidth;
    // n must be a multiple of step, or the last shape would reach beyond b. With n = 6 and step 3,
    // shapes start at i = 0 and 3.
    for (std::int32_t i = 0; i < n; i += step) {
        const Real left = node(i);
        const Real right = node(i + step);
        std::vector<Point> top;
        switch (info.Top) {
        case ShapeTop::RightValue:
        case ShapeTop::LeftValue: {
            const Real y = f.FunctionValue(info.Top == ShapeTop::RightValue ? right : left);
            top = {{left, y}, {right, y}};
            break;
        }
        case ShapeTop::Chord: top = {at(left), at(right)}; break;
        case ShapeTop::Tangent: {
            // The tangent at the midpoint: its trapezoid has the area h f(m).
            const Real m = midpoint(i + 1);
            const Real y = f.FunctionValue(m);
            const Real slope = f.DerivativeValue(m);
            // Both ends are equally far from m, so their deviations cancel: with y = 3, slope 2
            // and h = 1 they are 2 and 4.
            top = {{left, y + slope * (left - m)}, {right, y + slope * (right - m)}};
            break;
        }
        case ShapeTop::Parabola: top = Arc({at(left), at(midpoint(i + 1)), at(right)}); break;
        case ShapeTop::Cubic: top = Arc({at(left), at(node(i + 1)), at(node(i + 2)), at(right)}); break;
        case ShapeTop::None: return layer;
        }
        DrawShape(canvas, map, top, view.Width, view.Height);
    }
    return layer;
}

void DrawCurve(TCanvas& canvas, const CartesianView& view, const kurvilo::FunctionModel& f) {
    const PixelMap map(view);
    // At least one, because the loop divides by it.
    const int segments = std::max(1, view.Width / 2);
    const Real xMin = view.XMin();
    const Real width = 2 * view.Scale;
    canvas.PenColor = Qt::black;
    Point previous{};
    for (int i = 0; i <= segments; ++i) {
        const Real x = xMin + width * i / segments;
        const Point p = map({x, f.FunctionValue(x)});
        if (i > 0) {
            // A segment is a degenerate polygon: cut it the same way.
            const std::vector<Point> clipped = ClipToPicture({previous, p}, view.Width, view.Height);
            // The cut walks a segment there and back, so a cut end can turn up twice. The first
            // two points are the ends of the visible piece.
            if (clipped.size() >= 2) {
                const QPoint from = Rounded(clipped.front());
                const QPoint to = Rounded(clipped[1]);
                canvas.MoveTo(from.x(), from.y());
                canvas.LineTo(to.x(), to.y());
            }
        }
        // Kept uncut, so that the next segment starts from its true point and keeps its slope.
        previous = p;
    }
}

// Changes the pen colour and brush without restoring them; NewtonTangentenClick keeps them with
// KeptCanvasState. An iterate without a value gets no drop and no tangent of its own, but still a
// name.
void DrawNewtonTangents(TCanvas& canvas, const CartesianView& view, const kurvilo::NewtonRecord& record) {
    const PixelMap map(view);
    const auto& iterates = record.Iterates;
    auto line = [&](Point from, Point to, const QColor& colour, bool dotted) {
        const std::vector<Point> clipped = ClipToPicture({map(from), map(to)}, view.Width, view.Height);
        if (clipped.size() < 2) return;
        const QPoint a = Rounded(clipped.front());
        const QPoint b = Rounded(clipped[1]);
        canvas.PenColor = colour;
        if (!dotted) {
            canvas.MoveTo(a.x(), a.y());
            canvas.LineTo(b.x(), b.y());
            return;
        }
        // Dots of two pixels, two apart.
        const int length = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
        // A length of 10 gives the dots 0 to 2, 4 to 6 and 8 to 10. A length of 0 skips the loop
        // and so the division.
        for (int s = 0; s < length; s += 4) {
            const QPoint p = a + (b - a) * s / length;
            const QPoint q = a + (b - a) * std::min(s + 2, length) / length;
            canvas.MoveTo(p.x(), p.y());
            canvas.LineTo(q.x(), q.y());
        }
    };
    const QColor tangent(200, 0, 0);
    const QColor drop(110, 110, 110);
    // The drops first: where a steep tangent runs beside one, it stays whole.
    for (const kurvilo::NewtonIterate& it : iterates)
        if (it.HasValue) line({it.X, 0}, {it.X, it.Value}, drop, true);
    // Written as k + 1 because size() - 1 would wrap round to a huge number for an empty record.
    // The last iterate has no successor and so no tangent.
    for (std::size_t k = 0; k + 1 < iterates.size(); ++k)
        if (iterates[k].HasValue)
            line({iterates[k].X, iterates[k].Value}, {iterates[k + 1].X, 0}, tangent, false);

    canvas.SetBrushStyle(TCanvas::BrushStyle::Clear);
    for (const IterateName& name : IterateNames(view, record, QFontMetrics(canvas.Font)))
        canvas.TextOut(name.Box.left(), name.Box.top(), name.Text);
}

std::vector<IterateName> IterateNames(const CartesianView& view, const kurvilo::NewtonRecord& record,
                                      const QFontMetrics& metrics) {
    // Pixels between two names on one line.
    constexpr int Gap = 4;
    const PixelMap map(view);
    // Sorted by column, so names are placed from left to right. The overlap test needs this, as it
    // knows only the right end of each line. Iterates at 119.8 and 120.3 share column 120.
    std::map<int, std::vector<std::size_t>> byColumn;
    for (std::size_t k = 0; k < record.Iterates.size(); ++k) {
        const Real column = map({record.Iterates[k].X, 0}).X;
        if (column < 0 || column >= view.Width) continue;
        byColumn[static_cast<int>(std::nearbyint(column))].push_back(k);
    }
    // An axis at row 200 puts the first line at 214. In a picture 400 high, an axis at row 900 is
    // taken as 380 and the line goes to 394.
    const int firstLine = static_cast<int>(std::clamp<Real>(map.axisRow, 0, view.Height - 20)) + 14;
    std::vector<int> lineEnds;  // the right end of the last name on each line
    std::vector<IterateName> names;
    for (const auto& [column, ks] : byColumn) {
        QString text = QStringLiteral("x%1").arg(ks.front());
        // Five or more are shortened: 0, 2, 4, 6, 8 become "x0, x2, …, x8".
        if (ks.size() <= 4) {
            for (std::size_t i = 1; i < ks.size(); ++i) text += QStringLiteral(", x%1").arg(ks[i]);
        } else {
            text += QStringLiteral(", x%1, …, x%2").arg(ks[1]).arg(ks.back());
        }
        const int left = column - 4;
        // Finds the first line with room. After a name ending at 60, one with left = 64 fits
        // beside it, while left = 62 goes a line down.
        std::size_t line = 0;
        while (line < lineEnds.size() && lineEnds[line] + Gap > left) ++line;
        const int top = firstLine + static_cast<int>(line) * metrics.height();
        // Tested before lineEnds is touched, so a name that is left out takes up no room.
        if (top >= view.Height) continue;
        if (line == lineEnds.size()) lineEnds.push_back(0);
        const int width = metrics.horizontalAdvance(text);
        lineEnds[line] = left + width;
        names.push_back({text, QRect(left, top, width, metrics.height())});
    }
    return names;
}
