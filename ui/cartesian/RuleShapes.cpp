// SPDX-License-Identifier: GPL-3.0-or-later
#include "cartesian/RuleShapes.h"

#include <QFontMetrics>
#include <QPoint>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "RuleShapeGeometry.h"
#include "widgets/Canvas.h"

namespace {

using kurvilo::IntegrationRule;
using kurvilo::Real;

// Geometry stays in Real until this last step. In the default rounding mode halves go to the even
// pixel: 2.5 gives 2, 3.5 gives 4. The cast needs a value that fits an int, so points are cut to
// the picture before they come here.
QPoint Rounded(const PlotPoint& p) {
    return {static_cast<int>(std::nearbyint(p.X)), static_cast<int>(std::nearbyint(p.Y))};
}

void FillPart(TCanvas& canvas, const CartesianView::PixelMap& map, const ShapePart& part, int width,
              int height) {
    const std::vector<PlotPoint> outline = PartOutline(map, part, width, height);
    // Fewer than three corners enclose no area, as when nothing of the part is left in the
    // picture.
    if (outline.size() < 3) return;
    std::vector<QPoint> pixels;
    pixels.reserve(outline.size());
    for (const PlotPoint& p : outline) pixels.push_back(Rounded(p));
    canvas.SetBrushColor(part.Adds ? ShapeColours::AddsFill : ShapeColours::SubtractsFill);
    canvas.PenColor = part.Adds ? ShapeColours::AddsOutline : ShapeColours::SubtractsOutline;
    canvas.Polygon(pixels);
}

// A segment in pixels, cut to the picture; nothing when it is out of sight.
std::optional<std::pair<QPoint, QPoint>> VisiblePixels(PlotPoint from, PlotPoint to, int width, int height) {
    const std::vector<PlotPoint> clipped = ClipToPicture({from, to}, width, height);
    if (clipped.size() < 2) return std::nullopt;
    return std::pair{Rounded(clipped.front()), Rounded(clipped[1])};
}

}  // namespace

// An empty text means the shapes can be drawn. Romberg is refused whatever n is, and the range is
// tested before the rule's own condition, so AcceptsCount sees only counts from 1 to
// MaxRuleShapes.
QString RuleShapesRefusal(IntegrationRule rule, std::int32_t n) {
    if (rule == IntegrationRule::Romberg) return QStringLiteral("Das Rombergverfahren hat keine Formen.");
    if (n < 1) return QStringLiteral("Die Anzahl der Teilintervalle muss mindestens 1 sein.");
    if (n > MaxRuleShapes)
        return QStringLiteral("Mehr als %1 Teilintervalle: zu viele Formen zum Einzeichnen.")
            .arg(MaxRuleShapes);
    if (!kurvilo::AcceptsCount(rule, n)) return QString::fromUtf8(kurvilo::InfoOf(rule).CountRefusal);
    return {};
}

