// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/ExactIntegral.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kurvilo {
namespace {

// The smallest subnormal is 2^-16445: no value has a finer spacing.
constexpr long FinestExponent = 16445;
constexpr int SignificandBits = std::numeric_limits<Real>::digits;

// Multiplies (k > 0) or divides (k < 0, rounding down) an integer by 2^k.
Integer Shifted(const Integer& z, long k) {
    return k >= 0 ? Integer(z << static_cast<unsigned long>(k)) : Integer(z >> static_cast<unsigned long>(-k));
}

long BitLength(const Integer& z) { return z == 0 ? 0 : static_cast<long>(msb(z)) + 1; }

}  // namespace

Rational ExactRational(Real v) {
    if (v == 0) return 0;
    int exponent = 0;
    // v = m 2^e with 0.5 <= |m| < 1, so m 2^64 is an integer below 2^64.
    const Real m = std::frexp(std::fabs(v), &exponent);
    const Integer significand = static_cast<std::uint64_t>(std::ldexp(m, SignificandBits));
    const long shift = static_cast<long>(exponent) - SignificandBits;
    const Rational q = shift >= 0 ? Rational(Shifted(significand, shift))
                                  : Rational(significand, Shifted(Integer(1), -shift));
    return v < 0 ? Rational(-q) : q;
}

Real RoundToReal(const Rational& q) {
    if (q == 0) return 0;
    const Integer p = abs(numerator(q));
    const Integer d = denominator(q);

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
        magnitude = std::ldexp(Real{1}, static_cast<int>(SignificandBits - k));
    else
        magnitude = std::ldexp(static_cast<Real>(n.convert_to<std::uint64_t>()), static_cast<int>(-k));
    return q < 0 ? -magnitude : magnitude;
}

ExactIntegral::ExactIntegral(const FunctionModel& f) {
    const Rational a = ExactRational(f.IntervalStart);
    const Rational b = ExactRational(f.IntervalEnd);
    // Integral of c_k x^k over [a, b] is c_k (b^(k+1) - a^(k+1)) / (k+1).
    Rational aPower = a;
    Rational bPower = b;
    for (std::size_t k = 0; k < f.Coefficients.size(); ++k) {
        value_ += ExactRational(f.Coefficients[k]) * (bPower - aPower) / static_cast<unsigned>(k + 1);
        aPower *= a;
        bPower *= b;
    }
}

}  // namespace kurvilo
