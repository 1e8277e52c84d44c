// SPDX-License-Identifier: GPL-3.0-or-later
// The Cartesian window's view on values: its operations, its axes and the
// curve's segments.
#include "CartesianCommands.h"
#include "WheelNotches.h"

#include <gtest/gtest.h>

namespace {

using kurvilo::CartesianKey;
using kurvilo::CartesianState;

// Checks how pointer, keys and wheel change the Cartesian window's state, and which axes, labels
// and curve segments follow from a state. Each test starts from its own CartesianState, while the
// steps within a test build on one another. The expected pixels come from a 650 x 650 picture with
// Scale 2.5: the centre is 325, ticks are 65 apart and one unit is 130 pixels. Failures are
// expected as texts, with the state or the picture holding what was reached before them.
TEST(CartesianCommands, DragKeysWheelAndNullen) {
    CartesianState state;
    // A move without the button reports no change but still records the position: the drag after
    // it counts 65 and 40 from (100, 100). OffsetX falls and OffsetY rises, which moves the axes
    // along with the pointer.
    EXPECT_FALSE(kurvilo::PointerMoved(state, 100, 100, false));
    EXPECT_TRUE(kurvilo::PointerMoved(state, 165, 140, true));
    EXPECT_EQ(state.OffsetX, -65);
    EXPECT_EQ(state.OffsetY, 40);
    EXPECT_EQ(state.LastMouseX, 165);
    // A key press shifts by 10 pixels, with the same signs as a drag: Right takes OffsetX from -65
    // to -75, Up takes OffsetY from 40 to 30.
    kurvilo::PressKey(state, CartesianKey::Right);
    kurvilo::PressKey(state, CartesianKey::Up);
    EXPECT_EQ(state.OffsetX, -75);
    EXPECT_EQ(state.OffsetY, 30);
    EXPECT_EQ(state.LastMouseX, 165);  // keys leave the pointer where it was
    // Plus halves Scale and Minus doubles it: 2.5, 1.25, 2.5, 5. These values are exact in binary,
    // so plain equality holds.
    kurvilo::PressKey(state, CartesianKey::Plus);
    EXPECT_EQ(state.Scale, 1.25L);
    kurvilo::PressKey(state, CartesianKey::Minus);
    kurvilo::PressKey(state, CartesianKey::Minus);
    EXPECT_EQ(state.Scale, 5.0L);
    kurvilo::PressKey(state, CartesianKey::Home);
    EXPECT_EQ(state.Scale, 2.5L);
    EXPECT_EQ(state.OffsetX, 0);
    EXPECT_EQ(state.OffsetY, 0);
    EXPECT_EQ(state.LastMouseY, 140);
}

// A failing step keeps what it changed before the failure.
TEST(CartesianCommands, FailuresLeaveTheStateAsFarAsItGot) {
    CartesianState state;
    state.OffsetY = INT32_MAX;
    state.LastMouseY = 0;
    // The x step succeeds with 0 - (-10) = 10, then INT32_MAX + 10 overflows in y. LastMouseX is
    // still 0, so the pointer position is recorded only after both offsets.
    EXPECT_EQ(kurvilo::ApplyPointer(state, -10, 10, true), "Integerüberlauf.");
    EXPECT_EQ(state.OffsetX, 10);
    EXPECT_EQ(state.LastMouseX, 0);
    state = CartesianState{};
    // Doubling gives 2E4932, beyond the largest extended value of about 1.19E4932.
    state.Scale = 1E4932L;
    EXPECT_EQ(kurvilo::ApplyCartesianKey(state, CartesianKey::Minus), "Gleitkommaüberlauf.");
    EXPECT_EQ(state.Scale, 1E4932L);
}

TEST(CartesianCommands, WholeWheelNotches) {
    // The rest carries over from row to row, so the order of the table matters. A notch is 120 and
    // the division truncates towards zero: 10 - 20 = -10 gives no notch, and -10 - 240 = -250
    // gives -2 with -10 left.
    int rest = 0;
    const struct {
        int delta;
        int notches;
        int rest;
    } turns[] = {{60, 0, 60}, {60, 1, 0}, {250, 2, 10}, {-20, 0, -10}, {-240, -2, -10}, {130, 1, 0}};
    for (const auto& turn : turns) {
        EXPECT_EQ(kurvilo::TakeWheelNotches(rest, turn.delta), turn.notches) << turn.delta;
        EXPECT_EQ(rest, turn.rest) << turn.delta;
    }
}

TEST(CartesianCommands, DefaultAxes) {
    const kurvilo::CartesianPicture picture = kurvilo::CartesianPictureOf(CartesianState{}, ',');
    ASSERT_TRUE(picture.Axes && picture.Axes->X && picture.Axes->Y);
    const kurvilo::CartesianAxis& x = *picture.Axes->X;
    EXPECT_EQ(x.From.X, 0);
    EXPECT_EQ(x.To.X, 650);
    EXPECT_EQ(x.Head[0].X, 635);
    EXPECT_EQ(x.Head[0].Y, 322);
    // The step is 2.5 / 5 = 0.5. The centre tick has no label of its own, as the origin's "0"
    // stands there.
    const char* labels[] = {"-2", "-1,5", "-1", "-0,5", "", "0,5", "1", "1,5", "2"};
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(x.Ticks[i][0].X, 65 + 65 * static_cast<int>(i));
        EXPECT_EQ(x.Labels[i] ? x.Labels[i]->Text : "", labels[i]) << i;
        // Rows grow downwards, so the y axis lists the same labels from the top, largest first.
        EXPECT_EQ(picture.Axes->Y->Labels[i] ? picture.Axes->Y->Labels[i]->Text : "", labels[8 - i]) << i;
    }
    EXPECT_EQ(picture.Axes->Origin.X, 326);
    EXPECT_EQ(picture.Description,
              "Koordinatensystem, sichtbar x von -2,5 bis 2,5, y von -2,5 bis 2,5. Kein Graph gezeichnet.");

