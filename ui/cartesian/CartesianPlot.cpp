// SPDX-License-Identifier: GPL-3.0-or-later
#include "cartesian/CartesianPlot.h"

#include <QPoint>
#include <QString>
#include <array>
#include <optional>

#include "locale/Locale.h"
#include "runs/MessagePass.h"
#include "widgets/Picture.h"

using kurvilo::Real;

namespace {

QPoint Point(kurvilo::PixelPoint p) { return {p.X, p.Y}; }

// Whole pixels are widened to Real so that axis lines and ticks go through the same clipping and
// black brush as the segments of DrawCartesianSegment.
void DrawSegment(TImage& image, kurvilo::PixelPoint from, kurvilo::PixelPoint to) {
    DrawCartesianSegment(image, {Real(from.X), Real(from.Y), Real(to.X), Real(to.Y)});
}

// Labels is read with the index of Ticks, so it needs an entry for each tick; an empty entry
// leaves the mark without text. The brush is clear on return.
void DrawAxis(TImage& image, const kurvilo::CartesianAxis& axis) {
    TCanvas& canvas = image.Canvas();
    DrawSegment(image, axis.From, axis.To);
    const std::array<QPoint, 3> head{Point(axis.Head[0]), Point(axis.Head[1]), Point(axis.Head[2])};
    canvas.Polygon(head);
    canvas.SetBrushStyle(TCanvas::BrushStyle::Clear);
    canvas.TextOutInside(axis.NameAt.X, axis.NameAt.Y, QString::fromStdString(axis.Name));
    for (std::size_t i = 0; i < axis.Ticks.size(); ++i) {
        canvas.SetBrushStyle(TCanvas::BrushStyle::Solid);
        DrawSegment(image, axis.Ticks[i][0], axis.Ticks[i][1]);
        canvas.SetBrushStyle(TCanvas::BrushStyle::Clear);
        if (const auto& label = axis.Labels[i])
            canvas.TextOutInside(label->X, label->Y, QString::fromStdString(label->Text));
    }
}

}  // namespace

void DrawCartesianAxes(TImage& image, const CartesianView& view) {
    TCanvas& canvas = image.Canvas();
    canvas.PenColor = Qt::black;
    canvas.SetBrushColor(Qt::black);
    // The labels that would cover the origin's "0" go by the face drawn here.
    const kurvilo::TextExtent extent{
        [&canvas](const std::string& text) { return canvas.TextWidth(QString::fromStdString(text)); },
        canvas.TextHeight()};
    const kurvilo::CartesianAxes axes = kurvilo::CartesianAxesOf(view, DecimalSeparator(), extent);
    if (axes.X) DrawAxis(image, *axes.X);
    if (axes.Y) DrawAxis(image, *axes.Y);
    // Set again because both axes can be absent, and then the brush is still the black one set at
    // the start.
    canvas.SetBrushStyle(TCanvas::BrushStyle::Clear);
    canvas.TextOutInside(axes.Origin.X, axes.Origin.Y, QString::fromStdString(axes.Origin.Text));
}

void DrawCartesianSegment(TImage& image, const Segment& segment) {
    TCanvas& canvas = image.Canvas();
    canvas.SetBrushColor(Qt::black);
    const std::optional<Segment> visible = kurvilo::VisibleSegment(segment, image.Width(), image.Height());
    if (!visible) return;
    canvas.LineBetween((*visible)[0], (*visible)[1], (*visible)[2], (*visible)[3]);
}

// The segments come already clipped. An empty one draws nothing but still gets its pass and its
// question to goOn. Asking after the pass matters: when the pass has redrawn the axes, the plot
// stops before another segment lands on them. The result says nothing about curve.Failure, which
// the caller checks itself.
bool DrawCartesianCurve(TImage& image, const kurvilo::CartesianCurve& curve,
                        const std::function<bool()>& goOn) {
    ThrottledPass pass = ThrottledPass::ForPlots();
    for (const std::optional<Segment>& visible : curve.Visible) {
        TCanvas& canvas = image.Canvas();
        canvas.SetBrushColor(Qt::black);
        if (visible) canvas.LineBetween((*visible)[0], (*visible)[1], (*visible)[2], (*visible)[3]);
        pass();
        if (!goOn()) return false;
    }
    return true;
}
