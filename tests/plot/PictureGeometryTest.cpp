// SPDX-License-Identifier: GPL-3.0-or-later
// The main plot's axes as drawing operations: where the desktop's canvas
// draws them, for the default interval, a tie at .5, one-sided intervals.

#include <gtest/gtest.h>

#include <vector>

#include "PictureGeometry.h"

namespace {

using Points = std::vector<std::array<int, 2>>;

TEST(PictureGeometry, MainAxesStandWhereTheWindowDrawsThem) {
    struct Case {
        const char* name;
        kurvilo::Real a, b;
        bool verticalAxis;
        // Each line is X1, Y1, X2, Y2. Without a vertical axis just the x axis, its arrowhead and
        // its label are expected.
        std::vector<std::array<int, 4>> lines;
        Points up;  // empty: no upper arrowhead
        std::vector<std::array<int, 2>> texts;
    };
    const Case cases[] = {
        // W r = 304.5 rounds to 304, the head's left corner to 302.
        {"defaults",
         -2,
         2,
         true,
         {{0, 284, 609, 284}, {304, 569, 304, 0}},
         {{302, 15}, {307, 15}, {304, 0}},
         {{599, 264}, {314, 1}}},
        {"a = 0",
         0,
         3,
         true,
         {{0, 284, 609, 284}, {0, 569, 0, 0}},
         {{-3, 15}, {3, 15}, {0, 0}},
         {{599, 264}, {10, 1}}},
        {"0 outside [a, b]", 1, 3, false, {{0, 284, 609, 284}}, {}, {{599, 264}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For a = 0 the axis falls on column 0, so the left corner of its arrowhead is expected at
        // -3, outside the picture and not cut off.
        const MainPlotView view{609, 569, MainPlotView::AxisFractionOf(c.a, c.b), 0, c.verticalAxis};
        PictureGeometry picture;
        AddMainAxes(picture, view);
        EXPECT_EQ(picture.Width, 609);
        EXPECT_EQ(picture.Height, 569);
        // The size checks are ASSERTs because the loops below index both lists; a mismatch must
        // end the test before an element past the end is read.
        ASSERT_EQ(picture.Lines.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const PictureLine& l = picture.Lines[i];
            EXPECT_EQ((std::array<int, 4>{l.X1, l.Y1, l.X2, l.Y2}), c.lines[i]);
        }
        ASSERT_EQ(picture.Polygons.size(), c.up.empty() ? 1u : 2u);
        // The head of the x axis is the first polygon and is the same in each case, with its tip
        // on the line's end at (609, 284).
        EXPECT_EQ(picture.Polygons[0].Points, (Points{{594, 281}, {594, 287}, {609, 284}}));
        if (!c.up.empty()) {
            EXPECT_EQ(picture.Polygons[1].Points, c.up);
        }
        ASSERT_EQ(picture.Texts.size(), c.texts.size());
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ((std::array<int, 2>{picture.Texts[i].X, picture.Texts[i].Y}), c.texts[i]);
            EXPECT_FALSE(picture.Texts[i].Opaque);
        }
        EXPECT_EQ(picture.Texts[0].Text, "x");
    }
}

TEST(PictureGeometry, ALineBeyond32BitsRaisesTheRangeError) {
    PictureGeometry picture;
    // Both ties go to the even neighbour: 0.5 to 0 and 1.5 to 2. Rounding half up would give 1 for
    // the first, and truncation would give 1 for the second.
    picture.AddLine(0.5L, 1.5L, 2.5L, 3.5L);
    EXPECT_EQ(picture.Lines.back().X1, 0);
    EXPECT_EQ(picture.Lines.back().Y1, 2);
    // 1E10 exceeds the largest 32-bit integer, 2147483647, so the coordinate must raise an error
    // and not wrap.
    EXPECT_THROW(picture.AddLine(0, 0, 1e10L, 0), kurvilo::RuntimeError);
}

}  // namespace