    CartesianState far;
    // The axis column 325 - 40000 = -39675 would still fit 32 bits, yet the picture has to come
    // without axes and with the range error's text.
    far.OffsetX = 40000;
    const kurvilo::CartesianPicture failed = kurvilo::CartesianPictureOf(far, ',');
    EXPECT_FALSE(failed.Axes);
    EXPECT_EQ(failed.Error, "Fehler bei Bereichsprüfung.");
}

// A moved view: the tick label that would cover the origin's "0" is left
// out, every other label stays. The origin 5 pixels right of the centre
// puts the centre tick's "-0,0385" over it.
TEST(CartesianCommands, TickLabelsLeaveTheOriginsZeroFree) {
    CartesianState moved;
    moved.OffsetX = -5;
    const kurvilo::CartesianPicture picture = kurvilo::CartesianPictureOf(moved, ',');
    ASSERT_TRUE(picture.Axes && picture.Axes->X);
    const kurvilo::CartesianAxis& x = *picture.Axes->X;
    EXPECT_FALSE(x.Labels[4]);
    // The centre's value is -5 / 325 * 2.5 = -0.0385, which shifts each label: -2 becomes -2.0385,
    // shown to three significant digits as "-2,04".
    const char* kept[] = {"-2,04", "-1,54", "-1,04", "-0,538", "", "0,462", "0,962", "1,46", "1,96"};
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(x.Labels[i] ? x.Labels[i]->Text : "", kept[i]) << i;

    // Over a sweep of views, near the edges too: a label is left out
    // exactly where it would overlap the "0", measured as the face draws.
    const kurvilo::TextExtent face = kurvilo::WindowFaceExtent();
    // With zero text sizes nothing can overlap, so these axes serve as the reference that still
    // has the labels the real face drops.
    const kurvilo::TextExtent none{[](const std::string&) { return 0; }, 0};
    auto box = [&face](const kurvilo::PlotLabel& label) {
        const int width = face.Width(label.Text);
        // A label that would run past the right edge is moved to end 2 pixels before it: 30 wide
        // at 630, it starts at 618. The overlap has to be measured at that place.
        const int left = label.X + width > 650 ? 648 - width : label.X;
        return std::array<int, 4>{left, label.Y, left + width, label.Y + face.Height};
    };
    int dropped = 0;
    for (const std::int32_t offsetY : {0, 7, -300, 320})
        for (std::int32_t offsetX = -324; offsetX <= 324; ++offsetX) {
            const CartesianView view{2.5L, offsetX, offsetY, 650, 650};
            const kurvilo::CartesianAxes axes = kurvilo::CartesianAxesOf(view, ',', face);
            const kurvilo::CartesianAxes all = kurvilo::CartesianAxesOf(view, ',', none);
            const auto zero = box(axes.Origin);
            const std::pair<const std::optional<kurvilo::CartesianAxis>*,
                            const std::optional<kurvilo::CartesianAxis>*>
                pairs[] = {{&axes.X, &all.X}, {&axes.Y, &all.Y}};
            for (const auto& [axis, reference] : pairs) {
                ASSERT_EQ(axis->has_value(), reference->has_value());
                if (!*axis) continue;
                for (std::size_t i = 0; i < 9; ++i) {
                    const auto& label = (**reference).Labels[i];
                    if (!label) continue;
                    const auto b = box(*label);
                    // The comparisons are strict, so boxes that merely touch do not count as
                    // covering.
                    const bool covers = b[0] < zero[2] && zero[0] < b[2] && b[1] < zero[3] && zero[1] < b[3];
                    EXPECT_EQ((**axis).Labels[i].has_value(), !covers)
                        << offsetX << ", " << offsetY << ": " << i;
                    dropped += covers;
                }
            }
        }
    // Without a single covered label the sweep would never have tested the leaving out.
    EXPECT_GT(dropped, 0);
}

