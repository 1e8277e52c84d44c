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
    return k >= 0 ? Integer(z << static_cast<unsigned long>(k))
                  : Integer(z >> static_cast<unsigned long>(-k));
}

long BitLength(const Integer& z) { return z == 0 ? 0 : static_cast<long>(msb(z)) + 1; }

// A finite value as n 2^e with an integer n.
struct Dyadic {
    Integer N;
    long E = 0;
};

Dyadic ExactDyadic(Real v) {
    if (v == 0) return {};
    int exponent = 0;
    // v = m 2^e with 0.5 <= |m| < 1, so m 2^64 is an integer below 2^64.
    const Real m = Frexp(Abs(v), &exponent);
    const Integer significand = static_cast<std::uint64_t>(Ldexp(m, SignificandBits));
    return {v < 0 ? Integer(-significand) : significand, static_cast<long>(exponent) - SignificandBits};
}

// a 2^ea + b 2^eb, exactly.
Dyadic Sum(const Dyadic& a, const Dyadic& b) {
    const long e = std::min(a.E, b.E);
    return {Integer(Shifted(a.N, a.E - e) + Shifted(b.N, b.E - e)), e};
}

// p / d for d > 0, rounded once; p and d need not be reduced.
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

// n 2^e / 60, rounded once.
Real RoundSixtieths(const Dyadic& v) {
    return RoundQuotient(Shifted(v.N, std::max(v.E, 0L)), Shifted(Integer(60), std::max(-v.E, 0L)));
}

}  // namespace

Rational ExactRational(Real v) {
    const Dyadic d = ExactDyadic(v);
    return d.E >= 0 ? Rational(Shifted(d.N, d.E)) : Rational(d.N, Shifted(Integer(1), -d.E));
}

Real RoundToReal(const Rational& q) { return RoundQuotient(numerator(q), denominator(q)); }

ExactIntegral::ExactIntegral(const FunctionModel& f) {
    // Both ends on the finer one's scale: a = A 2^e, b = B 2^e.
    const Dyadic a = ExactDyadic(f.IntervalStart);
    const Dyadic b = ExactDyadic(f.IntervalEnd);
    const long e = std::min(a.E, b.E);
    const Integer A = Shifted(a.N, a.E - e);
    const Integer B = Shifted(b.N, b.E - e);
    // 60 times the integral of c_k x^k over [a, b]:
    // c_k (60 / (k+1)) (B^(k+1) - A^(k+1)) 2^(e (k+1)).
    Integer aPower = A;
    Integer bPower = B;
    Dyadic sum;
    for (std::size_t k = 0; k < f.Coefficients.size(); ++k) {
        const Dyadic c = ExactDyadic(f.Coefficients[k]);
        const Integer weight = 60 / static_cast<int>(k + 1);
        sum = Sum(sum, {Integer(c.N * weight * (bPower - aPower)), c.E + e * static_cast<long>(k + 1)});
        aPower *= A;
        bPower *= B;
    }
    sum_ = sum.N;
    exponent_ = sum.E;
}

Rational ExactIntegral::Exact() const {
    return exponent_ >= 0 ? Rational(Shifted(sum_, exponent_), Integer(60))
                          : Rational(sum_, Shifted(Integer(60), -exponent_));
}

Real ExactIntegral::Value() const { return RoundSixtieths({sum_, exponent_}); }

Real ExactIntegral::ErrorOf(Real approximation) const {
    Dyadic x = ExactDyadic(approximation);
    x.N *= 60;
    x.N = -x.N;
    return RoundSixtieths(Sum({sum_, exponent_}, x));
}

}  // namespace kurvilo
