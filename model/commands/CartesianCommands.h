// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Cartesian window on values: its view state and what the wheel, a
// drag, the picture's keys and "Nullen" do to it; the axes with their
// ticks and labels, the curve's segments, and the picture's description.
// The operations raise the run-time errors where the arithmetic fails and
// leave the state as far as it got, as the window does.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CartesianView.h"
#include "Extended.h"
#include "FunctionModel.h"
#include "MainCommands.h"
#include "PlotCommand.h"
#include "SegmentClip.h"

namespace kurvilo {

// The picture's size in pixels.
constexpr int CartesianPictureWidth = 650;
constexpr int CartesianPictureHeight = 650;
constexpr Real CartesianDefaultScale = 2.5L;

struct CartesianState {
    Real Scale = CartesianDefaultScale;  // half the visible x range
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;
    // The pointer's last position, from which a drag measures.
    std::int32_t LastMouseX = 0;
    std::int32_t LastMouseY = 0;
};

CartesianView ViewOf(const CartesianState& state, int width, int height);

// A wheel notch towards the user halves the scale (zooms in), one away
// doubles it.
void ZoomIn(CartesianState& state);
void ZoomOut(CartesianState& state);
// The pointer at (x, y): with the left button held the view follows it (a
// drag to the right moves the origin to the right, down moves it down);
// either way the position is recorded, also outside the picture. True when
// the view moved.
bool PointerMoved(CartesianState& state, int x, int y, bool leftButton);
// The offsets change as by a drag of dx, dy pixels; the recorded pointer
// position stays.
void MoveBy(CartesianState& state, int dx, int dy);
// "Nullen": the view of the start (the pointer position stays).
void ResetView(CartesianState& state);

// The picture's keys: "+" and "-" a wheel notch in and out, an arrow a drag
// of CartesianKeyStep pixels its way, Home "Nullen".
enum class CartesianKey { Plus, Minus, Left, Right, Up, Down, Home };
constexpr int CartesianKeyStep = 10;
void PressKey(CartesianState& state, CartesianKey key);

// One axis as drawn: its line, its arrowhead, its name, nine ticks and the
// labels of the ticks whose value is not 0.
struct PixelPoint {
    int X = 0;
    int Y = 0;
};
struct CartesianAxis {
    PixelPoint From;
    PixelPoint To;
    std::array<PixelPoint, 3> Head;
    std::string Name;
    PixelPoint NameAt;
    // Tick i (-4..4) at index i + 4, with its label unless its value is 0.
    std::array<std::array<PixelPoint, 2>, 2 * CartesianView::TickCount + 1> Ticks;
    std::array<std::optional<PlotLabel>, 2 * CartesianView::TickCount + 1> Labels;
};
// The axes that lie inside the picture and the "0" beside the origin. An
// axis row or column beyond 16 bits raises the range error first.
struct CartesianAxes {
    std::optional<CartesianAxis> X;
    std::optional<CartesianAxis> Y;
    PlotLabel Origin;
};
// How wide a text is drawn (UTF-8) and how high its line, in pixels: a
// front end that measures its face passes its own.
struct TextExtent {
    std::function<int(const std::string&)> Width;
    int Height = 13;
};
// The window's bitmap face at 8 points, by the advances of the characters
// a tick label has (rounded up where unsure).
TextExtent WindowFaceExtent();
// A tick label whose text would cover a pixel of the origin's "0" (once
// both are pulled inside the right edge, as they are drawn) is left out;
// the ticks stay.
CartesianAxes CartesianAxesOf(const CartesianView& view, char decimalSeparator,
                              const TextExtent& extent = WindowFaceExtent());

// What of a segment in pixels is drawn: itself when its ends fit 32-bit
// pixels, else its part within the picture and a margin of one pixel (the
// cut ends lie outside, so the visible pixels are the segment's); nothing
// when that misses.
std::optional<Segment> VisibleSegment(const Segment& segment, int width, int height);

// "Funktion zeichnen" over a view: f sampled over the visible x range at n
// segments, the segments (as far as they were computed before an error)
// and what of them is drawn, and the description once the curve stands.
struct CartesianCurve {
    std::vector<TSamplePoint> Samples;  // empty when sampling failed
    std::vector<Segment> Segments;
    std::vector<std::optional<Segment>> Visible;
    std::string Description;  // once every segment stands
    std::optional<std::string> Error;
    std::optional<RuntimeError> Failure;
};
// The samples are written into `store` as far as sampling gets.
CartesianCurve CartesianCurveOf(const FunctionModel& f, const CartesianView& view, std::uint16_t n,
                                char decimalSeparator, TSampleArray& store);

// The window's picture after an operation, for a front end that draws it:
// the axes (or the error that stopped them) and the description.
struct CartesianPicture {
    std::optional<CartesianAxes> Axes;
    std::string Description;
    std::optional<std::string> Error;
};
CartesianPicture CartesianPictureOf(const CartesianState& state, char decimalSeparator,
                                    int width = CartesianPictureWidth, int height = CartesianPictureHeight);

// An operation on texts' terms for the page: applies it, and says what
// failed (the state then stays as far as the operation got).
std::optional<std::string> ApplyCartesianKey(CartesianState& state, CartesianKey key);
std::optional<std::string> ApplyPointer(CartesianState& state, int x, int y, bool leftButton);

// "Funktion zeichnen" on the fields' texts and the samples field's text.
struct CartesianPlotOutcome {
    std::vector<std::string> Messages;
    std::optional<std::string> Error;
    std::optional<CartesianCurve> Curve;
};
CartesianPlotOutcome CartesianPlotCommand(const FunctionFields& fields, std::string_view sampleCountText,
                                          const CartesianState& state, int width = CartesianPictureWidth,
                                          int height = CartesianPictureHeight);

}  // namespace kurvilo
