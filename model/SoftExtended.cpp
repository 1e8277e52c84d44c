// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoftExtended.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace kurvilo {

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t QuietBit = std::uint64_t{1} << 62;
// value = significand 2^(e - ScaleOffset) for a biased exponent e.
constexpr int ScaleOffset = SoftExtended::Bias + 63;

// A finite nonzero value with its significand shifted until the integer bit
// is set; a subnormal gets an exponent of 0 or below.
struct Unpacked {
    bool Negative;
    int Exponent;
    std::uint64_t Significand;
};

bool IsZero(SoftExtended v) { return (v.SignExponent() & 0x7FFF) == 0 && v.Significand() == 0; }

std::uint16_t SignOf(bool negative) { return negative ? 0x8000 : 0; }

SoftExtended Zero(bool negative) { return SoftExtended::FromBits(SignOf(negative), 0); }

SoftExtended Infinity(bool negative) {
    return SoftExtended::FromBits(static_cast<std::uint16_t>(SignOf(negative) | SoftExtended::MaxExponent),
                                  IntegerBit);
}

// The x87's answer to an invalid operation.
SoftExtended Indefinite() { return SoftExtended::FromBits(0xFFFF, IntegerBit | QuietBit); }

// As the x87 passes NaN on: quietened, of two the one with the larger
// significand.
SoftExtended PropagateNan(SoftExtended a, SoftExtended b) {
    SoftExtended pick = a;
    if (!a.IsNan() || (b.IsNan() && b.Significand() > a.Significand())) pick = b;
    return SoftExtended::FromBits(pick.SignExponent(), pick.Significand() | QuietBit);
}

Unpacked Unpack(SoftExtended v) {
    Unpacked u{v.SignBit(), v.SignExponent() & 0x7FFF, v.Significand()};
    const int shift = std::countl_zero(u.Significand);
    u.Significand <<= shift;
    u.Exponent -= shift;
    if (v.SignExponent() & 0x7FFF) return u;
    // A subnormal's scale is that of exponent 1.
    u.Exponent += 1;
    return u;
}

// Rounds significand + extra / 2^64 (significand with its integer bit set)
// at exponent e to nearest, ties to even, once: below the normal range
// after shifting to the subnormals' scale.
SoftExtended RoundPack(bool negative, int e, std::uint64_t significand, std::uint64_t extra) {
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
        e = 0;
        if (extra > IntegerBit || (extra == IntegerBit && (significand & 1))) ++significand;
        // Rounding up into the integer bit gives the smallest normal.
        if (significand & IntegerBit) e = 1;
        return SoftExtended::FromBits(static_cast<std::uint16_t>(SignOf(negative) | e), significand);
    }
    if (extra > IntegerBit || (extra == IntegerBit && (significand & 1))) {
        if (++significand == 0) {
            significand = IntegerBit;
            ++e;
        }
    }
    if (e >= SoftExtended::MaxExponent) return Infinity(negative);
    return SoftExtended::FromBits(static_cast<std::uint16_t>(SignOf(negative) | e), significand);
}

int LeadingZeros(Wide w) {
    const auto high = static_cast<std::uint64_t>(w >> 64);
    return high ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(w));
}

