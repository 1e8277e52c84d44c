// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The products of two 64-bit coordinates need 128 bits.
__extension__ typedef __int128 Wide;
// A column where an edge of a polygon crosses a row: num / den exactly.
struct Crossing {
    Wide num;
    Wide den;
};

// floor(n / d) for d > 0.
long long FloorDiv(Wide n, Wide d) {
    Wide q = n / d;
    if (n % d != 0 && n < 0) --q;
    return static_cast<long long>(q);
}

long long CeilDiv(Wide n, Wide d) { return -FloorDiv(-n, d); }

// The columns where the polygon's edges cross row y, as exact fractions
// num / den, left to right. An edge counts on rows y0 <= y < y1, so a
// vertex where two edges meet is crossed once.
void RowCrossings(std::span<const QPoint> points, long long y, std::vector<Crossing>& crossings) {
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPoint& a = points[i];
        const QPoint& b = points[(i + 1) % points.size()];
        const long long lo = std::min(a.y(), b.y());
        const long long hi = std::max(a.y(), b.y());
        if (a.y() == b.y() || y < lo || y >= hi) continue;
        // x = ax + (y - ay) (bx - ax) / (by - ay), kept exact.
        Wide den = Wide(b.y()) - a.y();
        Wide num = Wide(a.x()) * den + (Wide(y) - a.y()) * (Wide(b.x()) - a.x());
        if (den < 0) {
            den = -den;
            num = -num;
        }
        crossings.push_back({num, den});
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& l, const Crossing& r) { return l.num * r.den < r.num * l.den; });
}

}  // namespace

void TCanvas::SetPixel(long long x, long long y, QRgb color) {
    if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return;
    reinterpret_cast<QRgb*>(image_->scanLine(static_cast<int>(y)))[x] = color;
}

// Step k (0 <= k < D, D the longer extent) of the line lies at k along the
// major axis and at round(k * m / D) along the minor one, halves rounded away
// from the start: the Bresenham pixels, without simulating the error term.
// In closed form the steps outside the picture are skipped at once, so a
// line of 2^32 pixels costs no more than one across the picture.
void TCanvas::Line(long long x0, long long y0, long long x1, long long y1, QRgb color) {
    const long long dx = x1 - x0;
    const long long dy = y1 - y0;
    const long long adx = dx < 0 ? -dx : dx;
    const long long ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const long long d = xMajor ? adx : ady;
    if (d == 0) return;
    const long long m = xMajor ? ady : adx;
    const long long majorStart = xMajor ? x0 : y0;
    const long long minorStart = xMajor ? y0 : x0;
    const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const long long majorSize = xMajor ? image_->width() : image_->height();

    // Steps whose major coordinate lies inside the picture.
    long long kLow = 0;
    long long kHigh = d - 1;
    if (majorSign > 0) {
        kLow = std::max(kLow, -majorStart);
        kHigh = std::min(kHigh, majorSize - 1 - majorStart);
    } else {
        kLow = std::max(kLow, majorStart - (majorSize - 1));
        kHigh = std::min(kHigh, majorStart);
    }
    for (long long k = kLow; k <= kHigh; ++k) {
        const long long minor = FloorDiv(Wide(2) * k * m + d, Wide(2) * d);
        const long long major = majorStart + majorSign * k;
        const long long other = minorStart + minorSign * minor;
        if (xMajor)
            SetPixel(major, other, color);
        else
            SetPixel(other, major, color);
    }
}

void TCanvas::LineTo(int x, int y) {
    Line(penX_, penY_, x, y, PenColor.rgb());
    penX_ = x;
    penY_ = y;
    NotifyChanged();
}

void TCanvas::Polygon(std::span<const QPoint> points) {
    if (points.empty()) return;
    if (Brush == BrushStyle::Solid && points.size() >= 3) FillPolygon(points, BrushColor.rgb());
    // The outline starts every edge at its vertex, so all vertices are painted.
    const QRgb pen = PenColor.rgb();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPoint& a = points[i];
        const QPoint& b = points[(i + 1) % points.size()];
        Line(a.x(), a.y(), b.x(), b.y(), pen);
    }
    NotifyChanged();
}

