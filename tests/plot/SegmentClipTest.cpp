// SPDX-License-Identifier: GPL-3.0-or-later
// Segments far outside the picture, cut to the part that can be seen.

#include <gtest/gtest.h>
#include <optional>

#include "SegmentClip.h"

namespace {

using kurvilo::Real;

TEST(SegmentClip, FitsPixelsAtTheEndsOfThe32BitRange) {
    EXPECT_TRUE(FitsPixels({0, 0, 650, 650}));
    // The lower end is exactly -2^31; 2147483647.4 still rounds down to 2^31 - 1, the largest
    // 32-bit value.
    EXPECT_TRUE(FitsPixels({-2147483648.0L, 2147483647.4L, 0, 0}));
    EXPECT_FALSE(FitsPixels({0, 2147483647.5L, 0, 0}));  // rounds to 2^31
    EXPECT_FALSE(FitsPixels({0, 0, -2147483649.0L, 0}));
    // Far above the largest double, so this end stays finite only where long double has a wider
    // exponent range.
    EXPECT_FALSE(FitsPixels({0, 0, 0, 1e4000L}));
}

TEST(SegmentClip, KeepsThePartInsideTheRectangle) {
    struct Case {
        const char* name;
        Segment segment;
        std::optional<Segment> clipped;
    };
    // Expected ends follow from the share of the height that is kept: "steep downward" covers 651
    // - 300 = 351 of its 1e12 - 300 rows, and x advances by that share of 100. In the last case
    // the height, 2.2e4932, overflows even an 80-bit long double, yet the middle must come out as
    // x = 325.
    const Case cases[] = {
        {"inside", {10, 20, 30, 40}, Segment{10, 20, 30, 40}},
        {"steep downward",
         {100, 300, 200, 1e12L},
         Segment{100, 300, 100 + 100 * (351.0L / (1e12L - 300)), 651}},
        {"upward out of the top", {0, 100, 10, -1e10L}, Segment{0, 100, 10 * (101.0L / (1e10L + 100)), -1}},
        {"in from the left", {-1e15L, 0, 10, 0}, Segment{-1, 0, 10, 0}},
        {"through", {-1e15L, 325, 1e15L, 325}, Segment{-1, 325, 651, 325}},
        {"beside", {-1e15L, -5, 1e15L, -5}, std::nullopt},
        {"below", {10, 1e12L, 20, 2e12L}, std::nullopt},
        {"across the whole range", {0, -1.1e4932L, 650, 1.1e4932L}, Segment{325, -1, 325, 651}},
    };
    for (const Case& c : cases) {
        const auto got = ClipSegment(c.segment, -1, -1, 651, 651);
        // Must stop the test on a mismatch, because the loop below dereferences both optionals.
        ASSERT_EQ(got.has_value(), c.clipped.has_value()) << c.name;
        if (!got) continue;
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(static_cast<double>((*got)[k]), static_cast<double>((*c.clipped)[k]), 1e-6)
                << c.name << " " << k;
    }
}

}  // namespace