SoftExtended Sum(SoftExtended a, SoftExtended b) {
    if (a.IsNan() || b.IsNan()) return PropagateNan(a, b);
    if (a.IsInf()) return b.IsInf() && b.SignBit() != a.SignBit() ? Indefinite() : a;
    if (b.IsInf()) return b;
    if (IsZero(a)) return IsZero(b) ? Zero(a.SignBit() && b.SignBit()) : b;
    if (IsZero(b)) return a;

    Unpacked x = Unpack(a);
    Unpacked y = Unpack(b);
    if (x.Exponent < y.Exponent || (x.Exponent == y.Exponent && x.Significand < y.Significand))
        std::swap(x, y);
    // Significands at bits 126..63 leave a carry bit above and 63 guard bits
    // below; what is shifted out further sticks to bit 0.
    const Wide big = static_cast<Wide>(x.Significand) << 63;
    Wide small = static_cast<Wide>(y.Significand) << 63;
    const int distance = x.Exponent - y.Exponent;
    if (distance >= 127) {
        small = 1;
    } else if (distance > 0) {
        const Wide lost = small & ((static_cast<Wide>(1) << distance) - 1);
        small = (small >> distance) | (lost != 0 ? 1 : 0);
    }
    int e = x.Exponent;
    Wide s;
    if (x.Negative == y.Negative) {
        s = big + small;
        if (s >> 127) {
            s = (s >> 1) | (s & 1);
            ++e;
        }
    } else {
        // Exact cancellation gives +0 when rounding to nearest. A
        // normalising shift of more than one place only happens for
        // distances up to 1, where nothing was shifted out.
        s = big - small;
        if (s == 0) return Zero(false);
        const int shift = LeadingZeros(s) - 1;
        s <<= shift;
        e -= shift;
    }
    return RoundPack(x.Negative, e, static_cast<std::uint64_t>(s >> 63), static_cast<std::uint64_t>(s) << 1);
}

}  // namespace

SoftExtended SoftExtended::FromUnsigned(bool negative, std::uint64_t magnitude) {
    if (magnitude == 0) return SoftExtended{};
    const int shift = std::countl_zero(magnitude);
    return FromBits(static_cast<std::uint16_t>(SignOf(negative) | (ScaleOffset - shift)), magnitude << shift);
}

SoftExtended::SoftExtended(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const bool negative = bits >> 63;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF) {
        *this = fraction == 0 ? Infinity(negative)
                              : FromBits(static_cast<std::uint16_t>(SignOf(negative) | MaxExponent),
                                         IntegerBit | QuietBit | (fraction << 11));
    } else if (exponent == 0) {
        if (fraction == 0) {
            *this = Zero(negative);
        } else {
            // fraction 2^-1074, normalised.
            const int shift = std::countl_zero(fraction);
            *this = FromBits(static_cast<std::uint16_t>(SignOf(negative) | (ScaleOffset - 1074 - shift)),
                             fraction << shift);
        }
    } else {
        *this = FromBits(static_cast<std::uint16_t>(SignOf(negative) | (exponent - 1023 + Bias)),
                         IntegerBit | (fraction << 11));
    }
}

SoftExtended::SoftExtended(long double v) {
    if constexpr (std::numeric_limits<long double>::digits == 64) {
        static_assert(sizeof(long double) >= 10);
        std::memcpy(&significand_, &v, 8);
        std::memcpy(&signExponent_, reinterpret_cast<const char*>(&v) + 8, 2);
    } else {
        const bool negative = std::signbit(v);
        if (std::isnan(v)) {
            *this = Indefinite();
        } else if (std::isinf(v)) {
            *this = Infinity(negative);
        } else if (v == 0) {
            *this = Zero(negative);
        } else {
            // |v| = m 2^e, 0.5 <= m < 1: the first 64 bits of m, the next 64
            // and whether anything follows.
            int e = 0;
            const long double m = std::ldexp(std::frexp(std::fabs(v), &e), 64);
            const auto high = static_cast<std::uint64_t>(m);
            const long double rest = std::ldexp(m - static_cast<long double>(high), 64);
            const auto low = static_cast<std::uint64_t>(rest);
            const bool sticky = rest != static_cast<long double>(low);
            *this = RoundPack(negative, e + ScaleOffset - 64, high, low | (sticky ? 1 : 0));
        }
    }
}

