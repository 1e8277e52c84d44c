// SPDX-License-Identifier: GPL-3.0-or-later
// The raster canvas's pixel rules and the picture control.

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <array>
#include <gtest/gtest.h>
#include <set>
#include <utility>

#include "widgets/Canvas.h"
#include "widgets/Picture.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

QImage White(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

Pixels NonWhite(const QImage& image) {
    Pixels result;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) result.insert({x, y});
    return result;
}

Pixels Line(int width, int height, QPoint from, QPoint to) {
    QImage image = White(width, height);
    TCanvas canvas(&image);
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());
    EXPECT_EQ(canvas.PenPos(), to);
    return NonWhite(image);
}

struct LineCase {
    QPoint from;
    QPoint to;
};
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << "(" << c.from.x() << "," << c.from.y() << ")-(" << c.to.x() << "," << c.to.y() << ")";
}

class CanvasLine : public ::testing::TestWithParam<LineCase> {};

// One pixel per step along the longer extent, the start painted, the end
// not, and every pixel within half a pixel of the exact line.
TEST_P(CanvasLine, PaintsEveryStepButTheEndPoint) {
    const auto [from, to] = GetParam();
    const Pixels pixels = Line(40, 40, from, to);
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(steps));
    if (steps == 0) return;
    EXPECT_TRUE(pixels.count({from.x(), from.y()}));
    EXPECT_FALSE(pixels.count({to.x(), to.y()}));
    for (const auto& [x, y] : pixels) {
        // Distance along the minor axis from the exact line, in pixels.
        const double t = std::abs(dx) >= std::abs(dy) ? double(x - from.x()) / dx : double(y - from.y()) / dy;
        EXPECT_GE(t, 0.0);
        EXPECT_LT(t, 1.0);
        const double off = std::abs(dx) >= std::abs(dy) ? y - (from.y() + t * dy) : x - (from.x() + t * dx);
        EXPECT_LE(std::abs(off), 0.5) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, CanvasLine,
                         ::testing::Values(LineCase{{3, 5}, {30, 5}}, LineCase{{30, 5}, {3, 5}},
                                           LineCase{{7, 2}, {7, 35}}, LineCase{{7, 35}, {7, 2}},
                                           LineCase{{2, 2}, {20, 20}}, LineCase{{20, 2}, {2, 20}},
                                           LineCase{{0, 0}, {37, 11}}, LineCase{{37, 11}, {0, 0}},
                                           LineCase{{5, 36}, {17, 1}}, LineCase{{12, 12}, {12, 12}}));

TEST(Canvas, LinePixelsAreTheBresenhamOnes) {
    EXPECT_EQ(Line(10, 10, {0, 0}, {4, 2}), (Pixels{{0, 0}, {1, 1}, {2, 1}, {3, 2}}));
    EXPECT_EQ(Line(10, 10, {0, 0}, {1, 3}), (Pixels{{0, 0}, {0, 1}, {1, 2}}));
}

