// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoftExtended.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>

namespace kurvilo {

namespace {

// Wide enough for the full product of two 64-bit significands, so multiplication, division and
// Log2 can keep their low bits until the one final rounding.
__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t IntegerBit = SoftExtended::IntegerBit;
constexpr std::uint64_t QuietBit = SoftExtended::QuietBit;
constexpr int ScaleOffset = SoftExtended::ScaleOffset;

// A finite nonzero value with its significand shifted until the integer bit
// is set; a subnormal gets an exponent of 0 or below.
struct Unpacked {
    bool Negative;
    // Biased as in the stored format: the value is Significand 2^(Exponent - ScaleOffset).
    int Exponent;
    std::uint64_t Significand;
};

bool IsZero(SoftExtended v) { return (v.SignExponent() & 0x7FFF) == 0 && v.Significand() == 0; }

SoftExtended Zero(bool negative) { return SoftExtended::FromBits(SoftExtended::SignOf(negative), 0); }
SoftExtended Infinity(bool negative) { return SoftExtended::Infinity(negative); }
SoftExtended Indefinite() { return SoftExtended::Indefinite(); }

// As the x87 passes NaN on: quietened, of two the one with the larger
// significand.
SoftExtended PropagateNan(SoftExtended a, SoftExtended b) {
    SoftExtended pick = a;
    // At least one operand has to be a NaN, so if a is none, b is taken unseen. Equal significands
    // keep a.
    if (!a.IsNan() || (b.IsNan() && b.Significand() > a.Significand())) pick = b;
    return SoftExtended::FromBits(pick.SignExponent(), pick.Significand() | QuietBit);
}

// v must not be zero: countl_zero would give 64, and a shift by 64 is undefined. The smallest
// subnormal (significand 1, stored exponent 0) is shifted by 63 and comes out with exponent 0 - 63
// + 1 = -62.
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

// The value passed is (significand + extra 2^-64) 2^(e - ScaleOffset). The top bit of extra is
// half a unit in the last place, and a nonzero bit further down breaks a tie.
SoftExtended RoundPack(bool negative, int e, std::uint64_t significand, std::uint64_t extra) {
    return SoftExtended::Round(negative, e, significand, extra);
}

int LeadingZeros(Wide w) {
    const auto high = static_cast<std::uint64_t>(w >> 64);
    return high ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(w));
}

}  // namespace

// Special operands are settled first, NaN before infinity before zero, because Unpack takes
// neither zeros nor values without a real exponent. The rest is summed in 128 bits and rounded
// once.
SoftExtended SoftExtended::GeneralSum(SoftExtended a, SoftExtended b) {
    if (a.IsNan() || b.IsNan()) return PropagateNan(a, b);
    if (a.IsInf()) return b.IsInf() && b.SignBit() != a.SignBit() ? Indefinite() : a;
    if (b.IsInf()) return b;
    if (IsZero(a)) return IsZero(b) ? Zero(a.SignBit() && b.SignBit()) : b;
    if (IsZero(b)) return a;

    Unpacked x = Unpack(a);
    Unpacked y = Unpack(b);
    // The larger magnitude goes first, so big - small cannot wrap and the result takes the sign of
    // x.
    if (x.Exponent < y.Exponent || (x.Exponent == y.Exponent && x.Significand < y.Significand))
        std::swap(x, y);
    // Significands at bits 126..63 leave a carry bit above and 63 guard bits
    // below; what is shifted out further sticks to bit 0.
    const Wide big = static_cast<Wide>(x.Significand) << 63;
    Wide small = static_cast<Wide>(y.Significand) << 63;
    const int distance = x.Exponent - y.Exponent;
    // At 127 places or more nothing of small is left but the sticky bit, and a shift by 128 or
    // more would be undefined.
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
        // A carry into bit 127 moves the sum back one place; the bit that falls out is kept as
        // sticky so that rounding still sees it.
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
        // Brings the leading bit back to 126. For 1 - 0.5, s is 2^125 with two leading zeros, so
        // it moves one place and e drops by one.
        const int shift = LeadingZeros(s) - 1;
        s <<= shift;
        e -= shift;
    }
    // Bits 126..63 are the significand. Bit 63 leaves the low half with the shift by one, which
    // puts the 63 guard bits at the top of extra.
    return RoundPack(x.Negative, e, static_cast<std::uint64_t>(s >> 63), static_cast<std::uint64_t>(s) << 1);
}

