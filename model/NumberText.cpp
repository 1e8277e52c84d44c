// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberText.h"

#include "detail/ExactNumberText.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <boost/multiprecision/cpp_int.hpp>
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

using Integer = boost::multiprecision::cpp_int;

Integer PowerOf10(int n) { return boost::multiprecision::pow(Integer(10), static_cast<unsigned>(n)); }

// A positive value as 0.d1d2...dk * 10^Exponent, d1 != 0.
struct Decimal {
    std::string Digits;
    int Exponent = 0;
};

// A positive finite value exactly: Numerator / Denominator, one of them a
// power of two.
struct Fraction {
    Integer Numerator;
    Integer Denominator;
    int BitLength;  // of the value's integer part: 2^(BitLength-1) <= v < 2^BitLength
};

Fraction ExactFraction(Real magnitude) {
    // value = significand 2^(e - ScaleOffset), subnormals at e = 1.
    const SoftExtended v(magnitude);
    const std::uint64_t significand = v.Significand();
    const int exponent = std::max(v.SignExponent() & 0x7FFF, 1) - SoftExtended::ScaleOffset;
    Fraction f{Integer(significand), Integer(1), 0};
    if (exponent >= 0)
        f.Numerator <<= exponent;
    else
        f.Denominator <<= -exponent;
    f.BitLength = static_cast<int>(64 - std::countl_zero(significand)) + exponent;
    return f;
}

// The first `count` significant digits of a positive fraction, truncated
// or rounded to nearest with ties to even, computed exactly.
Decimal Digits(const Fraction& f, int count, bool nearest) {
    // 10^(E-1) <= v < 10^E: an estimate from the binary exponent (log10 2 <
    // 0.30103), corrected below.
    const long long b = f.BitLength - 1;
    int e = static_cast<int>((b * 30103 - (b < 0 ? 99999 : 0)) / 100000) + 1;
    const Integer low = PowerOf10(count - 1);
    const Integer high = low * 10;
    for (;;) {
        // q = floor(v 10^(count - E)), r the remainder over `divisor`.
        const int shift = count - e;
        Integer numerator = f.Numerator;
        Integer divisor = f.Denominator;
        if (shift >= 0)
            numerator *= PowerOf10(shift);
        else
            divisor *= PowerOf10(-shift);
        Integer q, r;
        boost::multiprecision::divide_qr(numerator, divisor, q, r);
        if (q >= high) {
            ++e;
            continue;
        }
        if (q < low) {
            --e;
            continue;
        }
        if (nearest) {
            const Integer twice = r * 2;
            if (twice > divisor || (twice == divisor && (q & 1) != 0)) ++q;
            if (q == high) {
                q = low;
                ++e;
            }
        }
        return Decimal{q.str(), e};
    }
}

Decimal Digits(Real magnitude, int count, bool nearest) {
    return Digits(ExactFraction(magnitude), count, nearest);
}

Decimal TruncatedDigits(Real magnitude, int count) { return Digits(magnitude, count, false); }

Decimal NearestDigits(Real magnitude, int count) { return Digits(magnitude, count, true); }