// Where the exact line passes through the middle between two pixels, the
// one farther from the start is painted: a line and its reverse differ
// exactly there.
TEST(Canvas, TiesRoundAwayFromTheStart) {
    const struct {
        QPoint from;
        QPoint to;
        Pixels pixels;
    } cases[] = {
        {{0, 0}, {2, 1}, {{0, 0}, {1, 1}}},
        {{2, 1}, {0, 0}, {{2, 1}, {1, 0}}},
        {{0, 0}, {1, 2}, {{0, 0}, {1, 1}}},
        {{1, 2}, {0, 0}, {{1, 2}, {0, 1}}},
        {{4, 2}, {0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {{0, 4}, {4, 2}, {{0, 4}, {1, 3}, {2, 3}, {3, 2}}},
        {{4, 2}, {0, 4}, {{4, 2}, {3, 3}, {2, 3}, {1, 4}}},
        {{2, 0}, {0, 4}, {{2, 0}, {1, 1}, {1, 2}, {0, 3}}},
        {{0, 4}, {2, 0}, {{0, 4}, {1, 3}, {1, 2}, {2, 1}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Line(10, 10, c.from, c.to), c.pixels)
            << c.from.x() << "," << c.from.y() << " to " << c.to.x() << "," << c.to.y();
}

// The part of a line inside a small picture is exactly the same part of
// the line drawn unclipped on a large one.
TEST(Canvas, ClippingKeepsTheVisiblePixels) {
    const LineCase cases[] = {{{-30, -10}, {50, 70}},
                              {{45, -3}, {-12, 17}},
                              {{-5, 40}, {25, -40}},
                              {{-100, 7}, {100, 9}},
                              {{10, -90}, {3, 90}}};
    for (const auto& [from, to] : cases) {
        const QPoint shift(200, 200);
        const Pixels large = Line(500, 500, from + shift, to + shift);
        Pixels expected;
        for (const auto& [x, y] : large)
            if (x >= 200 && x < 220 && y >= 200 && y < 220) expected.insert({x - 200, y - 200});
        EXPECT_EQ(Line(20, 20, from, to), expected) << from.x() << "," << from.y();
    }
}

TEST(Canvas, HugeLinesCostOnlyTheirVisiblePart) {
    Pixels column;
    for (int y = 0; y < 20; ++y) column.insert({5, y});
    EXPECT_EQ(Line(20, 20, {5, -2000000000}, {5, 2000000000}), column);
    EXPECT_EQ(Line(20, 20, {-2147483647, 3}, {2147483647, 3}).size(), 20u);
    EXPECT_TRUE(Line(20, 20, {-50, -50}, {-10, 400}).empty());
}

// A triangle with a white interior: border-mode flood fills from seeds
// just inside it fill it and nothing else; with these seeds every lopsided
// form of the upper arrowhead is closed.
TEST(Canvas, FloodFillStaysInsideTheOutline) {
    const int c = 20;
    for (int left : {c - 2, c - 3, c - 4}) {
        QImage image = White(40, 40);
        TCanvas canvas(&image);
        const QPoint head[] = {{left, 15}, {c + 3, 15}, {c, 0}};
        canvas.Polygon(head);  // white brush: outline only
        canvas.SetBrushColor(Qt::black);
        canvas.FloodFill(c - 2, 13, Qt::black);
        canvas.FloodFill(c + 2, 13, Qt::black);
        for (const auto& [x, y] : NonWhite(image)) {
            EXPECT_TRUE(y >= 0 && y <= 15 && x >= left && x <= c + 3) << left << ": " << x << "," << y;
        }
        EXPECT_EQ(image.pixel(c, 8), qRgb(0, 0, 0));
    }
}

TEST(Canvas, SolidPolygonCoversItsInteriorAndVertices) {
    QImage image = White(40, 40);
    TCanvas canvas(&image);
    canvas.PenColor = Qt::red;
    canvas.SetBrushColor(Qt::blue);
    canvas.MoveTo(1, 1);
    const QPoint triangle[] = {{5, 5}, {35, 5}, {5, 35}};
    canvas.Polygon(triangle);
    EXPECT_EQ(canvas.PenPos(), QPoint(1, 1));
    for (const QPoint& p : triangle) EXPECT_EQ(image.pixel(p), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(6, 33), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(25, 25), qRgb(255, 255, 255));
    // Each run of a solid fill is already closed: a flood from inside finds
    // only the brush colour of its region.
    canvas.SetBrushStyle(TCanvas::BrushStyle::Clear);
    const QPoint other[] = {{20, 20}, {30, 20}, {25, 30}};
    canvas.Polygon(other);
    EXPECT_EQ(image.pixel(25, 23), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(25, 20), qRgb(255, 0, 0));
}

TEST(Canvas, FloodFillIsFourConnectedAndStopsAtTheBorderColour) {
    QImage image = White(20, 20);
    TCanvas canvas(&image);
    canvas.MoveTo(0, 0);
    canvas.LineTo(20, 20);  // a diagonal: 8-connected, closed for a 4-connected fill
    canvas.SetBrushColor(Qt::green);
    canvas.FloodFill(15, 2, Qt::black);
    int green = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool isGreen = image.pixel(x, y) == qRgb(0, 255, 0);
            green += isGreen;
            EXPECT_EQ(isGreen, x > y) << x << "," << y;
        }
    EXPECT_EQ(green, 190);
    // A seed on the border colour or outside the picture fills nothing.
    canvas.SetBrushColor(Qt::red);
    canvas.FloodFill(4, 4, Qt::black);
    canvas.FloodFill(-1, 5, Qt::black);
    canvas.FloodFill(5, 20, Qt::black);
    EXPECT_EQ(NonWhite(image).size(), 20u + 190u);
    for (int y = 0; y < 20; ++y) EXPECT_NE(image.pixel(0, y), qRgb(255, 0, 0));
}

TEST(Canvas, TextBackgroundFollowsTheBrush) {
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(Qt::gray);
    TCanvas canvas(&image);
    canvas.SetBrushStyle(TCanvas::BrushStyle::Clear);
    canvas.TextOut(2, 2, QStringLiteral("1,5"));
    bool white = false;
    bool black = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            white |= image.pixel(x, y) == qRgb(255, 255, 255);
            black |= image.pixel(x, y) == qRgb(0, 0, 0);
        }
    EXPECT_FALSE(white);
    EXPECT_TRUE(black);
    canvas.SetBrushColor(Qt::white);
    canvas.TextOut(30, 2, QStringLiteral("1,5"));
    EXPECT_EQ(image.pixel(30, 2), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(29, 2), QColor(Qt::gray).rgb());
}

TEST(Picture, ClearGivesAFreshWhiteSurfaceOfTheControlSize) {
    QWidget host;
    TImage picture(&host, 3, 4, 30, 20);
    picture.Canvas().PenColor = Qt::red;
    picture.Canvas().MoveTo(0, 0);
    picture.Canvas().LineTo(10, 10);
    picture.resize(25, 15);
    picture.Clear();
    EXPECT_EQ(picture.Picture().size(), QSize(25, 15));
    EXPECT_TRUE(NonWhite(picture.Picture()).empty());
    EXPECT_EQ(picture.Canvas().PenPos(), QPoint(0, 0));
    picture.Canvas().LineTo(5, 0);
    EXPECT_EQ(picture.Picture().pixel(0, 0), qRgb(0, 0, 0));
}

// Moves come in picture pixels, also outside while the button pressed on
// the picture is held; a press and release on it is a click.
TEST(Picture, ReportsMovesInPicturePixelsWithCapture) {
    QWidget host;
    host.resize(200, 200);
    TImage picture(&host, 50, 40, 100, 100);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QSignalSpy moves(&picture, &TImage::MouseMoved);
    QSignalSpy clicks(&picture, &TImage::Clicked);

    // Through the window, as the window system delivers them.
    QWindow* window = host.windowHandle();
    QTest::mouseMove(window, QPoint(60, 60));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    QTest::mouseMove(window, QPoint(180, 190));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(180, 190));
    ASSERT_GE(moves.size(), 2);
    EXPECT_EQ(moves.first().at(0).toInt(), 10);
    EXPECT_EQ(moves.first().at(1).toInt(), 20);
    EXPECT_EQ(moves.last().at(0).toInt(), 130);
    EXPECT_EQ(moves.last().at(1).toInt(), 150);
    EXPECT_TRUE(moves.last().at(2).value<Qt::MouseButtons>() & Qt::LeftButton);
    EXPECT_EQ(clicks.size(), 0);

    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(55, 45));
    EXPECT_EQ(clicks.size(), 1);
}

}  // namespace
