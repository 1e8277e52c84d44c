// SPDX-License-Identifier: GPL-3.0-or-later
#include "Extended.h"

#include <cmath>

namespace kurvilo {

namespace {

// Exactly representable bounds of the signed integer ranges.
constexpr Real kTwoPow63 = 9223372036854775808.0L;
// Both 32-bit bounds are themselves valid results, so RoundToPixel tests them inclusively; 2^63 is
// one past the largest int64 and needs a strict test.
constexpr Real kInt32Min = -2147483648.0L;
constexpr Real kInt32Max = 2147483647.0L;

// The format must contain "%s": without it, find gives npos and replace throws std::out_of_range.
// Only the first "%s" is replaced, so one inside the user's text stays as typed.
std::string FormatWithText(const char* format, const std::string& latin1Text) {
    std::string message(format);
    const auto at = message.find("%s");
    message.replace(at, 2, Latin1ToUtf8(latin1Text));
    return message;
}

}  // namespace

const char* ErrorMessage(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::InvalidOperation: return "Ungültige Gleitkommaoperation";
    case ErrorKind::DivisionByZero: return "Gleitkommadivision durch Null";
    case ErrorKind::Overflow: return "Gleitkommaüberlauf";
    case ErrorKind::IntegerOverflow: return "Integerüberlauf";
    case ErrorKind::RangeError: return "Fehler bei Bereichsprüfung";
    case ErrorKind::InvalidFloatText: return "'%s' ist kein gültiger Gleitkommawert";
    case ErrorKind::InvalidIntegerText: return "'%s' ist kein gültiger Integerwert";
    case ErrorKind::InvalidFunctionText: return "'%s' ist keine gültige Funktion";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

void Raise(ErrorKind kind) { throw RuntimeError(kind, ErrorMessage(kind)); }

void RaiseInvalidFloatText(const std::string& latin1Text) {
    throw RuntimeError(ErrorKind::InvalidFloatText,
                       FormatWithText(ErrorMessage(ErrorKind::InvalidFloatText), latin1Text));
}

void RaiseInvalidIntegerText(const std::string& latin1Text) {
    throw RuntimeError(ErrorKind::InvalidIntegerText,
                       FormatWithText(ErrorMessage(ErrorKind::InvalidIntegerText), latin1Text));
}

std::string Latin1ToUtf8(const std::string& latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            utf8.push_back(ch);
        } else {
            // Two bytes hold the top two and the low six bits: 0xFC (ü) becomes 0xC3 0xBC.
            utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return utf8;
}

void RaiseNonFinite(Real result) { Raise(IsNan(result) ? ErrorKind::InvalidOperation : ErrorKind::Overflow); }

void RaiseDivision(Real dividend, Real divisor, Real quotient) {
    // The zero divisor is tested first, since 1/0 gives infinity and would otherwise be reported
    // as an overflow; 0/0 is an invalid operation.
    if (divisor == 0.0L)
        Raise(dividend == 0.0L || IsNan(dividend) ? ErrorKind::InvalidOperation : ErrorKind::DivisionByZero);
    RaiseNonFinite(quotient);
}

std::int64_t TruncToInt64(Real v) {
    // Written so that NaN fails too.
    if (!(v >= -kTwoPow63 && v < kTwoPow63)) Raise(ErrorKind::InvalidOperation);
    // The range test must come first, because converting an out-of-range value is undefined. The
    // cast drops the fraction: -2.7 gives -2.
    return static_cast<std::int64_t>(v);
}

std::int64_t RoundToInt64(Real v) {
    // nearbyintl rounds in the current mode: to nearest, ties to even.
    const Real r = NearbyInt(v);
    // Tests the rounded value, as rounding can reach the bound: 2^63 - 0.5 ties to 2^63 and is
    // refused, while TruncToInt64 accepts it as 2^63 - 1.
    if (!(r >= -kTwoPow63 && r < kTwoPow63)) Raise(ErrorKind::InvalidOperation);
    return static_cast<std::int64_t>(r);
}

std::int32_t RoundToPixel(Real v) {
    const Real r = NearbyInt(v);
    // NaN fails this test too. 2147483647.5 rounds to 2147483648 and raises; -2147483648.5 rounds
    // to the even -2147483648 and passes.
    if (!(r >= kInt32Min && r <= kInt32Max)) Raise(ErrorKind::RangeError);
    return static_cast<std::int32_t>(r);
}

std::int32_t AddInt32(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    // The builtin reports overflow without the undefined behaviour of a signed a + b; the wrapped
    // r is never returned.
    if (__builtin_add_overflow(a, b, &r)) Raise(ErrorKind::IntegerOverflow);
    return r;
}

std::int32_t SubInt32(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) Raise(ErrorKind::IntegerOverflow);
    return r;
}

std::int32_t MulInt32(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    // For example, 65536 * 32768 is 2^31, one too many.
    if (__builtin_mul_overflow(a, b, &r)) Raise(ErrorKind::IntegerOverflow);
    return r;
}

std::uint32_t AddUInt32(std::uint32_t a, std::uint32_t b) {
    std::uint32_t r;
    if (__builtin_add_overflow(a, b, &r)) Raise(ErrorKind::IntegerOverflow);
    return r;
}

std::uint32_t SubUInt32(std::uint32_t a, std::uint32_t b) {
    std::uint32_t r;
    // A negative difference counts as overflow: 3 - 5 raises instead of wrapping to 4294967294.
    if (__builtin_sub_overflow(a, b, &r)) Raise(ErrorKind::IntegerOverflow);
    return r;
}

}  // namespace kurvilo
