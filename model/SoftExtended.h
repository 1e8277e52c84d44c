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

#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <type_traits>

namespace kurvilo {

class SoftExtended {
public:
    constexpr SoftExtended() = default;

    // Exact: every integer of up to 64 bits and every double fits.
    template <std::integral T>
    constexpr SoftExtended(T v) {
        if constexpr (std::is_signed_v<T>) {
            const auto wide = static_cast<std::int64_t>(v);
            const std::uint64_t magnitude =
                wide < 0 ? ~static_cast<std::uint64_t>(wide) + 1 : static_cast<std::uint64_t>(wide);
            *this = FromUnsigned(wide < 0, magnitude);
        } else {
            *this = FromUnsigned(false, static_cast<std::uint64_t>(v));
        }
    }
    constexpr SoftExtended(double v) {
        const auto bits = __builtin_bit_cast(std::uint64_t, v);
        const bool negative = bits >> 63;
        const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        if (exponent == 0x7FF)
            *this = fraction == 0
                        ? Infinity(negative)
                        : FromBits(SignOf(negative) | MaxExponent, IntegerBit | QuietBit | (fraction << 11));
        else if (exponent == 0)
            // A subnormal is fraction 2^-1074.
            *this = fraction == 0 ? FromBits(SignOf(negative), 0) : FromUnsigned(negative, fraction, -1074);
        else
            *this = FromBits(SignOf(negative) | (exponent - 1023 + Bias), IntegerBit | (fraction << 11));
    }
    // Exact where long double is the x87 type; rounded once where it is
    // wider (another wide format than binary128 loses the sign of a zero in
    // a constant expression).
    constexpr SoftExtended(long double v) {
        if constexpr (std::numeric_limits<long double>::digits == 64) {
            if (!std::is_constant_evaluated()) {
                *this = FromX87(v);
                return;
            }
        } else if constexpr (std::numeric_limits<long double>::digits == 113 && sizeof(long double) == 16) {
            __extension__ typedef unsigned __int128 Bits;
            const auto bits = __builtin_bit_cast(Bits, v);
            *this = FromBinary128(static_cast<std::uint64_t>(bits >> 64), static_cast<std::uint64_t>(bits));
            return;
        }
        *this = FromWider(v);
    }

    // An IEEE binary128 value (WebAssembly's long double) from its two
    // halves, rounded once: exact on integers alone, with the sign of a zero.
    // No arithmetic on the wide type, whose constant folding crashes Debian
    // 13's compiler for WebAssembly.
    static constexpr SoftExtended FromBinary128(std::uint64_t high, std::uint64_t low) {
        constexpr std::uint64_t HiddenBit = std::uint64_t{1} << 48;
        const bool negative = (high >> 63) != 0;
        const int exponent = static_cast<int>(high >> 48) & MaxExponent;
        std::uint64_t top = high & (HiddenBit - 1);
        if (exponent == MaxExponent) return (top | low) != 0 ? Indefinite() : Infinity(negative);
        if (exponent == 0 && (top | low) == 0) return FromBits(SignOf(negative), 0);
        // The same bias: value = m 2^(max(exponent, 1) - Bias - 112) for the
        // 113-bit m; m moved up to bit 127 gives Round's 64 bits and the next 64.
        if (exponent != 0) top |= HiddenBit;
        const int shift = top != 0 ? std::countl_zero(top) : 64 + std::countl_zero(low);
        std::uint64_t significand = 0;
        std::uint64_t extra = 0;
        if (shift < 64) {
            significand = (top << shift) | (shift == 0 ? 0 : low >> (64 - shift));
            extra = low << shift;
        } else {
            significand = low << (shift - 64);
        }
        return Round(negative, (exponent == 0 ? 1 : exponent) + 15 - shift, significand, extra);
    }

