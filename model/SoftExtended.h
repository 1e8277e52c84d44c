// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 80-bit extended real computed in software, for targets whose
// `long double` is not the x87 format (WebAssembly).
//
// The layout is the x87's: a 64-bit significand with an explicit integer
// bit, a 15-bit exponent biased by 16383 and the sign. Every operation rounds
// once to nearest with ties to even, as the x87 does at its full precision,
// with subnormals, infinities and NaN. The values it produces are the
// canonical encodings; a NaN made by an invalid operation is the x87's
// "indefinite" (sign set, significand C000...0).

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace kurvilo {

class SoftExtended {
public:
    constexpr SoftExtended() = default;

    // Exact: every integer of up to 64 bits and every double fits.
    template <std::integral T>
    SoftExtended(T v) {
        if constexpr (std::is_signed_v<T>) {
            const auto wide = static_cast<std::int64_t>(v);
            const std::uint64_t magnitude =
                wide < 0 ? ~static_cast<std::uint64_t>(wide) + 1 : static_cast<std::uint64_t>(wide);
            *this = FromUnsigned(wide < 0, magnitude);
        } else {
            *this = FromUnsigned(false, static_cast<std::uint64_t>(v));
        }
    }
    SoftExtended(double v);
    // Exact where long double is the x87 type; rounded once elsewhere.
    SoftExtended(long double v);

    static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
        SoftExtended x;
        x.signExponent_ = signExponent;
        x.significand_ = significand;
        return x;
    }
    constexpr std::uint16_t SignExponent() const { return signExponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }

    explicit operator long double() const;
    // Rounded to nearest, ties to even, with the double's subnormals.
    explicit operator double() const;
    // Truncated toward zero; outside the range of int64 the x87's integer
    // indefinite (-2^63), as callers test the range first.
    explicit operator std::int64_t() const;
    template <std::integral T>
    requires(!std::same_as<T, std::int64_t>) explicit operator T() const {
        return static_cast<T>(static_cast<std::int64_t>(*this));
    }

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a) {
        return FromBits(static_cast<std::uint16_t>(a.signExponent_ ^ 0x8000u), a.significand_);
    }
    friend SoftExtended operator+(SoftExtended a) { return a; }
    SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // IEEE comparisons: every one with a NaN is false but !=; -0 == +0.
    friend bool operator==(SoftExtended a, SoftExtended b);
    friend bool operator<(SoftExtended a, SoftExtended b);
    friend bool operator!=(SoftExtended a, SoftExtended b) { return !(a == b); }
    friend bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
    friend bool operator<=(SoftExtended a, SoftExtended b) { return a < b || a == b; }
    friend bool operator>=(SoftExtended a, SoftExtended b) { return b < a || a == b; }

    bool IsNan() const { return Exponent() == MaxExponent && (significand_ << 1) != 0; }
    bool IsInf() const { return Exponent() == MaxExponent && (significand_ << 1) == 0; }
    bool IsFinite() const { return Exponent() != MaxExponent; }
    bool SignBit() const { return (signExponent_ & 0x8000u) != 0; }

    static constexpr int Bias = 16383;
    static constexpr int MaxExponent = 0x7FFF;

private:
    static SoftExtended FromUnsigned(bool negative, std::uint64_t magnitude);
    int Exponent() const { return signExponent_ & 0x7FFF; }

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

// The thin layer the model calls, in the names it uses for long double.
inline bool IsFinite(SoftExtended v) { return v.IsFinite(); }
inline bool IsNan(SoftExtended v) { return v.IsNan(); }
inline bool IsInf(SoftExtended v) { return v.IsInf(); }
inline bool SignBit(SoftExtended v) { return v.SignBit(); }
inline SoftExtended Abs(SoftExtended v) {
    return SoftExtended::FromBits(static_cast<std::uint16_t>(v.SignExponent() & 0x7FFFu), v.Significand());
}
// To an integral value: ties to even, or toward zero.
SoftExtended NearbyInt(SoftExtended v);
SoftExtended Trunc(SoftExtended v);
// v = m 2^e with 0.5 <= |m| < 1 (0, infinities and NaN unchanged, e = 0).
SoftExtended Frexp(SoftExtended v, int* exponent);
// v 2^e, rounded once where the result is subnormal.
SoftExtended Ldexp(SoftExtended v, int exponent);

}  // namespace kurvilo
