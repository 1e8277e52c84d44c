// SPDX-License-Identifier: GPL-3.0-or-later
#include "cartesian/CartesianPlot.h"

#include <QPoint>
#include <QString>
#include <array>

#include "locale/Locale.h"
#include "runs/MessagePass.h"
#include "widgets/Picture.h"

using kurvilo::Real;

namespace {

// One axis: its line, arrowhead and name, and nine ticks across it. Tick
// i (-4..4) is centred at Origin + TickOffset(i, Half) Along, runs from 5 pixels
// before to 5 pixels after its centre in the direction Across, and its
// label's top-left corner lies at the centre plus LabelOffset.
struct AxisLayout {
    QPoint From;
    QPoint To;
    std::array<QPoint, 3> Head;
    QString Name;
    QPoint NameAt;
    QPoint Origin;
    int Half;
    QPoint Along;
    QPoint Across;
    QPoint LabelOffset;
    Real (CartesianView::*TickValue)(int) const;
};

void DrawSegment(TImage& image, QPoint from, QPoint to) {
    DrawCartesianSegment(image, {Real(from.x()), Real(from.y()), Real(to.x()), Real(to.y())});
}

void DrawAxis(TImage& image, const AxisLayout& axis, const CartesianView& view) {
    TCanvas& canvas = image.Canvas();
    DrawSegment(image, axis.From, axis.To);
    canvas.Polygon(axis.Head);
    canvas.SetBrushStyle(TCanvas::BrushStyle::Clear);
    canvas.TextOutInside(axis.NameAt.x(), axis.NameAt.y(), axis.Name);
    for (int i = -CartesianView::TickCount; i <= CartesianView::TickCount; ++i) {
        canvas.SetBrushStyle(TCanvas::BrushStyle::Solid);
        const QPoint centre = axis.Origin + axis.Along * CartesianView::TickOffset(i, axis.Half);
        DrawSegment(image, centre - axis.Across * 5, centre + axis.Across * 5);
        canvas.SetBrushStyle(TCanvas::BrushStyle::Clear);
        const Real v = (view.*axis.TickValue)(i);
        const QPoint label = centre + axis.LabelOffset;
        if (v != 0) canvas.TextOutInside(label.x(), label.y(), FormatNumber(v, 3));
    }
}

}  // namespace

void DrawCartesianAxes(TImage& image, const CartesianView& view) {
    using kurvilo::Narrow;
    TCanvas& canvas = image.Canvas();
    canvas.PenColor = Qt::black;
    canvas.SetBrushColor(Qt::black);

    const int W = view.Width;
    const int H = view.Height;
    const int cx = view.HalfWidth();
    const int cy = view.HalfHeight();
    // Held in 16 bits: a view moved too far fails here, on a blank picture.
    const std::int16_t r0 = Narrow<std::int16_t>(view.AxisRow());
    const std::int16_t c0 = Narrow<std::int16_t>(view.AxisColumn());

    if (view.XAxisVisible())
        DrawAxis(image,
                 {{0, r0},
                  {W, r0},
                  {{{W - 15, r0 - 3}, {W - 15, r0 + 3}, {W, r0}}},
                  QStringLiteral("x"),
                  {W - 10, r0 - 20},
                  {cx, r0},
                  cx,
                  {1, 0},
                  {0, 1},
                  {-15, 5},
                  &CartesianView::XTickValue},
                 view);
    if (view.YAxisVisible())
        DrawAxis(image,
                 {{c0, H},
                  {c0, 0},
                  {{{c0 - 3, 15}, {c0 + 3, 15}, {c0, 0}}},
                  QStringLiteral("y"),
                  {c0 + 10, 1},
                  {c0, cy},
                  cy,
                  {0, 1},
                  {1, 0},
                  {10, -5},
                  &CartesianView::YTickValue},
                 view);
    canvas.SetBrushStyle(TCanvas::BrushStyle::Clear);
    canvas.TextOutInside(c0 + 1, r0 + 1, QStringLiteral("0"));
}

void DrawCartesianSegment(TImage& image, const Segment& segment) {
    TCanvas& canvas = image.Canvas();
    canvas.SetBrushColor(Qt::black);
    Segment visible = segment;
    if (!FitsPixels(visible)) {
        const auto clipped = ClipSegment(visible, -1, -1, image.Width(), image.Height());
        if (!clipped) return;
        visible = *clipped;
    }
    canvas.LineBetween(visible[0], visible[1], visible[2], visible[3]);
}

bool DrawCartesianCurve(TImage& image, const CartesianView& view, const TSampleArray& samples,
                        std::uint16_t n, const std::function<bool()>& goOn) {
    ThrottledPass pass = ThrottledPass::ForPlots();
    for (std::int32_t j = 1; j <= n; ++j) {
        DrawCartesianSegment(image, SegmentEnds(view, samples, j, n));
        pass();
        if (!goOn()) return false;
    }
    return true;
}