SoftExtended::operator long double() const {
    if constexpr (std::numeric_limits<long double>::digits == 64) {
        long double v = 0;
        std::memcpy(&v, &significand_, 8);
        std::memcpy(reinterpret_cast<char*>(&v) + 8, &signExponent_, 2);
        return v;
    } else {
        // Every extended value is exact in a wider format.
        if (IsNan()) return std::numeric_limits<long double>::quiet_NaN();
        if (IsInf())
            return SignBit() ? -std::numeric_limits<long double>::infinity()
                             : std::numeric_limits<long double>::infinity();
        if (IsZero(*this)) return SignBit() ? -0.0L : 0.0L;
        const Unpacked u = Unpack(*this);
        const long double magnitude =
            std::ldexp(static_cast<long double>(u.Significand), u.Exponent - ScaleOffset);
        return u.Negative ? -magnitude : magnitude;
    }
}

SoftExtended::operator double() const {
    if (IsNan())
        return SignBit() ? -std::numeric_limits<double>::quiet_NaN()
                         : std::numeric_limits<double>::quiet_NaN();
    if (IsInf())
        return SignBit() ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (IsZero(*this)) return SignBit() ? -0.0 : 0.0;
    const Unpacked u = Unpack(*this);
    const int unbiased = u.Exponent - Bias;
    double magnitude;
    if (unbiased > 1023) {
        magnitude = std::numeric_limits<double>::infinity();
    } else {
        // 53 bits are kept, fewer for the double's subnormals.
        const int shift = unbiased >= -1022 ? 11 : 11 + (-1022 - unbiased);
        if (shift >= 65) {
            magnitude = 0;
        } else {
            std::uint64_t kept = shift == 64 ? 0 : u.Significand >> shift;
            const std::uint64_t rest =
                shift == 64 ? u.Significand : u.Significand & ((std::uint64_t{1} << shift) - 1);
            const std::uint64_t half = std::uint64_t{1} << (shift - 1);
            if (rest > half || (rest == half && (kept & 1))) ++kept;
            // Exact; beyond the largest double ldexp gives infinity itself.
            magnitude = std::ldexp(static_cast<double>(kept), u.Exponent - ScaleOffset + shift);
        }
    }
    return u.Negative ? -magnitude : magnitude;
}

SoftExtended::operator std::int64_t() const {
    constexpr std::int64_t indefinite = std::numeric_limits<std::int64_t>::min();
    if (!IsFinite()) return indefinite;
    if (IsZero(*this)) return 0;
    const Unpacked u = Unpack(*this);
    const int unbiased = u.Exponent - Bias;
    if (unbiased < 0) return 0;
    if (unbiased >= 63) return indefinite;  // also -2^63 itself
    const std::uint64_t magnitude = u.Significand >> (63 - unbiased);
    return u.Negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}

SoftExtended operator+(SoftExtended a, SoftExtended b) { return Sum(a, b); }

SoftExtended operator-(SoftExtended a, SoftExtended b) {
    // A NaN keeps its sign, as the x87 passes it on.
    return Sum(a, b.IsNan() ? b : -b);
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
    if (a.IsNan() || b.IsNan()) return PropagateNan(a, b);
    const bool negative = a.SignBit() != b.SignBit();
    if (a.IsInf() || b.IsInf()) return IsZero(a) || IsZero(b) ? Indefinite() : Infinity(negative);
    if (IsZero(a) || IsZero(b)) return Zero(negative);
    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    Wide product = static_cast<Wide>(x.Significand) * y.Significand;
    int e = x.Exponent + y.Exponent - SoftExtended::Bias + 1;
    if (!(product >> 127)) {
        product <<= 1;
        --e;
    }
    return RoundPack(negative, e, static_cast<std::uint64_t>(product >> 64),
                     static_cast<std::uint64_t>(product));
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
    if (a.IsNan() || b.IsNan()) return PropagateNan(a, b);
    const bool negative = a.SignBit() != b.SignBit();
    if (a.IsInf()) return b.IsInf() ? Indefinite() : Infinity(negative);
    if (b.IsInf()) return Zero(negative);
    if (IsZero(b)) return IsZero(a) ? Indefinite() : Infinity(negative);
    if (IsZero(a)) return Zero(negative);
    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    // 2^64 x / y in [2^63, 2^65), then 64 more quotient bits and whether a
    // remainder is left.
    const Wide first = (static_cast<Wide>(x.Significand) << 64) / y.Significand;
    const auto firstRest =
        static_cast<std::uint64_t>((static_cast<Wide>(x.Significand) << 64) % y.Significand);
    const Wide second = (static_cast<Wide>(firstRest) << 64) / y.Significand;
    const bool sticky = (static_cast<Wide>(firstRest) << 64) % y.Significand != 0;
    const auto low = static_cast<std::uint64_t>(second);
    int e = x.Exponent - y.Exponent + SoftExtended::Bias - 1;
    if (first >> 64) {
        const auto significand = static_cast<std::uint64_t>(first >> 1);
        const std::uint64_t extra =
            (static_cast<std::uint64_t>(first) << 63) | (low >> 1) | (low & 1) | (sticky ? 1 : 0);
        return RoundPack(negative, e + 1, significand, extra);
    }
    return RoundPack(negative, e, static_cast<std::uint64_t>(first), low | (sticky ? 1 : 0));
}