// digits 10^exponent, correctly rounded; nothing when it lies beyond the
// range. The digits are decimal, without leading zeros, not all zero.
std::optional<Real> DecimalToReal(bool negative, const std::string& digits, long long exponent) {
    const long long magnitude = static_cast<long long>(digits.size()) + exponent;  // v < 10^magnitude
    // The largest value is below 1.19 10^4932; half the smallest subnormal
    // is above 1.8 10^-4951.
    if (magnitude > 4933) return std::nullopt;
    if (magnitude < -4952) return Real(SoftExtended::FromBits(SoftExtended::SignOf(negative), 0));
    Integer numerator(digits);
    Integer denominator(1);
    if (exponent >= 0)
        numerator *= PowerOf10(static_cast<int>(exponent));
    else
        denominator = PowerOf10(static_cast<int>(-exponent));
    // q = floor(v 2^s) with 65 or 66 bits, the rest as a sticky bit.
    const long long bits = static_cast<long long>(msb(numerator)) - static_cast<long long>(msb(denominator));
    const long long s = 65 - bits;
    if (s >= 0)
        numerator <<= static_cast<unsigned>(s);
    else
        denominator <<= static_cast<unsigned>(-s);
    Integer q, r;
    boost::multiprecision::divide_qr(numerator, denominator, q, r);
    const int extraBits = static_cast<int>(msb(q)) - 63;  // 1 or 2
    const auto significand = static_cast<std::uint64_t>(q >> extraBits);
    const auto below = static_cast<std::uint64_t>(q & ((1u << extraBits) - 1));
    const std::uint64_t extra = (below << (64 - extraBits)) | (r != 0 ? 1 : 0);
    // v = q 2^-s = significand 2^(extraBits - s).
    const long long e = extraBits - s + SoftExtended::ScaleOffset;
    if (e >= SoftExtended::MaxExponent) return std::nullopt;
    const SoftExtended v =
        SoftExtended::Round(negative, static_cast<int>(std::max(e, -200LL)), significand, extra);
    if (v.IsInf()) return std::nullopt;
    return static_cast<Real>(v);
}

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

    // Blanks, sign, digits with at most one separator, an exponent; the
    // value is digits 10^exponent, converted exactly.
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    std::string digits;
    long long exponent = 0;
    bool hasDigit = false;
    while (i < n && IsDigit(text[i])) {
        digits.push_back(text[i++]);
        hasDigit = true;
    }
    bool hasSeparator = false;
    if (i < n && text[i] == decimalSeparator) {
        hasSeparator = true;
        ++i;
        while (i < n && IsDigit(text[i])) {
            digits.push_back(text[i++]);
            --exponent;
            hasDigit = true;
        }
    }
    // A lone separator is a valid zero.
    if (!hasDigit && !hasSeparator) fail();

    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        // An exponent without digits counts as none; a huge one only needs
        // to stay huge.
        long long written = 0;
        while (i < n && IsDigit(text[i])) written = std::min(written * 10 + (text[i++] - '0'), 1000000000LL);
        exponent += negativeExponent ? -written : written;
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) fail();

    // Leading and trailing zeros carry no value.
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return Real(SoftExtended::FromBits(SoftExtended::SignOf(negative), 0));
    const std::size_t last = digits.find_last_not_of('0');
    exponent += static_cast<long long>(digits.size() - 1 - last);
    const std::optional<Real> value =
        DecimalToReal(negative, digits.substr(first, last + 1 - first), exponent);
    if (!value) fail();
    return *value;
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

std::string FormatGeneralExact(const boost::multiprecision::cpp_int& numerator,
                               const boost::multiprecision::cpp_int& denominator, int precision,
                               char decimalSeparator) {
    if (numerator == 0) return "0";
    precision = std::clamp(precision, 1, 18);
    const bool negative = (numerator < 0) != (denominator < 0);
    Fraction f{abs(numerator), abs(denominator), 0};
    // Only an estimate: Digits corrects the exponent.
    f.BitLength = static_cast<int>(msb(f.Numerator)) - static_cast<int>(msb(f.Denominator)) + 1;
    Decimal decimal = Digits(f, precision + 1, false);
    RoundHalfUp(decimal, precision);
    return Layout(decimal, negative, precision, decimalSeparator);
}

namespace {

// Where the exponent of a general-format text starts (its length when fixed).
std::size_t ExponentStart(std::string_view text) {
    const std::size_t e = text.find('E');
    return e == std::string_view::npos ? text.size() : e;
}

}  // namespace

std::optional<TextSpan> DifferingDigits(std::string_view shown, std::string_view exact) {
    if (shown == exact) return std::nullopt;
    std::size_t first = 0;
    while (first < shown.size() && first < exact.size() && shown[first] == exact[first]) ++first;
    const std::size_t mantissaEnd = ExponentStart(shown);
    // With the same exponent only the digits from the first difference on
    // are wrong; with another one every digit is.
    const bool sameExponent = shown.substr(mantissaEnd) == exact.substr(ExponentStart(exact));
    if (!sameExponent) first = std::min(first, mantissaEnd);
    return TextSpan{first, sameExponent ? mantissaEnd : shown.size()};
}

std::size_t AgreeingLeadingDigits(std::string_view text, std::string_view target) {
    // Digits agree only in the same places: the same sign, integer digits
    // and exponent.
    const auto layout = [](std::string_view t, char& separator) {
        std::size_t i = 0;
        while (i < t.size() && (t[i] == '-' || (t[i] >= '0' && t[i] <= '9'))) ++i;
        separator = i < t.size() ? t[i] : '\0';
        return std::pair{i, t.substr(ExponentStart(t))};
    };
    char separatorA = 0;
    char separatorB = 0;
    const auto [integerA, exponentA] = layout(text, separatorA);
    const auto [integerB, exponentB] = layout(target, separatorB);
    if (integerA != integerB || exponentA != exponentB) return 0;
    const std::size_t end = std::min(ExponentStart(text), ExponentStart(target));
    std::size_t n = 0;
    while (n < end && text[n] == target[n]) ++n;
    if (n == ExponentStart(text) && n == ExponentStart(target)) return text.size();
    // A separator or a sign on its own agrees in no digit.
    while (n > 0 && !(text[n - 1] >= '0' && text[n - 1] <= '9')) --n;
    return n;
}

}  // namespace kurvilo