// Copies the bits: 8 bytes of significand, then 2 of sign and exponent, in little-endian order.
// Padding behind these ten bytes is not read.
SoftExtended SoftExtended::FromX87(long double v) {
    static_assert(std::numeric_limits<long double>::digits != 64 || sizeof(long double) >= 10);
    SoftExtended x;
    std::memcpy(&x.significand_, &v, 8);
    std::memcpy(&x.signExponent_, reinterpret_cast<const char*>(&v) + 8, 2);
    return x;
}

SoftExtended::operator long double() const {
    // With a 64-bit significand the bits are copied back as they are, NaN payloads included; the
    // wider format below gets a plain quiet NaN instead.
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

// Rounds from the full 64 bits straight to the bits the double can hold, ties to even, so a
// subnormal result is not rounded twice.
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
        // From 65 on the value is below 2^-1075, half the smallest double subnormal, and gives
        // zero. At exactly 64 it may still round up to that subnormal, and the shifts below treat
        // 64 apart because shifting by the full width is undefined.
        if (shift >= 65) {
            magnitude = 0;
        } else {
            std::uint64_t kept = shift == 64 ? 0 : u.Significand >> shift;
            const std::uint64_t rest =
                shift == 64 ? u.Significand : u.Significand & ((std::uint64_t{1} << shift) - 1);
            const std::uint64_t half = std::uint64_t{1} << (shift - 1);
            // A carry can make kept 2^53, which a double still holds exactly.
            if (rest > half || (rest == half && (kept & 1))) ++kept;
            // Exact; beyond the largest double ldexp gives infinity itself.
            magnitude = std::ldexp(static_cast<double>(kept), u.Exponent - ScaleOffset + shift);
        }
    }
    return u.Negative ? -magnitude : magnitude;
}

// Truncates toward zero. NaN, infinities and magnitudes from 2^63 up give the smallest int64.
SoftExtended::operator std::int64_t() const {
    constexpr std::int64_t indefinite = std::numeric_limits<std::int64_t>::min();
    if (!IsFinite()) return indefinite;
    if (IsZero(*this)) return 0;
    const Unpacked u = Unpack(*this);
    const int unbiased = u.Exponent - Bias;
    if (unbiased < 0) return 0;
    if (unbiased >= 63) return indefinite;  // also -2^63 itself
    // The integer bit has weight 2^unbiased, so this drops the fraction. For -2.5, unbiased is 1,
    // the shift is 62 and the top two bits give 2, hence -2.
    const std::uint64_t magnitude = u.Significand >> (63 - unbiased);
    return u.Negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}

SoftExtended::operator std::uint64_t() const {
    // Negative values as the conversion through int64 gives them.
    if (SignBit()) return static_cast<std::uint64_t>(static_cast<std::int64_t>(*this));
    // Without a sign bit, NaN and infinity give 0, as do values from 2^64 up; int64's smallest
    // value is no marker here.
    if (!IsFinite() || IsZero(*this)) return 0;
    const Unpacked u = Unpack(*this);
    const int unbiased = u.Exponent - Bias;
    if (unbiased < 0 || unbiased >= 64) return 0;
    return u.Significand >> (63 - unbiased);
}

SoftExtended SoftExtended::GeneralProduct(SoftExtended a, SoftExtended b) {
    if (a.IsNan() || b.IsNan()) return PropagateNan(a, b);
    const bool negative = a.SignBit() != b.SignBit();
    if (a.IsInf() || b.IsInf()) return IsZero(a) || IsZero(b) ? Indefinite() : Infinity(negative);
    if (IsZero(a) || IsZero(b)) return Zero(negative);
    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    // Both significands lie in [2^63, 2^64), so the product lies in [2^126, 2^128) and needs at
    // most one place of normalising.
    Wide product = static_cast<Wide>(x.Significand) * y.Significand;
    // One bias is taken off because both exponents carry it; the + 1 assumes a product of 2 or
    // more. 1.5 * 1.5 keeps it, 1 * 1 gives 2^126 and loses it again below.
    int e = x.Exponent + y.Exponent - SoftExtended::Bias + 1;
    if (!(product >> 127)) {
        product <<= 1;
        --e;
    }
    // The low half holds the remaining bits of the exact product, so no separate sticky bit is
    // needed.
    return RoundPack(negative, e, static_cast<std::uint64_t>(product >> 64),
                     static_cast<std::uint64_t>(product));
}

