// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small raster canvas over a QImage with exact, documented pixel rules:
// Bresenham lines without their end point, filled and outlined polygons,
// border-mode flood fill and text at a top-left point.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <functional>
#include <span>

#include "Extended.h"

class TCanvas {
public:
    enum class BrushStyle { Solid, Clear };

    explicit TCanvas(QImage* image) : image_(image) {}

    QColor PenColor = Qt::black;
    BrushStyle Brush = BrushStyle::Solid;
    QColor BrushColor = Qt::white;
    QFont Font;

    // Setting the brush colour makes the brush solid again.
    void SetBrushColor(const QColor& color) {
        BrushColor = color;
        Brush = BrushStyle::Solid;
    }
    void SetBrushStyle(BrushStyle style) { Brush = style; }

    void MoveTo(int x, int y) {
        penX_ = x;
        penY_ = y;
    }
    // Bresenham from the pen position to (x, y); (x, y) itself is not
    // painted and becomes the pen position. Pixels outside are clipped.
    void LineTo(int x, int y);
    // Filled with the brush when it is solid, outlined with the pen; every
    // vertex is painted.
    void Polygon(std::span<const QPoint> points);
    // Fills the 4-connected region of pixels whose colour differs from
    // `border`, starting at (x, y), with the brush colour.
    void FloodFill(int x, int y, const QColor& border);
    // Text with its top-left corner at (x, y); opaque background in the
    // brush colour when the brush is solid.
    void TextOut(int x, int y, const QString& text);
    // TextOut, but a text that would pass the right edge starts at
    // W - 2 - its width instead, so that no label is cut there.
    void TextOutInside(int x, int y, const QString& text);
    // The width TextOut gives the text.
    int TextWidth(const QString& text) const;
    // The height of TextOut's line.
    int TextHeight() const;

    // MoveTo and LineTo for positions computed as reals: each coordinate
    // rounded half to even, in the order X1, Y1, X2, Y2; a rounded value
    // beyond 32 bits raises the range error.
    void LineBetween(kurvilo::Real X1, kurvilo::Real Y1, kurvilo::Real X2, kurvilo::Real Y2);

    QPoint PenPos() const { return {penX_, penY_}; }

    // Called after every drawing operation (the picture schedules a repaint).
    std::function<void()> Changed;

private:
    void FillPolygon(std::span<const QPoint> points, QRgb fill);
    void SetPixel(long long x, long long y, QRgb color);
    // The pixels of LineTo without moving the pen.
    void Line(long long x0, long long y0, long long x1, long long y1, QRgb color);
    void NotifyChanged() {
        if (Changed) Changed();
    }

    QImage* image_;
    int penX_ = 0;
    int penY_ = 0;
};
