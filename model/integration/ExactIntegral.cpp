// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/ExactIntegral.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kurvilo {
namespace {

static_assert(sizeof(unsigned long) == 8, "a 64-bit significand goes through one unsigned long");

// The smallest subnormal is 2^-16445: no value has a finer spacing.
constexpr long FinestExponent = 16445;
constexpr int SignificandBits = std::numeric_limits<Real>::digits;

// Multiplies (k > 0) or divides (k < 0) an integer by 2^k.
mpz_class Shifted(const mpz_class& z, long k) {
    mpz_class r;
    if (k >= 0)
        mpz_mul_2exp(r.get_mpz_t(), z.get_mpz_t(), static_cast<mp_bitcnt_t>(k));
    else
        mpz_fdiv_q_2exp(r.get_mpz_t(), z.get_mpz_t(), static_cast<mp_bitcnt_t>(-k));
    return r;
}

long BitLength(const mpz_class& z) { return static_cast<long>(mpz_sizeinbase(z.get_mpz_t(), 2)); }

}  // namespace

mpq_class ExactRational(Real v) {
    if (v == 0) return mpq_class(0);
    int exponent = 0;
    // v = m 2^e with 0.5 <= |m| < 1, so m 2^64 is an integer below 2^64.
    const Real m = std::frexp(std::fabs(v), &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(m, SignificandBits));
    mpq_class q{mpz_class(static_cast<unsigned long>(significand))};
    const long shift = static_cast<long>(exponent) - SignificandBits;
    if (shift >= 0)
        mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(shift));
    else
        mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(-shift));
    return v < 0 ? mpq_class(-q) : q;
}

Real RoundToReal(const mpq_class& q) {
    if (sgn(q) == 0) return 0;
    const mpz_class p = abs(q.get_num());
    const mpz_class& d = q.get_den();

    // |q| lies in [2^(e-1), 2^e): t = bits(p) - bits(d) gives e = t or t + 1.
    const long t = BitLength(p) - BitLength(d);
    const bool above = t >= 0 ? p >= Shifted(d, t) : Shifted(p, -t) >= d;
    const long e = above ? t + 1 : t;

    // The spacing of extended values around |q| is 2^-k: 64 significant
    // bits, never finer than the subnormals'. N = floor(|q| 2^k), with the
    // rest decided against the half.
    const long k = std::min<long>(SignificandBits - e, FinestExponent);
    const mpz_class scaledP = Shifted(p, std::max<long>(k, 0));
    const mpz_class scaledD = Shifted(d, std::max<long>(-k, 0));
    mpz_class n, rest;
    mpz_fdiv_qr(n.get_mpz_t(), rest.get_mpz_t(), scaledP.get_mpz_t(), scaledD.get_mpz_t());
    const int half = cmp(mpz_class(2 * rest), scaledD);
    if (half > 0 || (half == 0 && mpz_odd_p(n.get_mpz_t()))) ++n;

    // N <= 2^64; the product with 2^-k overflows to infinity by itself.
    Real magnitude;
    if (BitLength(n) > SignificandBits)
        magnitude = std::ldexp(Real{1}, static_cast<int>(SignificandBits - k));
    else
        magnitude =
            std::ldexp(static_cast<Real>(static_cast<std::uint64_t>(n.get_ui())), static_cast<int>(-k));
    return sgn(q) < 0 ? -magnitude : magnitude;
}

ExactIntegral::ExactIntegral(const FunctionModel& f) {
    const mpq_class a = ExactRational(f.IntervalStart);
    const mpq_class b = ExactRational(f.IntervalEnd);
    // Integral of c_k x^k over [a, b] is c_k (b^(k+1) - a^(k+1)) / (k+1).
    mpq_class aPower = a;
    mpq_class bPower = b;
    for (std::size_t k = 0; k < f.Coefficients.size(); ++k) {
        value_ += ExactRational(f.Coefficients[k]) * (bPower - aPower) / static_cast<unsigned long>(k + 1);
        aPower *= a;
        bPower *= b;
    }
}

}  // namespace kurvilo