SoftExtended SoftExtended::GeneralQuotient(SoftExtended a, SoftExtended b) {
    if (a.IsNan() || b.IsNan()) return PropagateNan(a, b);
    const bool negative = a.SignBit() != b.SignBit();
    if (a.IsInf()) return b.IsInf() ? Indefinite() : Infinity(negative);
    if (b.IsInf()) return Zero(negative);
    // A nonzero value over zero is an infinity with the combined sign; zero over zero has no
    // value.
    if (IsZero(b)) return IsZero(a) ? Indefinite() : Infinity(negative);
    if (IsZero(a)) return Zero(negative);
    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    // 2^64 x / y in [2^63, 2^65), then 64 more quotient bits and whether a
    // remainder is left.
    const Wide first = (static_cast<Wide>(x.Significand) << 64) / y.Significand;
    // The remainder is smaller than the divisor, so the second division yields at most 64 bits and
    // its cast loses nothing.
    const auto firstRest =
        static_cast<std::uint64_t>((static_cast<Wide>(x.Significand) << 64) % y.Significand);
    const Wide second = (static_cast<Wide>(firstRest) << 64) / y.Significand;
    const bool sticky = (static_cast<Wide>(firstRest) << 64) % y.Significand != 0;
    const auto low = static_cast<std::uint64_t>(second);
    int e = x.Exponent - y.Exponent + SoftExtended::Bias - 1;
    // Bit 64 is set when x's significand is at least y's. 1 / 1 gives 2^64 and takes this branch;
    // 1 / 3 stays below and uses e as it is.
    if (first >> 64) {
        // The bit dropped from first becomes the top bit of extra; the bit that low loses in its
        // shift is put back as sticky.
        const auto significand = static_cast<std::uint64_t>(first >> 1);
        const std::uint64_t extra =
            (static_cast<std::uint64_t>(first) << 63) | (low >> 1) | (low & 1) | (sticky ? 1 : 0);
        return RoundPack(negative, e + 1, significand, extra);
    }
    return RoundPack(negative, e, static_cast<std::uint64_t>(first), low | (sticky ? 1 : 0));
}

