// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/ExactIntegral.h"

#include <utility>

#include "integration/detail/Dyadic.h"
#include "integration/detail/ExactArithmetic.h"

namespace kurvilo {

using detail::Dyadic;
using detail::ExactDyadic;
using detail::RoundQuotient;
using detail::Shifted;

namespace {

// n 2^e / 60, rounded once.
Real RoundSixtieths(const Dyadic& v) { return RoundQuotient(v, Integer(60)); }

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
        sum =
            detail::Sum(sum, {Integer(c.N * weight * (bPower - aPower)), c.E + e * static_cast<long>(k + 1)});
        aPower *= A;
        bPower *= B;
    }
    sixtieths_ = std::make_shared<const Dyadic>(std::move(sum));
}

Rational ExactValue(const ExactIntegral& integral) {
    const Dyadic& s = integral.Sixtieths();
    return s.E >= 0 ? Rational(Shifted(s.N, s.E), Integer(60)) : Rational(s.N, Shifted(Integer(60), -s.E));
}

Real ExactIntegral::Value() const { return RoundSixtieths(*sixtieths_); }

Real ExactIntegral::ErrorOf(Real approximation) const {
    Dyadic x = ExactDyadic(approximation);
    x.N *= 60;
    x.N = -x.N;
    return RoundSixtieths(detail::Sum(*sixtieths_, x));
}

}  // namespace kurvilo