    static constexpr SoftExtended FromBits(unsigned signExponent, std::uint64_t significand) {
        SoftExtended x;
        x.signExponent_ = static_cast<std::uint16_t>(signExponent);
        x.significand_ = significand;
        return x;
    }
    constexpr std::uint16_t SignExponent() const { return signExponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }

    explicit operator long double() const;
    // Rounded to nearest, ties to even, with the double's subnormals.
    explicit operator double() const;
    // Truncated toward zero; outside the range of int64 the x87's integer
    // indefinite (-2^63), as callers test the range first. Unsigned 64 bits
    // take values below 2^64.
    explicit operator std::int64_t() const;
    explicit operator std::uint64_t() const;
    template <std::integral T>
    requires(!std::same_as<T, std::int64_t> && !std::same_as<T, std::uint64_t>) explicit operator T() const {
        if constexpr (sizeof(T) == 8)
            return static_cast<T>(
                static_cast<std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>>(*this));
        else
            return static_cast<T>(static_cast<std::int64_t>(*this));
    }

    // Inline for finite operands whose results stay normal (SoftParts),
    // else the general operations below.
    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    // The same operations for every operand: zeros, subnormals,
    // infinities, NaN and results outside the normal range.
    static SoftExtended GeneralSum(SoftExtended a, SoftExtended b);
    static SoftExtended GeneralProduct(SoftExtended a, SoftExtended b);
    static SoftExtended GeneralQuotient(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a) {
        return FromBits(a.signExponent_ ^ 0x8000u, a.significand_);
    }
    friend SoftExtended operator+(SoftExtended a) { return a; }
    SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // IEEE comparisons: every one with a NaN is false but !=; -0 == +0.
    friend bool operator==(SoftExtended a, SoftExtended b) {
        if (a.IsNan() || b.IsNan()) return false;
        if (a.IsZeroValue() && b.IsZeroValue()) return true;
        return a.signExponent_ == b.signExponent_ && a.significand_ == b.significand_;
    }
    friend bool operator<(SoftExtended a, SoftExtended b) {
        if (a.IsNan() || b.IsNan()) return false;
        if (a.IsZeroValue() && b.IsZeroValue()) return false;
        if (a.SignBit() != b.SignBit()) return a.SignBit();
        // Magnitudes order as their exponents, then their significands.
        const unsigned ea = a.Exponent(), eb = b.Exponent();
        const bool less = ea != eb ? ea < eb : a.significand_ < b.significand_;
        const bool equal = ea == eb && a.significand_ == b.significand_;
        return a.SignBit() ? !less && !equal : less;
    }
    friend bool operator!=(SoftExtended a, SoftExtended b) { return !(a == b); }
    friend bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
    friend bool operator<=(SoftExtended a, SoftExtended b) { return a < b || a == b; }
    friend bool operator>=(SoftExtended a, SoftExtended b) { return b < a || a == b; }

    bool IsNan() const { return Exponent() == MaxExponent && (significand_ << 1) != 0; }
    bool IsInf() const { return Exponent() == MaxExponent && (significand_ << 1) == 0; }
    bool IsFinite() const { return Exponent() != MaxExponent; }
    bool IsZeroValue() const { return Exponent() == 0 && significand_ == 0; }
    bool SignBit() const { return (signExponent_ & 0x8000u) != 0; }

    static constexpr int Bias = 16383;
    static constexpr int MaxExponent = 0x7FFF;
    static constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t QuietBit = std::uint64_t{1} << 62;
    // value = significand 2^(e - ScaleOffset) for a biased exponent e.
    static constexpr int ScaleOffset = Bias + 63;

    static constexpr unsigned SignOf(bool negative) { return negative ? 0x8000u : 0u; }
    static constexpr SoftExtended Infinity(bool negative) {
        return FromBits(SignOf(negative) | MaxExponent, IntegerBit);
    }
    // The x87's answer to an invalid operation.
    static constexpr SoftExtended Indefinite() { return FromBits(0xFFFF, IntegerBit | QuietBit); }

