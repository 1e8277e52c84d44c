// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversions between text and numbers. Texts are Latin-1 bytes; the
// decimal separator is the caller's (the model never reads a locale).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Extended.h"

namespace kurvilo {

// Blanks around the number, optional sign, digits with an optional
// separator and fraction (at least one digit or the separator), optional
// exponent "E"/"e" with optional sign and any number of digits.
// Correctly rounded to extended precision. Raises InvalidFloatText.
Real TextToReal(std::string_view latin1Text, char decimalSeparator);

// Blanks before the number; "+"/"-" and decimal digits, or decimal digits,
// or unsigned hexadecimal after "$", "x", "X", "0x", "0X" (up to FFFFFFFF,
// taken as two's complement). Nothing may follow. Raises InvalidIntegerText.
std::int32_t TextToInt(std::string_view latin1Text);

// The general number format with `precision` significant digits (1..18):
// rounded half up on the exact binary value, trailing zeros dropped, fixed
// when 0.0001 <= |v| < 10^precision after rounding, else scientific
// ("3,253E-19"). Zero and negative zero give "0". Result in Latin-1.
std::string FormatGeneral(Real value, int precision, char decimalSeparator);

// The text with the fewest significant digits (at most 21) that TextToReal
// reads back to exactly this finite value, laid out as the general format
// with 18 digits lays it out; negative zero keeps its sign ("-0"), so a
// table written with it reads back bit for bit.
std::string ShortestText(Real value, char decimalSeparator);

// The characters [From, To) of a text.
struct TextSpan {
    std::size_t From = 0;
    std::size_t To = 0;
};

// Which digits of a number shown in the general format are not those of
// the exact value in the same format: from the first difference to the end
// of the mantissa (to the end of the text when the exponents differ);
// nothing when the texts agree.
std::optional<TextSpan> DifferingDigits(std::string_view shown, std::string_view exact);

// How many leading characters of `text` agree, place by place, with
// `target` (both in the general format), ending on a digit: none unless
// the sign, the number of integer digits and the exponent agree; the whole
// text when the two are equal.
std::size_t AgreeingLeadingDigits(std::string_view text, std::string_view target);

}  // namespace kurvilo
