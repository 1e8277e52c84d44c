// SPDX-License-Identifier: GPL-3.0-or-later
#include "CartesianCommands.h"

#include "NumberText.h"

namespace kurvilo {
namespace {

// One axis: ticks i (-4..4) centred at origin + TickOffset(i, half) along,
// from 5 pixels before to 5 after the centre across, labels at the centre
// plus labelOffset.
CartesianAxis AxisOf(const CartesianView& view, PixelPoint from, PixelPoint to,
                     std::array<PixelPoint, 3> head, const char* name, PixelPoint nameAt, PixelPoint origin,
                     int half, PixelPoint along, PixelPoint across, PixelPoint labelOffset,
                     Real (CartesianView::*tickValue)(int) const, char separator) {
    CartesianAxis axis{from, to, head, name, nameAt, {}, {}};
    for (int i = -CartesianView::TickCount; i <= CartesianView::TickCount; ++i) {
        // The tick number is turned into a pixel distance here, and along turns that into a move
        // in x or y. One loop therefore serves both axes: {1, 0} steps horizontally, {0, 1}
        // vertically.
        const int offset = CartesianView::TickOffset(i, half);
        const PixelPoint centre{origin.X + along.X * offset, origin.Y + along.Y * offset};
        // Shifts the tick number to an array index: -4 goes to 0, 0 to 4 and 4 to 8.
        const auto index = static_cast<std::size_t>(i + CartesianView::TickCount);
        axis.Ticks[index] = {PixelPoint{centre.X - across.X * 5, centre.Y - across.Y * 5},
                             PixelPoint{centre.X + across.X * 5, centre.Y + across.Y * 5}};
        // tickValue picks XTickValue or YTickValue. A value of exactly 0 leaves the label empty,
        // because CartesianAxesOf writes the single "0" beside the origin itself.
        const Real v = (view.*tickValue)(i);
        if (v != 0)
            axis.Labels[index] = PlotLabel{centre.X + labelOffset.X, centre.Y + labelOffset.Y,
                                           Latin1ToUtf8(FormatGeneral(v, 3, separator))};
    }
    return axis;
}

// Where a text drawn at (x, y) lies: pulled inside the right edge as the
// windows draw it.
struct TextBox {
    int Left, Top, Right, Bottom;  // right and bottom exclusive
};
// A text that would cross the right edge is moved to end two pixels before it. In a picture 650
// wide, a label at x = 640 with width 18 would reach 658, so its box runs from 630 to 648.
TextBox BoxOf(const PlotLabel& label, const TextExtent& extent, int pictureWidth) {
    const int width = extent.Width(label.Text);
    const int x = label.X + width > pictureWidth ? pictureWidth - 2 - width : label.X;
    return {x, label.Y, x + width, label.Y + extent.Height};
}
// Right and Bottom are exclusive, so boxes that merely touch do not overlap: one ending at 20 and
// one starting at 20 share no pixel.
bool Overlap(const TextBox& a, const TextBox& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace

// The width is the sum of the advances: "-1,5" gives 4 + 6 + 3 + 6 = 19 pixels. A character not
// named in the chain counts 6, as a digit does.
TextExtent WindowFaceExtent() {
    return {[](const std::string& text) {
                int width = 0;
                for (const char c : text) width += c == ',' || c == '.' ? 3 : c == '-' ? 4 : c == 'E' ? 7 : 6;
                return width;
            },
            13};
}

CartesianView ViewOf(const CartesianState& state, int width, int height) {
    return CartesianView{state.Scale, state.OffsetX, state.OffsetY, width, height};
}

// Only Scale changes, from 2.5 to 1.25 for example; the offsets stay. It is assigned after Div
// returns, so a failing division leaves the old scale.
void ZoomIn(CartesianState& state) { state.Scale = Div(state.Scale, 2); }

void ZoomOut(CartesianState& state) { state.Scale = Mul(state.Scale, 2); }

// The two offsets have opposite signs: a drag from (100, 100) to (110, 110) lowers OffsetX by 10
// and raises OffsetY by 10. OffsetX is stored first, so an overflow in OffsetY keeps the
// horizontal move and skips recording the position.
bool PointerMoved(CartesianState& state, int x, int y, bool leftButton) {
    if (leftButton) {
        state.OffsetX = AddInt32(state.OffsetX, SubInt32(state.LastMouseX, x));
        state.OffsetY = AddInt32(state.OffsetY, SubInt32(y, state.LastMouseY));
    }
    // Recorded without the button too, so that a drag starting later measures from where the
    // pointer is and the view does not jump.
    state.LastMouseX = x;
    state.LastMouseY = y;
    return leftButton;
}

// Uses the same signs as a drag in PointerMoved: dx = -10, the Left key, raises OffsetX by 10.
void MoveBy(CartesianState& state, int dx, int dy) {
    state.OffsetX = AddInt32(state.OffsetX, -dx);
    state.OffsetY = AddInt32(state.OffsetY, dy);
}

void ResetView(CartesianState& state) {
    state.OffsetX = 0;
    state.OffsetY = 0;
    state.Scale = CartesianDefaultScale;
}

void PressKey(CartesianState& state, CartesianKey key) {
    switch (key) {
    case CartesianKey::Plus: ZoomIn(state); return;
    case CartesianKey::Minus: ZoomOut(state); return;
    case CartesianKey::Left: MoveBy(state, -CartesianKeyStep, 0); return;
    case CartesianKey::Right: MoveBy(state, CartesianKeyStep, 0); return;
    case CartesianKey::Up: MoveBy(state, 0, -CartesianKeyStep); return;
    case CartesianKey::Down: MoveBy(state, 0, CartesianKeyStep); return;
    case CartesianKey::Home: ResetView(state); return;
    }
}

CartesianAxes CartesianAxesOf(const CartesianView& view, char decimalSeparator, const TextExtent& extent) {
    const int W = view.Width;
    const int H = view.Height;
    const int cx = view.HalfWidth();
    const int cy = view.HalfHeight();
    // Held in 16 bits: a view moved too far fails here, before anything.
    const int r0 = Narrow<std::int16_t>(view.AxisRow());
    // Both positions are narrowed before either axis is tested for visibility, so an axis far
    // outside the picture still raises the error instead of just being left out.
    const int c0 = Narrow<std::int16_t>(view.AxisColumn());
    CartesianAxes axes;
    // The line runs left to right along row r0, and its ticks are spread around the middle column
    // cx. The labels start 15 pixels left of and 5 below the tick centres.
    if (view.XAxisVisible())
        axes.X = AxisOf(view, {0, r0}, {W, r0}, {{{W - 15, r0 - 3}, {W - 15, r0 + 3}, {W, r0}}}, "x",
                        {W - 10, r0 - 20}, {cx, r0}, cx, {1, 0}, {0, 1}, {-15, 5}, &CartesianView::XTickValue,
                        decimalSeparator);
    // The line runs from the bottom edge up to the arrowhead at row 0. The along vector is {0, 1},
    // so a positive tick offset goes down the picture.
    if (view.YAxisVisible())
        axes.Y = AxisOf(view, {c0, H}, {c0, 0}, {{{c0 - 3, 15}, {c0 + 3, 15}, {c0, 0}}}, "y", {c0 + 10, 1},
                        {c0, cy}, cy, {0, 1}, {1, 0}, {10, -5}, &CartesianView::YTickValue, decimalSeparator);
    // Set whether or not an axis is visible. Its box has to be known before the tick labels can be
    // checked against it.
    axes.Origin = {c0 + 1, r0 + 1, "0"};
    const TextBox origin = BoxOf(axes.Origin, extent, W);
    for (std::optional<CartesianAxis>* axis : {&axes.X, &axes.Y})
        if (*axis)
            for (std::optional<PlotLabel>& label : (*axis)->Labels)
                if (label && Overlap(BoxOf(*label, extent, W), origin)) label.reset();
    return axes;
}

// The clip bounds start at -1 and end at width and height, one pixel outside the picture on each
// side: -1 to 650 for a side of 650.
std::optional<Segment> VisibleSegment(const Segment& segment, int width, int height) {
    if (FitsPixels(segment)) return segment;
    return ClipSegment(segment, -1, -1, width, height);
}

CartesianCurve CartesianCurveOf(const FunctionModel& f, const CartesianView& view, std::uint16_t n,
                                char decimalSeparator, TSampleArray& store) {
    CartesianCurve curve;
    try {
        SampleFunction(f, view.XMin(), view.XMax(), n, store);
        // n segments need n + 1 samples, indices 0 to n, so store must hold that many. The copy
        // follows successful sampling, which is why Samples stays empty when SampleFunction
        // raises.
        curve.Samples.assign(store.begin(), store.begin() + n + 1);
        // j is wider than the 16-bit n, so that j <= n also becomes false when n is 65535.
        for (std::int32_t j = 1; j <= n; ++j) {
            curve.Segments.push_back(SegmentEnds(view, store, j, n));
            curve.Visible.push_back(VisibleSegment(curve.Segments.back(), view.Width, view.Height));
        }
        curve.Description = CartesianDescription(view, &f.Coefficients, decimalSeparator);
    } catch (const RuntimeError& error) {
        // Error holds the text to show, Failure the error itself for callers that need more than
        // the text. Segments finished before it are kept.
        curve.Error = ErrorBoxText(error.Message());
        curve.Failure = error;
    }
    return curve;
}

CartesianPicture CartesianPictureOf(const CartesianState& state, char decimalSeparator, int width,
                                    int height) {
    CartesianPicture picture;
    const CartesianView view = ViewOf(state, width, height);
    // Made before the axes, so the picture keeps its description when CartesianAxesOf raises and
    // Axes stays empty.
    picture.Description = CartesianDescription(view, nullptr, decimalSeparator);
    try {
        picture.Axes = CartesianAxesOf(view, decimalSeparator);
    } catch (const RuntimeError& error) {
        picture.Error = ErrorBoxText(error.Message());
    }
    return picture;
}

// Turns an error from PressKey into its message box text; an empty result means that the key was
// applied.
std::optional<std::string> ApplyCartesianKey(CartesianState& state, CartesianKey key) {
    try {
        PressKey(state, key);
    } catch (const RuntimeError& error) {
        return ErrorBoxText(error.Message());
    }
    return std::nullopt;
}

std::optional<std::string> ApplyPointer(CartesianState& state, int x, int y, bool leftButton) {
    try {
        PointerMoved(state, x, y, leftButton);
    } catch (const RuntimeError& error) {
        return ErrorBoxText(error.Message());
    }
    return std::nullopt;
}

CartesianPlotOutcome CartesianPlotCommand(const FunctionFields& fields, std::string_view sampleCountText,
                                          const CartesianState& state, int width, int height) {
    CartesianPlotOutcome outcome;
    try {
        const std::optional<PlotInput> input = ReadPlotInput(fields, sampleCountText, outcome.Messages);
        // Rejected input ends here with only Messages filled: neither Error nor Curve is set.
        if (!input) return outcome;
        const CartesianView view = ViewOf(state, width, height);
        // The range and the axes first, as the window draws them.
        static_cast<void>(view.XMin());
        // The results are dropped; only the errors matter. A failure here lands in outcome.Error
        // with no curve, while one inside CartesianCurveOf is caught there and goes into the
        // curve's own Error.
        static_cast<void>(view.XMax());
        static_cast<void>(CartesianAxesOf(view, fields.DecimalSeparator));
        // Lives only for this call; the samples that the caller gets are the copy in
        // Curve->Samples.
        TSampleArray store{};
        outcome.Curve = CartesianCurveOf(input->Function, view, input->Count, fields.DecimalSeparator, store);
    } catch (const RuntimeError& error) {
        outcome.Error = ErrorBoxText(error.Message());
    }
    return outcome;
}

}  // namespace kurvilo
