// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The extended real and the run-time errors of Kurvilo.
//
// Every real is the 80-bit extended type: the x87's long double, or, where
// the build sets KURVILO_SOFT_EXTENDED, the same arithmetic in software. A
// failing operation raises RuntimeError with the German message the user
// sees; underflow and inexact results stay silent.

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "SoftExtended.h"

namespace kurvilo {

#ifdef KURVILO_SOFT_EXTENDED
using Real = SoftExtended;
#else
using Real = long double;
static_assert(std::numeric_limits<Real>::digits == 64,
              "Kurvilo needs the 80-bit extended type (g++ or clang on x86-64), or KURVILO_SOFT_EXTENDED");
#endif

// What the model needs beyond the four operations, under names that the
// software type overloads; for long double the standard functions.
inline bool IsFinite(long double v) { return std::isfinite(v); }
inline bool IsNan(long double v) { return std::isnan(v); }
inline bool IsInf(long double v) { return std::isinf(v); }
inline bool SignBit(long double v) { return std::signbit(v); }
inline long double Abs(long double v) { return std::fabs(v); }
// Ties to even in the default rounding mode.
inline long double NearbyInt(long double v) { return std::nearbyint(v); }
inline long double Trunc(long double v) { return std::trunc(v); }
inline long double Frexp(long double v, int* exponent) { return std::frexp(v, exponent); }
inline long double Ldexp(long double v, int exponent) { return std::ldexp(v, exponent); }
// Exact for the small integral powers the model takes.
inline long double PowInt(long double base, int exponent) {
    return std::pow(base, static_cast<long double>(exponent));
}
inline long double Floor(long double v) { return std::floor(v); }
inline long double Ceil(long double v) { return std::ceil(v); }
inline long double Log10(long double v) { return std::log10(v); }
inline long double Pow(long double x, long double y) { return std::pow(x, y); }
inline long double NextAfter(long double from, long double to) { return std::nextafter(from, to); }
// Computed on integers in both builds, so that both give the same bits.
inline long double Log2(long double v) { return static_cast<long double>(Log2(SoftExtended(v))); }

enum class ErrorKind {
    InvalidOperation,     // "Ungültige Gleitkommaoperation"
    DivisionByZero,       // "Gleitkommadivision durch Null"
    Overflow,             // "Gleitkommaüberlauf"
    IntegerOverflow,      // "Integerüberlauf"
    RangeError,           // "Fehler bei Bereichsprüfung"
    InvalidFloatText,     // "'%s' ist kein gültiger Gleitkommawert"
    InvalidIntegerText,   // "'%s' ist kein gültiger Integerwert"
    InvalidFunctionText,  // "'%s' ist keine gültige Funktion: " and the rule it breaks
};

// The one error type of the program. Message() is the whole UTF-8 message;
// what() ends at the first NUL, which a text quoted from the user may hold.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(ErrorKind kind, const std::string& utf8Message)
        : std::runtime_error(utf8Message), kind_(kind), message_(utf8Message) {}
    ErrorKind Kind() const noexcept { return kind_; }
    const std::string& Message() const noexcept { return message_; }

private:
    ErrorKind kind_;
    std::string message_;
};

// The message of a kind; the two conversion kinds hold "%s" for their text.
const char* ErrorMessage(ErrorKind kind);

// The kinds with a fixed message; the two conversion kinds are raised with
// their text by RaiseInvalidFloatText / RaiseInvalidIntegerText.
[[noreturn]] void Raise(ErrorKind kind);
[[noreturn]] void RaiseInvalidFloatText(const std::string& latin1Text);
[[noreturn]] void RaiseInvalidIntegerText(const std::string& latin1Text);

// Latin-1 bytes to UTF-8 (texts typed by the user travel as Latin-1); a NUL
// is a character like any other.
std::string Latin1ToUtf8(const std::string& latin1);

// Raises the error of a non-finite result of an addition, subtraction or
// multiplication of finite operands (always an overflow) or of a division.
[[noreturn]] void RaiseNonFinite(Real result);
[[noreturn]] void RaiseDivision(Real dividend, Real divisor, Real quotient);

// Checked arithmetic: the operation as the hardware does it, then one test
// of the result. Operands are always finite here, because every earlier
// failure has already raised.
inline Real Add(Real a, Real b) {
    Real r = a + b;
    if (!IsFinite(r)) [[unlikely]]
        RaiseNonFinite(r);
    return r;
}
inline Real Sub(Real a, Real b) {
    Real r = a - b;
    if (!IsFinite(r)) [[unlikely]]
        RaiseNonFinite(r);
    return r;
}
inline Real Mul(Real a, Real b) {
    Real r = a * b;
    if (!IsFinite(r)) [[unlikely]]
        RaiseNonFinite(r);
    return r;
}
inline Real Div(Real a, Real b) {
    Real r = a / b;
    if (!IsFinite(r)) [[unlikely]]
        RaiseDivision(a, b, r);
    return r;
}

// Arithmetic policies, for a formula written once and run both ways: the
// bare hardware operations, or every operation checked as above.
struct BareArithmetic {
    static Real Add(Real a, Real b) { return a + b; }
    static Real Mul(Real a, Real b) { return a * b; }
};
struct CheckedArithmetic {
    static Real Add(Real a, Real b) { return kurvilo::Add(a, b); }
    static Real Mul(Real a, Real b) { return kurvilo::Mul(a, b); }
};

// Real to signed 64-bit: by truncation toward zero, or rounded to nearest
// with ties to even. Outside -2^63 <= v < 2^63: invalid operation.
std::int64_t TruncToInt64(Real v);
std::int64_t RoundToInt64(Real v);

// A pixel coordinate: rounded half to even, must fit 32 signed bits
// (range error otherwise).
std::int32_t RoundToPixel(Real v);

// Checked integers.
std::int32_t AddInt32(std::int32_t a, std::int32_t b);      // integer overflow
std::int32_t SubInt32(std::int32_t a, std::int32_t b);      // integer overflow
std::int32_t MulInt32(std::int32_t a, std::int32_t b);      // integer overflow
std::uint32_t AddUInt32(std::uint32_t a, std::uint32_t b);  // integer overflow
std::uint32_t SubUInt32(std::uint32_t a, std::uint32_t b);  // integer overflow

// Storing a value into a narrower or unsigned variable: range error when it
// does not fit.
template <typename To, typename From>
To Narrow(From v) {
    static_assert(std::numeric_limits<To>::is_integer && std::numeric_limits<From>::is_integer);
    using L = std::numeric_limits<To>;
    if constexpr (std::numeric_limits<From>::is_signed) {
        if constexpr (L::is_signed) {
            if (static_cast<long long>(v) < static_cast<long long>(L::min()) ||
                static_cast<long long>(v) > static_cast<long long>(L::max()))
                Raise(ErrorKind::RangeError);
        } else {
            if (v < 0 || static_cast<unsigned long long>(v) > static_cast<unsigned long long>(L::max()))
                Raise(ErrorKind::RangeError);
        }
    } else {
        if (static_cast<unsigned long long>(v) > static_cast<unsigned long long>(L::max()))
            Raise(ErrorKind::RangeError);
    }
    return static_cast<To>(v);
}

// Bounds check of an array index.
inline void CheckIndex(long long index, long long low, long long high) {
    if (index < low || index > high) [[unlikely]]
        Raise(ErrorKind::RangeError);
}

}  // namespace kurvilo