namespace {

// To an integral value; `nearest` rounds ties to even, else toward zero.
SoftExtended ToIntegral(SoftExtended v, bool nearest) {
    if (!v.IsFinite() || IsZero(v)) return v;
    const Unpacked u = Unpack(v);
    const int unbiased = u.Exponent - SoftExtended::Bias;
    // From 2^63 up no bit has a weight below one, so the value is integral already.
    if (unbiased >= 63) return v;
    // Magnitudes below one half give zero in both modes, with the sign kept. This also bounds the
    // shift at 64.
    if (unbiased < -1) return Zero(u.Negative);
    const int shift = 63 - unbiased;  // 1 .. 64
    std::uint64_t kept = shift == 64 ? 0 : u.Significand >> shift;
    if (nearest) {
        const std::uint64_t rest =
            shift == 64 ? u.Significand : u.Significand & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        // Ties go to even: 2.5 leaves kept = 2 with rest equal to half and stays 2, while 3.5
        // leaves 3 and becomes 4. The increment cannot overflow, as the shift is at least 1.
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
    return SoftExtended::FromBits(
        static_cast<std::uint16_t>(SoftExtended::SignOf(u.Negative) | (SoftExtended::Bias - 1)),
        u.Significand);
}

SoftExtended Ldexp(SoftExtended v, int exponent) {
    if (!v.IsFinite() || IsZero(v)) return v;
    const Unpacked u = Unpack(v);
    // Beyond these bounds every result is infinite or zero anyway.
    constexpr int Limit = 1 << 17;
    // Clamping keeps the addition below from overflowing an int.
    const int clamped = exponent > Limit ? Limit : (exponent < -Limit ? -Limit : exponent);
    return RoundPack(u.Negative, u.Exponent + clamped, u.Significand, 0);
}

}  // namespace kurvilo

namespace kurvilo {

// Squares and multiplies along the bits of the exponent: 5 is 101 in binary, so the result is base
// * base^4. Exponent 0 gives 1 for every base.
SoftExtended PowInt(SoftExtended base, int exponent) {
    SoftExtended result(1);
    // Negating as unsigned gives the right magnitude for the smallest int too, where a signed
    // negation would overflow.
    unsigned n = exponent < 0 ? 0u - static_cast<unsigned>(exponent) : static_cast<unsigned>(exponent);
    for (SoftExtended square = base; n != 0; n >>= 1, square *= square)
        if (n & 1) result *= square;
    // The reciprocal is taken once at the end, so a power that overflows gives zero here.
    return exponent < 0 ? SoftExtended(1) / result : result;
}

SoftExtended Floor(SoftExtended v) {
    const SoftExtended t = Trunc(v);
    // Truncation moves negative values up: -2.5 becomes -2, which is above v, so one is taken off
    // to reach -3.
    return t > v ? t - SoftExtended(1) : t;
}

SoftExtended Ceil(SoftExtended v) {
    const SoftExtended t = Trunc(v);
    return t < v ? t + SoftExtended(1) : t;
}

// NaN, zero, negative and infinite arguments are settled by Log2; a positive finite factor leaves
// those results as they are.
SoftExtended Log10(SoftExtended v) {
    // log10 2 = 0.30102999566398119521...
    return Log2(v) * SoftExtended(0x1.34413509f79fef32p-2L);
}

SoftExtended Pow(SoftExtended x, SoftExtended y) {
    // Settled before the logarithm, since an infinite y times log2 1 = 0 would be NaN.
    if (x == SoftExtended(1)) return x;
    const SoftExtended t = y * Log2(x);
    // A negative x arrives here as NaN from Log2. A logarithm of minus infinity, as for x = 0 with
    // y > 0, gives 0.
    if (!t.IsFinite()) return t.IsNan() ? t : (t.SignBit() ? SoftExtended(0) : t);
    // 2^t = 2^n 2^f with 0 <= f < 1; beyond the range n is clamped.
    const SoftExtended n = Floor(t);
    // Floor keeps f nonnegative for negative t as well: -2.5 splits into n = -3 and f = 0.5. The
    // fraction is handled in double, so the result carries a double's accuracy, not 64 bits.
    const double f = static_cast<double>(t - n);
    constexpr double Limit = 40000;
    // The bound lies beyond the exponent range, so Ldexp still gives infinity or zero, and the
    // conversion to int stays in range.
    const double whole = std::fmax(std::fmin(static_cast<double>(n), Limit), -Limit);
    return Ldexp(SoftExtended(std::exp2(f)), static_cast<int>(whole));
}

SoftExtended NextAfter(SoftExtended from, SoftExtended to) {
    if (from.IsNan() || to.IsNan()) return from.IsNan() ? from : to;
    if (from == to) return to;
    // Zero has no neighbour by counting bits, so the step is to the smallest subnormal on the side
    // of `to`.
    if (IsZero(from)) return SoftExtended::FromBits(SoftExtended::SignOf(to < from), 1);
    unsigned signExponent = from.SignExponent();
    std::uint64_t significand = from.Significand();
    const bool exponentZero = (signExponent & 0x7FFF) == 0;
    // True when the step increases the magnitude: upwards from a positive value or downwards from
    // a negative one.
    if ((from < to) != from.SignBit()) {
        // Away from zero: a carry out of the significand starts the next
        // binade, the largest subnormal's carry the smallest normal.
        if (significand == ~std::uint64_t{0}) {
            // Past the largest finite value this forms infinity's bits.
            significand = IntegerBit;
            ++signExponent;
        } else if (++significand == IntegerBit && exponentZero) {
            ++signExponent;
        }
    } else if (significand == IntegerBit && !exponentZero) {
        --signExponent;
        // The lowest value of a binade steps to the all-ones significand below it; from infinity
        // that is the largest finite value. From the smallest normal the exponent reaches 0, and
        // the largest subnormal has the integer bit clear.
        significand = (signExponent & 0x7FFF) == 0 ? IntegerBit - 1 : ~std::uint64_t{0};
    } else {
        --significand;
    }
    return SoftExtended::FromBits(signExponent, significand);
}

std::ostream& operator<<(std::ostream& out, SoftExtended v) {
    if constexpr (std::numeric_limits<long double>::digits == 64) {
        return out << static_cast<long double>(v);
    } else {
        // A double cannot show all 64 bits, so the exact fields follow in hexadecimal. The stream
        // is left in decimal.
        return out << static_cast<double>(v) << " [" << std::hex << v.SignExponent() << ':' << v.Significand()
                   << std::dec << ']';
    }
}

namespace {

// y^2 for y = m 2^126 with 1 <= m < 2: the product's bits from 2^126 up,
// truncated.
Wide SquareQ126(Wide y) {
    // y has to be below 2^127, so that the result, below 2^128, still fits.
    const auto high = static_cast<std::uint64_t>(y >> 64);
    const auto low = static_cast<std::uint64_t>(y);
    const Wide hh = static_cast<Wide>(high) * high;
    const Wide hl = static_cast<Wide>(high) * low;
    const Wide ll = static_cast<Wide>(low) * low;
    // y^2 = hh 2^128 + hl 2^65 + ll
    const Wide middle = hl << 65;
    const Wide bottom = middle + ll;
    // The upper bits of hl 2^65 do not fit in middle and are added here; a sum smaller than one of
    // its terms tells of a carry out of bottom.
    const Wide top = hh + (hl >> 63) + (bottom < middle ? 1 : 0);
    return (top << 2) | (bottom >> 126);
}

}  // namespace

SoftExtended Log2(SoftExtended v) {
    if (v.IsNan()) return v;
    // Comes before the sign test so that negative zero also gives minus infinity, not NaN.
    if (IsZero(v)) return Infinity(true);
    if (v.SignBit()) return Indefinite();
    if (v.IsInf()) return v;
    // v = m 2^whole, 1 <= m < 2; log2 m bit by bit: squaring m doubles
    // its logarithm, and a square of 2 or more carries a bit out.
    const Unpacked u = Unpack(v);
    const int whole = u.Exponent - SoftExtended::Bias;
    constexpr int FractionBits = 68;
    Wide y = static_cast<Wide>(u.Significand) << 63;
    Wide fraction = 0;
    for (int k = 0; k < FractionBits; ++k) {
        y = SquareQ126(y);
        const bool carry = (y >> 127) != 0;
        // Halving takes 1 off the logarithm, leaving its fraction for the next bit. A logarithm of
        // 0.625 doubles to 1.25, 0.5 and 1.0, which yields the bits 1, 0, 1.
        if (carry) y >>= 1;
        fraction = (fraction << 1) | (carry ? 1 : 0);
    }
    // whole + fraction 2^-68 as a sign and a magnitude in units of 2^-68.
    const bool negative = whole < 0;
    const Wide units = static_cast<Wide>(negative ? -whole : whole) << FractionBits;
    // fraction is always added to whole, so with a negative whole it reduces the magnitude: 0.75
    // is 1.5 * 2^-1, giving -(1 - 0.585) = -0.415. units has its low 68 bits clear, so the OR is
    // an addition.
    Wide magnitude = negative ? units - fraction : units | fraction;
    // Reached for v = 1, and needed because zero has no leading bit to normalise to.
    if (magnitude == 0) return Zero(false);
    const int shift = LeadingZeros(magnitude);
    magnitude <<= shift;
    // The exponent undoes the shift, the 2^-68 unit and the 64 bits cut off. For v = 2, magnitude
    // is 2^68 and shift 59, so e is ScaleOffset - 63 and the result is exactly 1.
    return RoundPack(negative, ScaleOffset + 64 - FractionBits - shift,
                     static_cast<std::uint64_t>(magnitude >> 64), static_cast<std::uint64_t>(magnitude));
}

}  // namespace kurvilo