// Even-odd scanline fill of the pixel centres inside or on the outline:
// on each row, from every odd crossing to the next one.
void TCanvas::FillPolygon(std::span<const QPoint> points, QRgb fill) {
    long long top = points[0].y();
    long long bottom = top;
    for (const QPoint& p : points) {
        top = std::min<long long>(top, p.y());
        bottom = std::max<long long>(bottom, p.y());
    }
    top = std::max<long long>(top, 0);
    bottom = std::min<long long>(bottom, image_->height() - 1);
    std::vector<Crossing> crossings;
    for (long long y = top; y <= bottom; ++y) {
        RowCrossings(points, y, crossings);
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            long long from = CeilDiv(crossings[i].num, crossings[i].den);
            long long to = FloorDiv(crossings[i + 1].num, crossings[i + 1].den);
            from = std::max<long long>(from, 0);
            to = std::min<long long>(to, image_->width() - 1);
            for (long long x = from; x <= to; ++x) SetPixel(x, y, fill);
        }
    }
}

void TCanvas::FloodFill(int x, int y, const QColor& border) {
    const int width = image_->width();
    const int height = image_->height();
    if (Brush != BrushStyle::Solid || x < 0 || y < 0 || x >= width || y >= height) return;
    const QRgb stop = border.rgb() & RGB_MASK;
    const QRgb fill = BrushColor.rgb();
    auto pixel = [this](int px, int py) {
        return reinterpret_cast<const QRgb*>(image_->constScanLine(py))[px] & RGB_MASK;
    };
    std::vector<std::uint8_t> done(static_cast<std::size_t>(width) * height, 0);
    auto open = [&](int px, int py) {
        return !done[static_cast<std::size_t>(py) * width + px] && pixel(px, py) != stop;
    };
    if (!open(x, y)) return;

    // Scanline fill with an explicit stack of seeds: each seed is widened to
    // its whole run, and the rows above and below seed their open runs.
    std::vector<QPoint> seeds{{x, y}};
    while (!seeds.empty()) {
        const QPoint seed = seeds.back();
        seeds.pop_back();
        const int sy = seed.y();
        if (!open(seed.x(), sy)) continue;
        int left = seed.x();
        while (left > 0 && open(left - 1, sy)) --left;
        int right = seed.x();
        while (right + 1 < width && open(right + 1, sy)) ++right;
        for (int px = left; px <= right; ++px) {
            done[static_cast<std::size_t>(sy) * width + px] = 1;
            SetPixel(px, sy, fill);
        }
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= height) continue;
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool o = open(px, ny);
                if (o && !inRun) seeds.push_back({px, ny});
                inRun = o;
            }
        }
    }
    NotifyChanged();
}

namespace {

// Texts on the pictures are crisp black pixels, without grey edges.
QFont CrispFont(const QFont& font) {
    QFont crisp = font;
    crisp.setStyleStrategy(QFont::NoAntialias);
    return crisp;
}

}  // namespace

int TCanvas::TextWidth(const QString& text) const {
    return QFontMetrics(CrispFont(Font), image_).horizontalAdvance(text);
}

int TCanvas::TextHeight() const { return QFontMetrics(CrispFont(Font), image_).height(); }

void TCanvas::TextOutInside(int x, int y, const QString& text) {
    const int width = TextWidth(text);
    if (x + width > image_->width()) x = image_->width() - 2 - width;
    TextOut(x, y, text);
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    QPainter painter(image_);
    painter.setFont(CrispFont(Font));
    const QFontMetrics metrics = painter.fontMetrics();
    if (Brush == BrushStyle::Solid)
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), BrushColor);
    painter.setPen(QColor(Qt::black));
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
    painter.end();
    NotifyChanged();
}

void TCanvas::LineBetween(kurvilo::Real X1, kurvilo::Real Y1, kurvilo::Real X2, kurvilo::Real Y2) {
    using kurvilo::RoundToPixel;
    const int x1 = RoundToPixel(X1);
    const int y1 = RoundToPixel(Y1);
    MoveTo(x1, y1);
    const int x2 = RoundToPixel(X2);
    const int y2 = RoundToPixel(Y2);
    LineTo(x2, y2);
}
