// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberText.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <utility>

namespace kurvilo {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// strtold follows the process locale; the normalised copy always uses '.'.
locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// A positive value as 0.d1d2...dk * 10^Exponent, d1 != 0.
struct Decimal {
    std::string Digits;
    int Exponent = 0;
};

// The first `count` significant digits of a positive finite value, as
// printf rounds them in `roundingMode`: FE_TOWARDZERO gives exactly the
// truncated digits, FE_TONEAREST the nearest (ties to even).
Decimal FormattedDigits(Real magnitude, int count, int roundingMode) {
    char buffer[64];
    const int savedMode = std::fegetround();
    std::fesetround(roundingMode);
    std::snprintf(buffer, sizeof buffer, "%.*Le", count - 1, static_cast<long double>(magnitude));
    std::fesetround(savedMode);

    // buffer is "d.ddd...e[+-]xx" with `count` digits.
    Decimal decimal;
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (IsDigit(*p)) decimal.Digits.push_back(*p);
    decimal.Exponent = std::atoi(p + 1) + 1;
    return decimal;
}

Decimal TruncatedDigits(Real magnitude, int count) {
    return FormattedDigits(magnitude, count, FE_TOWARDZERO);
}

Decimal NearestDigits(Real magnitude, int count) { return FormattedDigits(magnitude, count, FE_TONEAREST); }

// Keeps `precision` digits, rounded half up on the digit after them (the
// value's exact binary digits, not a decimal literal's), then drops trailing
// zeros. A carry out of the first digit moves the exponent.
void RoundHalfUp(Decimal& decimal, int precision) {
    std::string& digits = decimal.Digits;
    const bool roundUp = digits[precision] >= '5';
    digits.resize(precision);
    if (roundUp) {
        int k = precision - 1;
        while (k >= 0 && digits[k] == '9') digits[k--] = '0';
        if (k >= 0) {
            ++digits[k];
        } else {
            // 0.99..9 rounded up to 1.0: one more integer digit.
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++decimal.Exponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// Fixed when -3 <= e <= precision (0.0001 <= |v| < 10^precision), else
// scientific with d1, the other digits after the separator, "E" and e - 1.
std::string Layout(const Decimal& decimal, bool negative, int precision, char decimalSeparator) {
    const std::string& digits = decimal.Digits;
    const int e = decimal.Exponent;
    const int k = static_cast<int>(digits.size());

    std::string text;
    if (negative) text.push_back('-');
    if (e >= -3 && e <= precision) {
        if (e > 0) {
            for (int j = 0; j < e; ++j) text.push_back(j < k ? digits[j] : '0');
            if (k > e) {
                text.push_back(decimalSeparator);
                text.append(digits, e, std::string::npos);
            }
        } else {
            text.push_back('0');
            text.push_back(decimalSeparator);
            text.append(-e, '0');
            text += digits;
        }
    } else {
        text.push_back(digits[0]);
        if (k > 1) {
            text.push_back(decimalSeparator);
            text.append(digits, 1, std::string::npos);
        }
        text.push_back('E');
        text += std::to_string(e - 1);
    }
    return text;
}

// The nearest `count` digits, taken from the nearest longer ones without
// formatting again: rounding twice differs from rounding once only where
// the longer digits end in a tie ("5" and zeros), which is formatted anew.
// Trailing zeros dropped.
Decimal Shortened(const Decimal& nearest, Real magnitude, int count) {
    Decimal shorter = nearest;
    const std::string& digits = nearest.Digits;
    if (static_cast<int>(digits.size()) > count) {
        if (digits[count] == '5' && digits.find_first_not_of('0', count + 1) == std::string::npos)
            shorter = NearestDigits(magnitude, count);
        else
            RoundHalfUp(shorter, count);
    }
    while (shorter.Digits.size() > 1 && shorter.Digits.back() == '0') shorter.Digits.pop_back();
    return shorter;
}

}  // namespace

Real TextToReal(std::string_view latin1Text, char decimalSeparator) {
    const std::string_view text = latin1Text;
    const auto fail = [&] { RaiseInvalidFloatText(std::string(text)); };
    const std::size_t n = text.size();
    std::size_t i = 0;

    // strtold alone would take tabs, "inf", "nan" and hexadecimal forms, so
    // the syntax is checked here and only a plain decimal copy is converted.
    std::string normalised;
    while (i < n && text[i] == ' ') ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) normalised.push_back(text[i++]);

    std::string mantissa;
    bool hasDigit = false;
    while (i < n && IsDigit(text[i])) {
        mantissa.push_back(text[i++]);
        hasDigit = true;
    }
    bool hasSeparator = false;
    if (i < n && text[i] == decimalSeparator) {
        hasSeparator = true;
        mantissa.push_back('.');
        ++i;
        while (i < n && IsDigit(text[i])) {
            mantissa.push_back(text[i++]);
            hasDigit = true;
        }
    }
    if (!hasDigit && !hasSeparator) fail();
    // A lone separator is a valid zero, which strtold would not read.
    normalised += hasDigit ? mantissa : std::string("0");

    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        std::string exponent = "e";
        if (i < n && (text[i] == '+' || text[i] == '-')) exponent.push_back(text[i++]);
        bool hasExponentDigit = false;
        while (i < n && IsDigit(text[i])) {
            exponent.push_back(text[i++]);
            hasExponentDigit = true;
        }
        // An exponent without digits counts as none.
        if (hasExponentDigit) normalised += exponent;
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) fail();

    char* end = nullptr;
    const Real value = strtold_l(normalised.c_str(), &end, CLocale());
    if (end != normalised.c_str() + normalised.size()) fail();
    // ERANGE also flags underflow, which is accepted: only an infinite
    // result lies beyond the range.
    if (!IsFinite(value)) fail();
    return value;
}

std::int32_t TextToInt(std::string_view latin1Text) {
    const std::string_view text = latin1Text;
    const auto fail = [&] { RaiseInvalidIntegerText(std::string(text)); };
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ') ++i;
    if (i == n) fail();

    bool hex = false;
    if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') {
        hex = true;
        ++i;
    } else if (text[i] == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }

    if (hex) {
        if (i == n) fail();
        std::uint64_t value = 0;
        for (; i < n; ++i) {
            const int digit = HexDigitValue(text[i]);
            if (digit < 0) fail();
            value = value * 16 + static_cast<std::uint64_t>(digit);
            if (value > 0xFFFFFFFFu) fail();
        }
        // Up to FFFFFFFF the bits are taken as two's complement.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }

    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    if (i == n) fail();
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        if (!IsDigit(text[i])) fail();
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > 2147483648LL) fail();
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > 2147483647LL) fail();
    return static_cast<std::int32_t>(value);
}

std::string FormatGeneral(Real value, int precision, char decimalSeparator) {
    if (IsNan(value)) return "NAN";
    if (IsInf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0.0L) return "0";
    if (precision < 1) precision = 1;
    if (precision > 18) precision = 18;

    Decimal decimal = TruncatedDigits(Abs(value), precision + 1);
    RoundHalfUp(decimal, precision);
    return Layout(decimal, value < 0, precision, decimalSeparator);
}

namespace {

// Near the ends of the range a short text can round beyond them, which the
// conversion refuses.
bool ReadsBackAs(const std::string& text, char decimalSeparator, Real value) {
    try {
        return TextToReal(text, decimalSeparator) == value;
    } catch (const RuntimeError&) {
        return false;
    }
}

}  // namespace

std::string ShortestText(Real value, char decimalSeparator) {
    if (value == 0.0L) return SignBit(value) ? "-0" : "0";
    // 21 correctly rounded digits always read back (64-bit significand).
    // The nearest p + 1 digits lie no farther off than the nearest p, so
    // once p digits read back, more do too, and p is found by bisection.
    constexpr int MaxDigits = 21;
    constexpr int LayoutPrecision = 18;
    const bool negative = value < 0;
    const Real magnitude = Abs(value);
    const Decimal nearest = NearestDigits(magnitude, MaxDigits);
    std::string best =
        Layout(Shortened(nearest, magnitude, MaxDigits), negative, LayoutPrecision, decimalSeparator);
    int low = 1;
    int high = MaxDigits;
    while (low < high) {
        const int p = (low + high) / 2;
        std::string text =
            Layout(Shortened(nearest, magnitude, p), negative, LayoutPrecision, decimalSeparator);
        if (ReadsBackAs(text, decimalSeparator, value)) {
            best = std::move(text);
            high = p;
        } else {
            low = p + 1;
        }
    }
    return best;
}

}  // namespace kurvilo