bool operator==(SoftExtended a, SoftExtended b) {
    if (a.IsNan() || b.IsNan()) return false;
    if (IsZero(a) && IsZero(b)) return true;
    return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

bool operator<(SoftExtended a, SoftExtended b) {
    if (a.IsNan() || b.IsNan()) return false;
    if (IsZero(a) && IsZero(b)) return false;
    if (a.SignBit() != b.SignBit()) return a.SignBit();
    const auto key = [](SoftExtended v) {
        return (static_cast<Wide>(v.SignExponent() & 0x7FFF) << 64) | v.Significand();
    };
    return a.SignBit() ? key(b) < key(a) : key(a) < key(b);
}

namespace {

// To an integral value; `nearest` rounds ties to even, else toward zero.
SoftExtended ToIntegral(SoftExtended v, bool nearest) {
    if (!v.IsFinite() || IsZero(v)) return v;
    const Unpacked u = Unpack(v);
    const int unbiased = u.Exponent - SoftExtended::Bias;
    if (unbiased >= 63) return v;
    if (unbiased < -1) return Zero(u.Negative);
    const int shift = 63 - unbiased;  // 1 .. 64
    std::uint64_t kept = shift == 64 ? 0 : u.Significand >> shift;
    if (nearest) {
        const std::uint64_t rest =
            shift == 64 ? u.Significand : u.Significand & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (rest > half || (rest == half && (kept & 1))) ++kept;
    }
    if (kept == 0) return Zero(u.Negative);
    const SoftExtended magnitude(kept);
    return u.Negative ? -magnitude : magnitude;
}

}  // namespace

SoftExtended NearbyInt(SoftExtended v) { return ToIntegral(v, true); }

SoftExtended Trunc(SoftExtended v) { return ToIntegral(v, false); }

SoftExtended Frexp(SoftExtended v, int* exponent) {
    *exponent = 0;
    if (!v.IsFinite() || IsZero(v)) return v;
    const Unpacked u = Unpack(v);
    *exponent = u.Exponent - (SoftExtended::Bias - 1);
    return SoftExtended::FromBits(static_cast<std::uint16_t>(SignOf(u.Negative) | (SoftExtended::Bias - 1)),
                                  u.Significand);
}

SoftExtended Ldexp(SoftExtended v, int exponent) {
    if (!v.IsFinite() || IsZero(v)) return v;
    const Unpacked u = Unpack(v);
    // Beyond these bounds every result is infinite or zero anyway.
    constexpr int Limit = 1 << 17;
    const int clamped = exponent > Limit ? Limit : (exponent < -Limit ? -Limit : exponent);
    return RoundPack(u.Negative, u.Exponent + clamped, u.Significand, 0);
}

}  // namespace kurvilo
