// SPDX-License-Identifier: GPL-3.0-or-later
// The Cartesian window's view: its mapping of values to pixels and the
// labels of its ticks for a scale and offsets.

#include <cstdint>
#include <limits>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "CartesianView.h"
#include "NumberText.h"

namespace {

// The label texts of ticks -5..5; empty where the value is exactly 0.
std::vector<std::string> Labels(const CartesianView& view, bool xAxis) {
    std::vector<std::string> texts;
    // Tick -5 is the left end of the x axis but the top of the y axis, so the y texts run from
    // positive to negative.
    for (int i = -5; i <= 5; ++i) {
        const kurvilo::Real v = xAxis ? view.XTickValue(i) : view.YTickValue(i);
        // Three significant digits are kept, so with Scale 1024 tick 4 is 819.2 and reads "819",
        // while tick 5 needs an exponent and reads "1,02E3".
        texts.push_back(v == 0 ? std::string() : kurvilo::FormatGeneral(v, 3, ','));
    }
    return texts;
}

// The words of `labels`, "_" read as an empty one.
std::vector<std::string> Expected(const char* labels) {
    std::istringstream words(labels);
    std::vector<std::string> list;
    // Reading by >> splits at white space and can't yield an empty word, so "_" holds the place of
    // the missing label and the list keeps its 11 entries.
    for (std::string word; words >> word;) list.push_back(word == "_" ? std::string() : word);
    return list;
}

// The view is given as Scale, x offset, y offset, width and height; offsets and sizes are in
// pixels.
struct ViewCase {
    const char* name;
    CartesianView view;
    const char* xLabels;  // ticks -5..5, "_" for none
    const char* yLabels;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ViewCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class CartesianLabels : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CartesianLabels, FollowScaleAndOffsets) {
    const ViewCase& c = GetParam();
    EXPECT_EQ(Labels(c.view, true), Expected(c.xLabels));
    EXPECT_EQ(Labels(c.view, false), Expected(c.yLabels));
}

// With 650 pixels one tick is 65 pixels. In DragRight the x offset of -65 therefore moves the
// labels by one tick, or 0.5: they run from -3 to 2 and the gap for 0 stands at tick 1. The names
// must be unique and free of spaces, as they become part of the test names.
INSTANTIATE_TEST_SUITE_P(Views, CartesianLabels,
                         ::testing::Values(ViewCase{"Default",
                                                    {2.5L, 0, 0, 650, 650},
                                                    "-2,5 -2 -1,5 -1 -0,5 _ 0,5 1 1,5 2 2,5",
                                                    "2,5 2 1,5 1 0,5 _ -0,5 -1 -1,5 -2 -2,5"},
                                           ViewCase{"WheelDown",
                                                    {1.25L, 0, 0, 650, 650},
                                                    "-1,25 -1 -0,75 -0,5 -0,25 _ 0,25 0,5 0,75 1 1,25",
                                                    "1,25 1 0,75 0,5 0,25 _ -0,25 -0,5 -0,75 -1 -1,25"},
                                           ViewCase{"WheelUp",
                                                    {5.0L, 0, 0, 650, 650},
                                                    "-5 -4 -3 -2 -1 _ 1 2 3 4 5",
                                                    "5 4 3 2 1 _ -1 -2 -3 -4 -5"},
                                           ViewCase{"DragRight",
                                                    {2.5L, -65, 0, 650, 650},
                                                    "-3 -2,5 -2 -1,5 -1 -0,5 _ 0,5 1 1,5 2",
                                                    "2,5 2 1,5 1 0,5 _ -0,5 -1 -1,5 -2 -2,5"},
                                           ViewCase{"Large",
                                                    {1024.0L, 0, 0, 650, 650},
                                                    "-1,02E3 -819 -614 -410 -205 _ 205 410 614 819 1,02E3",
                                                    "1,02E3 819 614 410 205 _ -205 -410 -614 -819 -1,02E3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CartesianViewMapping, ValuesToPixels) {
    const CartesianView view{2.5L, 0, 0, 650, 650};
    EXPECT_EQ(view.XMin(), -2.5L);
    EXPECT_EQ(view.XMax(), 2.5L);
    EXPECT_EQ(view.Row(0), 325.0L);
    EXPECT_EQ(view.Row(2.5L), 0.0L);
    // Step 34 of 50 across 650 pixels: 34 * 13 = 442.
    EXPECT_EQ(view.Column(34, 50), 442.0L);
    // Half the width over Scale gives 325 / 1.25 = 260 pixels per unit. The x offset is subtracted
    // and the y offset added, so the axes cross at column 325 + 65 = 390 and row 325 + 40 = 365,
    // and XMin is -390 / 260 = -1.5.
    const CartesianView moved{1.25L, -65, 40, 650, 650};
    EXPECT_EQ(moved.AxisColumn(), 390);
    EXPECT_EQ(moved.AxisRow(), 365);
    EXPECT_EQ(moved.XMin(), -1.5L);
    EXPECT_EQ(moved.Row(1), 365.0L - 260);

    // Tick i stands where its label's value is: i/5 of Scale is i cx/5 pixels.
    for (int i = -CartesianView::TickCount; i <= CartesianView::TickCount; ++i) {
        EXPECT_EQ(CartesianView::TickOffset(i, 325), 65 * i);
        EXPECT_NEAR(static_cast<double>(view.Row(view.YTickValue(i))),
                    325.0 + CartesianView::TickOffset(i, 325), 1e-12)
            << i;
    }

    // The axis line must lie strictly inside the picture.
    const struct {
        // An offset of 324 puts the x axis at row 649, the last one inside, and 325 puts it at
        // 650. On the other side -324 gives row 1 and -325 gives row 0, which already counts as
        // outside.
        std::int32_t offset;
        bool visible;
    } edges[] = {{0, true}, {324, true}, {325, false}, {-324, true}, {-325, false}, {100000, false}};
    for (const auto& e : edges) {
        // The parentheses around the braced view are needed: the preprocessor would otherwise
        // split the macro's arguments at the commas inside the braces.
        EXPECT_EQ((CartesianView{2.5L, 0, e.offset, 650, 650}.XAxisVisible()), e.visible) << e.offset;
        EXPECT_EQ((CartesianView{2.5L, e.offset, 0, 650, 650}.YAxisVisible()), e.visible) << e.offset;
    }
}

// The drawings' map raises no error where Row does, holds what lies far
// out or is no number at +-Far, and lands within a hair of Row.
TEST(CartesianViewMapping, PixelMapIsUncheckedAndBounded) {
    using kurvilo::Real;
    const Real Far = CartesianView::PixelMap::Far;
    const CartesianView view{2.5L, -65, 40, 650, 650};
    const CartesianView::PixelMap map = view.Pixels();
    EXPECT_EQ(map.AxisRow(), 365.0L);
    EXPECT_EQ(map.Column(view.XMin()), 0.0L);
    EXPECT_EQ(map.Column(0), 390.0L);
    // At 130 pixels per unit, -2.5 lands on row 365 + 325 = 690, below the picture's 650 rows: the
    // map doesn't cut at the picture's edge.
    for (const Real y : {-2.5L, -1.0L, 0.0L, 0.3L, 1.7L})
        EXPECT_NEAR(static_cast<double>(map.Row(y)), static_cast<double>(view.Row(y)), 1e-12)
            << static_cast<double>(y);

    // Rows grow downwards, so a huge positive value goes to Far as a column but to -Far as a row.
    // A NaN has no sign to follow and ends at +Far in both.
    const struct {
        Real value;
        Real column;
        Real row;
    } far[] = {
        {1e4000L, Far, -Far},
        {-1e4000L, -Far, Far},
        {std::numeric_limits<Real>::infinity(), Far, -Far},
        {std::numeric_limits<Real>::quiet_NaN(), Far, Far},
    };
    for (const auto& c : far) {
        EXPECT_EQ(map.Column(c.value), c.column) << static_cast<double>(c.value);
        EXPECT_EQ(map.Row(c.value), c.row) << static_cast<double>(c.value);
    }
    // The value still fits an 80-bit extended number, whose range ends near 1.19E4932, but 130
    // times it doesn't: Row raises the error where the map answers -Far.
    EXPECT_THROW(view.Row(1e4931L), kurvilo::RuntimeError);
    EXPECT_EQ(map.Row(1e4931L), -Far);
}

}  // namespace