TEST(CartesianCommands, CurveSegmentsAndTheirVisibleParts) {
    // The curve spans the visible range from -2.5 to 2.5, not the interval [-1, 1]; "2" is its
    // number of segments.
    const kurvilo::CartesianPlotOutcome outcome =
        kurvilo::CartesianPlotCommand({"x^2", "-1", "1"}, "2", CartesianState{});
    ASSERT_TRUE(outcome.Curve);
    ASSERT_EQ(outcome.Curve->Segments.size(), 2u);
    // x^2 at -2,5, 0 and 2,5: rows 325 - 6,25 * 130.
    EXPECT_EQ(outcome.Curve->Segments[0], (Segment{0, 325 - 6.25L * 130, 325, 325}));
    // The first end lies at row -487.5, far above the picture, but it fits a 32-bit pixel and so
    // the segment stays uncut.
    EXPECT_EQ(outcome.Curve->Visible[0], outcome.Curve->Segments[0]);
    EXPECT_EQ(outcome.Curve->Description,
              "Koordinatensystem, sichtbar x von -2,5 bis 2,5, y von -2,5 bis 2,5. Graph von f(x)=x^2.");
    // Ends beyond 32-bit pixels are cut to the picture and its margin.
    const std::optional<Segment> cut = kurvilo::VisibleSegment({325, -1E12L, 325, 1E12L}, 650, 650);
    ASSERT_TRUE(cut);
    EXPECT_EQ(*cut, (Segment{325, -1, 325, 650}));
    // This segment crosses every row of the picture but stays far to its left, so nothing of it
    // remains.
    EXPECT_FALSE(kurvilo::VisibleSegment({-1E12L, -1E12L, -1E12L + 1, 1E12L}, 650, 650));
    // An interval whose start lies after its end yields one message.
    EXPECT_EQ(kurvilo::CartesianPlotCommand({"x", "2", "1"}, "2", CartesianState{}).Messages.size(), 1u);
}

}  // namespace