QImage RuleShapesLayer(const CartesianView& view, const kurvilo::FunctionModel& f, IntegrationRule rule,
                       std::int32_t n) {
    QImage layer(view.Width, view.Height, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so the fill must come before the shapes.
    layer.fill(Qt::white);
    TCanvas canvas(&layer);
    const CartesianView::PixelMap map = view.Pixels();
    for (const std::vector<PlotPoint>& top : RuleShapeTops(f, rule, n))
        for (const ShapePart& part : PartsBySign(top)) FillPart(canvas, map, part, view.Width, view.Height);
    return layer;
}

void DrawCurve(TCanvas& canvas, const CartesianView& view, const kurvilo::FunctionModel& f) {
    const CartesianView::PixelMap map = view.Pixels();
    // One sample about every two pixels: a width of 650 gives 325 segments and 326 points. The
    // minimum of 1 keeps the division by segments valid for a width below 2.
    const int segments = std::max(1, view.Width / 2);
    const Real xMin = view.XMin();
    const Real width = 2 * view.Scale;
    canvas.PenColor = Qt::black;
    PlotPoint previous{};
    for (int i = 0; i <= segments; ++i) {
        const Real x = xMin + width * i / segments;
        const PlotPoint p = map({x, f.FunctionValue(x)});
        if (i > 0) {
            // Each piece is clipped alone while previous keeps the uncut point, so a curve that
            // leaves the picture comes back at the right place and slope.
            if (const auto visible = VisiblePixels(previous, p, view.Width, view.Height)) {
                canvas.MoveTo(visible->first.x(), visible->first.y());
                canvas.LineTo(visible->second.x(), visible->second.y());
            }
        }
        previous = p;
    }
}

// A tangent runs from (x_k, f(x_k)) to the next iterate on the axis: for x² - 2 and x0 = 2, from
// (2, 2) to (1.5, 0). Pen colour and brush style stay changed, so a caller that needs them must
// restore them.
void DrawNewtonTangents(TCanvas& canvas, const CartesianView& view, const kurvilo::NewtonRecord& record) {
    const CartesianView::PixelMap map = view.Pixels();
    const auto& iterates = record.Iterates;
    auto line = [&](PlotPoint from, PlotPoint to, const QColor& colour, bool dotted) {
        const auto visible = VisiblePixels(map(from), map(to), view.Width, view.Height);
        if (!visible) return;
        const auto [a, b] = *visible;
        canvas.PenColor = colour;
        if (!dotted) {
            canvas.MoveTo(a.x(), a.y());
            canvas.LineTo(b.x(), b.y());
            return;
        }
        // Dots of two pixels, two apart.
        const int length = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
        // A length of 10 gives the dots 0–2, 4–6 and 8–10; with 9 the last is cut to 8–9. Equal
        // ends give length 0, so the loop never divides by it.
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
    for (std::size_t k = 0; k + 1 < iterates.size(); ++k)
        if (iterates[k].HasValue)
            line({iterates[k].X, iterates[k].Value}, {iterates[k + 1].X, 0}, tangent, false);

    canvas.SetBrushStyle(TCanvas::BrushStyle::Clear);
    for (const IterateName& name : IterateNames(view, record, QFontMetrics(canvas.Font)))
        canvas.TextOut(name.Box.left(), name.Box.top(), name.Text);
}

// Iterates that share a pixel column get one joint name. The map yields columns from left to
// right, so one right end per line is enough to find a free place.
std::vector<IterateName> IterateNames(const CartesianView& view, const kurvilo::NewtonRecord& record,
                                      const QFontMetrics& metrics) {
    // Pixels between two names on one line.
    constexpr int Gap = 4;
    const CartesianView::PixelMap map = view.Pixels();
    std::map<int, std::vector<std::size_t>> byColumn;
    for (std::size_t k = 0; k < record.Iterates.size(); ++k) {
        const Real column = map.Column(record.Iterates[k].X);
        // Tested before the cast, since a far iterate's column may not fit an int.
        if (column < 0 || column >= view.Width) continue;
        byColumn[static_cast<int>(std::nearbyint(column))].push_back(k);
    }
    // With the axis out of sight the names keep to the nearer edge: at height 650, axis row -300
    // gives 14 and 900 gives 644. The clamp needs a height of at least 20.
    const int firstLine = static_cast<int>(std::clamp<Real>(map.AxisRow(), 0, view.Height - 20)) + 14;
    std::vector<int> lineEnds;  // the right end of the last name on each line
    std::vector<IterateName> names;
    for (const auto& [column, ks] : byColumn) {
        QString text = QStringLiteral("x%1").arg(ks.front());
        if (ks.size() <= 4) {
            for (std::size_t i = 1; i < ks.size(); ++i) text += QStringLiteral(", x%1").arg(ks[i]);
        } else {
            // Five or more are shortened: 0 to 7 reads "x0, x1, …, x7".
            text += QStringLiteral(", x%1, …, x%2").arg(ks[1]).arg(ks.back());
        }
        const int left = column - 4;
        std::size_t line = 0;
        while (line < lineEnds.size() && lineEnds[line] + Gap > left) ++line;
        const int top = firstLine + static_cast<int>(line) * metrics.height();
        // Skipped before a line is reserved; a later name may still fit on a higher line.
        if (top >= view.Height) continue;
        if (line == lineEnds.size()) lineEnds.push_back(0);
        const int width = metrics.horizontalAdvance(text);
        lineEnds[line] = left + width;
        names.push_back({text, QRect(left, top, width, metrics.height())});
    }
    return names;
}
