// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The written form of a function that the term scanner reads as it looks:
// terms joined by one sign each, powers descending and each at most once,
// x^2 .. x^5 with a single digit, the constant last and whole, one letter
// other than a (the lower-case x when no power of 2 or more appears).
// Blanks are allowed at the start and around the joining signs.

#include <string_view>

namespace kurvilo {

// Raises InvalidFunctionText naming the first rule the text breaks, read
// from the left. `letter` is the scanner's variable letter. The empty
// text passes (the zero function).
void CheckAcceptedForm(std::string_view latin1Text, char letter, char decimalSeparator);

}  // namespace kurvilo