    // Rounds (significand + extra / 2^64) 2^(e - ScaleOffset), the
    // significand with its integer bit set, to nearest with ties to even,
    // once: below the normal range at the subnormals' scale.
    static constexpr SoftExtended Round(bool negative, int e, std::uint64_t significand,
                                        std::uint64_t extra) {
        if (e <= 0) {
            const int shift = 1 - e;
            if (shift < 64) {
                extra = (significand << (64 - shift)) | (extra >> shift) |
                        ((extra & ((std::uint64_t{1} << shift) - 1)) != 0 ? 1 : 0);
                significand >>= shift;
            } else {
                // Below half the smallest subnormal unless exactly 64 places down.
                extra = shift == 64 ? significand | (extra != 0 ? 1 : 0) : 1;
                significand = 0;
            }
            if (extra > IntegerBit || (extra == IntegerBit && (significand & 1))) ++significand;
            // Rounding up into the integer bit gives the smallest normal.
            return FromBits(SignOf(negative) | ((significand & IntegerBit) ? 1 : 0), significand);
        }
        if (extra > IntegerBit || (extra == IntegerBit && (significand & 1))) {
            if (++significand == 0) {
                significand = IntegerBit;
                ++e;
            }
        }
        if (e >= MaxExponent) return Infinity(negative);
        return FromBits(SignOf(negative) | static_cast<unsigned>(e), significand);
    }

private:
    // magnitude 2^scale, exact.
    static constexpr SoftExtended FromUnsigned(bool negative, std::uint64_t magnitude, int scale = 0) {
        if (magnitude == 0) return SoftExtended{};
        const int shift = std::countl_zero(magnitude);
        return FromBits(SignOf(negative) | static_cast<unsigned>(ScaleOffset + scale - shift),
                        magnitude << shift);
    }
    static SoftExtended FromX87(long double v);
    static constexpr SoftExtended FromWider(long double v) {
        if (v != v) return Indefinite();
        bool negative = std::is_constant_evaluated() ? v < 0 : std::signbit(v);
        long double m = negative ? -v : v;
        if (m == 0) return FromBits(SignOf(negative), 0);
        if (m > std::numeric_limits<long double>::max()) return Infinity(negative);
        // m 2^e with 2^63 <= m < 2^64, by exact scaling; then the first 64
        // bits of m, the next 64 and whether anything follows.
        int e = 0;
        while (m >= 0x1p127L) {
            m *= 0x1p-64L;
            e += 64;
        }
        while (m >= 0x1p64L) {
            m *= 0.5L;
            ++e;
        }
        while (m < 0x1p-64L) {
            m *= 0x1p64L;
            e -= 64;
        }
        while (m < 0x1p63L) {
            m *= 2;
            --e;
        }
        const auto high = static_cast<std::uint64_t>(m);
        const long double rest = (m - static_cast<long double>(high)) * 0x1p64L;
        const auto low = static_cast<std::uint64_t>(rest);
        const bool sticky = rest != static_cast<long double>(low);
        return Round(negative, e + ScaleOffset, high, low | (sticky ? 1 : 0));
    }
    constexpr int Exponent() const { return signExponent_ & 0x7FFF; }

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

// A value of the fast paths, unpacked: zero (Significand 0) or a normal
// number (integer bit set, biased exponent 1 ... 0x7FFE). The operations
// on them round as the general ones do and give a value of the same kind,
// or clear `ok` where the exact result lies outside (a subnormal, an
// overflow, or a rare case left to the general path); what they return
// then is meaningless. Only 64-bit integer operations: no 128-bit
// multiply, shift or division, which WebAssembly makes calls of. Always
// inline, so that a loop of them keeps its values in registers.
struct SoftParts {
    std::uint64_t Significand = 0;
    int Exponent = 0;
    bool Negative = false;
};

// Whether v is of that kind, and its parts.
[[gnu::always_inline]] inline bool ToParts(SoftExtended v, SoftParts& p) {
    const unsigned exponent = v.SignExponent() & 0x7FFFu;
    p = {v.Significand(), static_cast<int>(exponent), (v.SignExponent() & 0x8000u) != 0};
    return (exponent - 1 < 0x7FFEu && (v.Significand() >> 63) != 0) ||
           (exponent == 0 && v.Significand() == 0);
}

[[gnu::always_inline]] inline SoftExtended FromParts(SoftParts p) {
    return SoftExtended::FromBits(SoftExtended::SignOf(p.Negative) | static_cast<unsigned>(p.Exponent),
                                  p.Significand);
}

// An unsigned integer, exactly.
[[gnu::always_inline]] inline SoftParts PartsOf(std::uint32_t i) {
    if (i == 0) return {};
    const int shift = std::countl_zero(std::uint64_t{i});
    return {std::uint64_t{i} << shift, SoftExtended::ScaleOffset - shift, false};
}

namespace detail {

// Rounds significand + extra / 2^64 (units of the last place) to nearest,
// ties to even; a carry out starts the next binade.
[[gnu::always_inline]] inline void RoundParts(std::uint64_t& significand, std::uint64_t extra,
                                              int& exponent) {
    significand += (extra > SoftExtended::IntegerBit ? 1 : 0) |
                   (extra == SoftExtended::IntegerBit ? significand & 1 : 0);
    if (significand == 0) [[unlikely]] {
        significand = SoftExtended::IntegerBit;
        ++exponent;
    }
}

[[gnu::always_inline]] inline bool NormalExponent(int exponent) {
    return static_cast<unsigned>(exponent - 1) < static_cast<unsigned>(SoftExtended::MaxExponent - 1);
}

// The 128-bit product of two 64-bit integers from four 32-bit products.
[[gnu::always_inline]] inline void MultiplyWide(std::uint64_t a, std::uint64_t b, std::uint64_t& high,
                                                std::uint64_t& low) {
    const std::uint64_t a0 = static_cast<std::uint32_t>(a), a1 = a >> 32;
    const std::uint64_t b0 = static_cast<std::uint32_t>(b), b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle =
        (p00 >> 32) + static_cast<std::uint32_t>(p01) + static_cast<std::uint32_t>(p10);  // < 3 2^32
    low = static_cast<std::uint32_t>(p00) | (middle << 32);
    high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
}

}  // namespace detail

[[gnu::always_inline]] inline SoftParts AddParts(SoftParts a, SoftParts b, bool& ok) {
    constexpr std::uint64_t IntegerBit = SoftExtended::IntegerBit;
    if (b.Significand == 0) return a.Significand != 0 ? a : SoftParts{0, 0, a.Negative && b.Negative};
    if (a.Significand == 0) return b;
    if (a.Exponent < b.Exponent || (a.Exponent == b.Exponent && a.Significand < b.Significand)) {
        const SoftParts t = a;
        a = b;
        b = t;
    }
    // b aligned to a: `aligned` at a's last place, `below` the 64 bits
    // under it; beyond them only whether anything is left sticks to bit 0.
    const int distance = a.Exponent - b.Exponent;
    std::uint64_t aligned = 0, below = 0;
    if (distance < 64) {
        aligned = b.Significand >> distance;
        below = (b.Significand << 1) << (63 - distance);  // 0 at distance 0
    } else if (distance == 64) {
        below = b.Significand;
    } else if (distance < 128) {
        below = (b.Significand >> (distance - 64)) | ((b.Significand << (128 - distance)) != 0 ? 1 : 0);
    } else {
        below = 1;
    }
    int e = a.Exponent;
    std::uint64_t significand;
    std::uint64_t extra;
    if (a.Negative == b.Negative) {
        significand = a.Significand + aligned;
        extra = below;
        if (significand < aligned) {
            extra = (significand << 63) | (extra >> 1) | (extra & 1);
            significand = (significand >> 1) | IntegerBit;
            ++e;
        }
    } else {
        // a - b >= 0. Exact cancellation gives +0. A shift of more than
        // one place only follows distances up to 1, where nothing stuck.
        extra = 0 - below;
        significand = a.Significand - aligned - (below != 0 ? 1 : 0);
        if (!(significand & IntegerBit)) {
            if (significand == 0) {
                if (extra == 0) return {};
                ok = false;
                return {};
            }
            const int shift = std::countl_zero(significand);
            significand = (significand << shift) | (extra >> (64 - shift));
            extra <<= shift;
            e -= shift;
        }
    }
    detail::RoundParts(significand, extra, e);
    if (!detail::NormalExponent(e)) ok = false;
    return {significand, e, a.Negative};
}

[[gnu::always_inline]] inline SoftParts MulParts(SoftParts a, SoftParts b, bool& ok) {
    const bool negative = a.Negative != b.Negative;
    if (a.Significand == 0 || b.Significand == 0) return {0, 0, negative};
    std::uint64_t high, low;
    detail::MultiplyWide(a.Significand, b.Significand, high, low);
    int e = a.Exponent + b.Exponent - SoftExtended::Bias + 1;
    if (!(high >> 63)) {
        high = (high << 1) | (low >> 63);
        low <<= 1;
        --e;
    }
    detail::RoundParts(high, low, e);
    if (!detail::NormalExponent(e)) ok = false;
    return {high, e, negative};
}

// a 2^k, exactly.
[[gnu::always_inline]] inline SoftParts ScaleParts(SoftParts a, int k, bool& ok) {
    if (a.Significand == 0) return a;
    a.Exponent += k;
    if (!detail::NormalExponent(a.Exponent)) ok = false;
    return a;
}

inline SoftExtended operator+(SoftExtended a, SoftExtended b) {
    SoftParts x, y;
    if (ToParts(a, x) && ToParts(b, y)) [[likely]] {
        bool ok = true;
        const SoftParts r = AddParts(x, y, ok);
        if (ok) [[likely]]
            return FromParts(r);
    }
    return SoftExtended::GeneralSum(a, b);
}

inline SoftExtended operator-(SoftExtended a, SoftExtended b) {
    SoftParts x, y;
    if (ToParts(a, x) && ToParts(b, y)) [[likely]] {
        bool ok = true;
        y.Negative = !y.Negative;
        const SoftParts r = AddParts(x, y, ok);
        if (ok) [[likely]]
            return FromParts(r);
    }
    // A NaN keeps its sign, as the x87 passes it on.
    return SoftExtended::GeneralSum(a, b.IsNan() ? b : -b);
}

inline SoftExtended operator*(SoftExtended a, SoftExtended b) {
    SoftParts x, y;
    if (ToParts(a, x) && ToParts(b, y)) [[likely]] {
        bool ok = true;
        // A power of two (doubling, halving) only moves the exponent.
        const bool negative = x.Negative != y.Negative;
        SoftParts r;
        if (y.Significand == SoftExtended::IntegerBit)
            r = ScaleParts({x.Significand, x.Exponent, negative}, y.Exponent - SoftExtended::Bias, ok);
        else if (x.Significand == SoftExtended::IntegerBit)
            r = ScaleParts({y.Significand, y.Exponent, negative}, x.Exponent - SoftExtended::Bias, ok);
        else
            r = MulParts(x, y, ok);
        if (ok) [[likely]]
            return FromParts(r);
    }
    return SoftExtended::GeneralProduct(a, b);
}

inline SoftExtended operator/(SoftExtended a, SoftExtended b) {
    SoftParts x, y;
    // By a power of two: the exponent alone.
    if (ToParts(a, x) && ToParts(b, y) && y.Significand == SoftExtended::IntegerBit && x.Significand != 0) {
        bool ok = true;
        const SoftParts r = ScaleParts({x.Significand, x.Exponent, x.Negative != y.Negative},
                                       SoftExtended::Bias - y.Exponent, ok);
        if (ok) [[likely]]
            return FromParts(r);
    }
    return SoftExtended::GeneralQuotient(a, b);
}

// The thin layer the model calls, in the names it uses for long double.
inline bool IsFinite(SoftExtended v) { return v.IsFinite(); }
inline bool IsNan(SoftExtended v) { return v.IsNan(); }
inline bool IsInf(SoftExtended v) { return v.IsInf(); }
inline bool SignBit(SoftExtended v) { return v.SignBit(); }
inline SoftExtended Abs(SoftExtended v) {
    return SoftExtended::FromBits(v.SignExponent() & 0x7FFFu, v.Significand());
}
// To an integral value: ties to even, or toward zero.
SoftExtended NearbyInt(SoftExtended v);
SoftExtended Trunc(SoftExtended v);
// v = m 2^e with 0.5 <= |m| < 1 (0, infinities and NaN unchanged, e = 0).
SoftExtended Frexp(SoftExtended v, int* exponent);
// v 2^e, rounded once where the result is subnormal.
SoftExtended Ldexp(SoftExtended v, int exponent);
// base^exponent by squaring and multiplying: exact where the power is
// (the model raises only 4 and 2 to small powers).
SoftExtended PowInt(SoftExtended base, int exponent);
SoftExtended Floor(SoftExtended v);
SoftExtended Ceil(SoftExtended v);
// Approximations within a few units of the last place, for estimates that
// are checked exactly afterwards: log10 from Log2, x^y (x > 0) from Log2
// and a double's exp2 of the fraction.
SoftExtended Log10(SoftExtended v);
SoftExtended Pow(SoftExtended x, SoftExtended y);
// The neighbour of `from` in the direction of `to`.
SoftExtended NextAfter(SoftExtended from, SoftExtended to);
// The value as the x87's long double prints it where that is the type,
// else as a double with the bits beside it (for test messages).
std::ostream& operator<<(std::ostream& out, SoftExtended v);
// log2 v on integers, the same bits wherever it runs: 68 bits after the
// binary point are exact, so the result is within a unit of the last place
// unless it lies below 1/16 (log2 of a value very near 1).
SoftExtended Log2(SoftExtended v);

}  // namespace kurvilo

template <>
class std::numeric_limits<kurvilo::SoftExtended> {
    using T = kurvilo::SoftExtended;

public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool has_signaling_NaN = true;
    static constexpr bool is_iec559 = true;
    static constexpr bool is_bounded = true;
    static constexpr bool is_modulo = false;
    static constexpr std::float_round_style round_style = std::round_to_nearest;
    static constexpr int digits = 64;
    static constexpr int digits10 = 18;
    static constexpr int max_digits10 = 21;
    static constexpr int radix = 2;
    static constexpr int min_exponent = -16381;
    static constexpr int min_exponent10 = -4931;
    static constexpr int max_exponent = 16384;
    static constexpr int max_exponent10 = 4932;
    static constexpr T min() noexcept { return T::FromBits(1, T::IntegerBit); }
    static constexpr T max() noexcept { return T::FromBits(0x7FFE, ~std::uint64_t{0}); }
    static constexpr T lowest() noexcept { return T::FromBits(0xFFFE, ~std::uint64_t{0}); }
    static constexpr T epsilon() noexcept { return T::FromBits(T::Bias - 63, T::IntegerBit); }
    static constexpr T round_error() noexcept { return T::FromBits(T::Bias - 1, T::IntegerBit); }
    static constexpr T infinity() noexcept { return T::Infinity(false); }
    static constexpr T quiet_NaN() noexcept {
        return T::FromBits(T::MaxExponent, T::IntegerBit | T::QuietBit);
    }
    static constexpr T signaling_NaN() noexcept { return T::FromBits(T::MaxExponent, T::IntegerBit | 1); }
    static constexpr T denorm_min() noexcept { return T::FromBits(0, 1); }
};
