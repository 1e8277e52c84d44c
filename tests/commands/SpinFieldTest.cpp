// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpinField.h"

#include <gtest/gtest.h>

namespace {

using kurvilo::SpinLimits;

// Checks the text rules of a number field with steps. Reading accepts integers outside the limits;
// the limits, both inclusive, take effect when the value is stepped or the field loses focus. The
// filter for typed characters is a separate check that knows no limits.
constexpr SpinLimits Samples{1, 609};

TEST(SpinField, ReadAsTyped) {
    EXPECT_EQ(*kurvilo::ReadSpin("610").Value, 610);
    EXPECT_EQ(*kurvilo::ReadSpin("-5").Value, -5);
    // A leading $ marks a hexadecimal number, so $10 is 16.
    EXPECT_EQ(*kurvilo::ReadSpin("$10").Value, 16);
    EXPECT_EQ(*kurvilo::ReadSpin("5000000000").Error, "'5000000000' ist kein gültiger Integerwert.");
    EXPECT_EQ(*kurvilo::ReadSpin("").Error, "'' ist kein gültiger Integerwert.");
    EXPECT_EQ(*kurvilo::ReadSpin("1,5").Error, "'1,5' ist kein gültiger Integerwert.");
}

TEST(SpinField, StepsWithinTheLimits) {
    // The step is added first and the sum then held to the limits: 700 gives 609 both ways. Text
    // that does not convert counts as the lower limit, so "abc" steps up to 2.
    const struct {
        const char* text;
        const char* up;
        const char* down;
    } cases[] = {{"50", "51", "49"}, {"609", "609", "608"}, {"1", "2", "1"},          {"700", "609", "609"},
                 {"-3", "1", "1"},   {"abc", "2", "1"},     {"5000000000", "2", "1"}, {"", "2", "1"}};
    for (const auto& c : cases) {
        EXPECT_EQ(kurvilo::SpinStep(c.text, Samples, 1), c.up) << c.text;
        EXPECT_EQ(kurvilo::SpinStep(c.text, Samples, -1), c.down) << c.text;
    }
    // At the largest 32-bit value a step up must stay there and not overflow.
    EXPECT_EQ(kurvilo::SpinStep("2147483647", {2, 2147483647}, 1), "2147483647");
}

TEST(SpinField, HeldToTheLimitsOnFocusLossOnlyWhereItConverts) {
    EXPECT_EQ(kurvilo::SpinTextOnFocusLoss("700", Samples), "609");
    EXPECT_EQ(kurvilo::SpinTextOnFocusLoss("0", Samples), "1");
    EXPECT_EQ(kurvilo::SpinTextOnFocusLoss("50", Samples), std::nullopt);
    // The value 50 is within the limits, so the text stays as typed, leading zero included.
    EXPECT_EQ(kurvilo::SpinTextOnFocusLoss("050", Samples), std::nullopt);
    EXPECT_EQ(kurvilo::SpinTextOnFocusLoss("5000000000", Samples), std::nullopt);
    EXPECT_EQ(kurvilo::SpinTextOnFocusLoss("-", Samples), std::nullopt);
}

TEST(SpinField, TypedCharacters) {
    // Characters are checked one by one, not the form of the number, so this text passes.
    EXPECT_TRUE(kurvilo::SpinAccepts("-12,5+", ','));
    EXPECT_TRUE(kurvilo::SpinAccepts("", ','));
    EXPECT_FALSE(kurvilo::SpinAccepts("12.5", ','));
    EXPECT_TRUE(kurvilo::SpinAccepts("12.5", '.'));
    EXPECT_FALSE(kurvilo::SpinAccepts("1e5", ','));
    EXPECT_FALSE(kurvilo::SpinAccepts("$10", ','));
}

}  // namespace
