// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/detail/Dyadic.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kurvilo::detail {
namespace {

// The smallest subnormal is 2^-16445: no value has a finer spacing.
constexpr long FinestExponent = 16445;
constexpr int SignificandBits = std::numeric_limits<Real>::digits;

}  // namespace

Integer Shifted(const Integer& z, long k) {
    return k >= 0 ? Integer(z << static_cast<unsigned long>(k))
                  : Integer(z >> static_cast<unsigned long>(-k));
}

long BitLength(const Integer& z) {
    if (z == 0) return 0;
    return static_cast<long>(z < 0 ? msb(Integer(-z)) : msb(z)) + 1;
}

Dyadic ExactDyadic(Real v) {
    if (v == 0) return {};
    int exponent = 0;
    // v = m 2^e with 0.5 <= |m| < 1, so m 2^64 is an integer below 2^64.
    const Real m = Frexp(Abs(v), &exponent);
    const Integer significand = static_cast<std::uint64_t>(Ldexp(m, SignificandBits));
    return {v < 0 ? Integer(-significand) : significand, static_cast<long>(exponent) - SignificandBits};
}

Dyadic Sum(const Dyadic& a, const Dyadic& b) {
    const long e = std::min(a.E, b.E);
    return {Integer(Shifted(a.N, a.E - e) + Shifted(b.N, b.E - e)), e};
}

Real RoundQuotient(const Integer& numerator, const Integer& d) {
    if (numerator == 0) return 0;
    const Integer p = abs(numerator);

    // |q| lies in [2^(e-1), 2^e): t = bits(p) - bits(d) gives e = t or t + 1.
    const long t = BitLength(p) - BitLength(d);
    const bool above = t >= 0 ? p >= Shifted(d, t) : Shifted(p, -t) >= d;
    const long e = above ? t + 1 : t;

    // The spacing of extended values around |q| is 2^-k: 64 significant
    // bits, never finer than the subnormals'. N = floor(|q| 2^k), with the
    // rest decided against the half.
    const long k = std::min<long>(SignificandBits - e, FinestExponent);
    const Integer scaledP = Shifted(p, std::max<long>(k, 0));
    const Integer scaledD = Shifted(d, std::max<long>(-k, 0));
    Integer n, rest;
    divide_qr(scaledP, scaledD, n, rest);
    const Integer twiceRest = rest << 1;
    if (twiceRest > scaledD || (twiceRest == scaledD && bit_test(n, 0))) ++n;

    // N <= 2^64; the product with 2^-k overflows to infinity by itself.
    Real magnitude;
    if (BitLength(n) > SignificandBits)
        magnitude = Ldexp(Real{1}, static_cast<int>(SignificandBits - k));
    else
        magnitude = Ldexp(static_cast<Real>(n.convert_to<std::uint64_t>()), static_cast<int>(-k));
    return numerator < 0 ? -magnitude : magnitude;
}

}  // namespace kurvilo::detail
