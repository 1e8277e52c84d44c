// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// max|g| over [lo, hi] for a polynomial g with rational coefficients, and
// exact answers to "is it at most t?" for rational t.
//
// The maximum lies at an end or at a zero of g'. Those zeros are enclosed
// in brackets of extended values, which give two binary fractions Low <=
// max <= High a few ulps squared apart; most questions are answered by
// them. A t between them is settled over the rationals: max|g| <= t holds
// exactly when g - t <= 0 and -g - t <= 0 on [lo, hi], and p <= 0 on an
// interval exactly when the factor of p with the zeros of odd multiplicity
// has no zero inside and the right sign there (Sturm's count of zeros).

#include <optional>
#include <utility>
#include <vector>

#include "Extended.h"
#include "integration/detail/ExactArithmetic.h"
#include "integration/detail/Dyadic.h"

namespace kurvilo::detail {

// Coefficient of x^j at j.
using RationalPolynomial = std::vector<Rational>;

// P / Q with Q > 0, not reduced: a gcd of numbers of many thousand bits
// would cost far more than everything else here.
struct Quotient {
    Integer P;
    Integer Q{1};
};
Quotient Over(const Dyadic& v, const Integer& d);
inline Quotient Times(const Quotient& x, const Quotient& y) {
    return {Integer(x.P * y.P), Integer(x.Q * y.Q)};
}
// The sign of x - y; for y = N 2^E (N >= 0) in linear time.
int Compare(const Quotient& x, const Quotient& y);
int Compare(const Quotient& x, const Dyadic& y);
Rational Reduced(const Quotient& q);
// q >= 0 to 128 significant bits, downward and upward, in the time of the
// leading bits' division.
std::pair<Dyadic, Dyadic> Shortened(const Quotient& q);
// The smallest extended value >= q (+inf beyond the largest one).
Real RoundedUpward(const Quotient& q);

// Whether p <= 0, or p < 0, at every point of [lo, hi] (lo <= hi).
bool NonPositiveOn(RationalPolynomial p, const Rational& lo, const Rational& hi);
bool NegativeOn(RationalPolynomial p, const Rational& lo, const Rational& hi);

class ExactMaximum {
public:
    ExactMaximum(RationalPolynomial g, Real lo, Real hi);

    // Low <= max|g| <= High; for numbers of many bits also the same
    // shortened to 128 significant bits (outward), which answer nearly
    // every question in linear time.
    const Quotient& Low() const { return low_; }
    const Quotient& High() const { return high_; }
    bool Exact() const { return exact_; }  // Low = High
    bool Long() const { return long_; }
    const Dyadic& ShortHigh() const { return shortHigh_; }
    // max|g| <= t, and max|g| < t, exactly.
    bool AtMost(const Quotient& t) const;
    bool Below(const Quotient& t) const;
    // The maximum exactly, where it is rational and of moderate size (it
    // is sought on each call: only tooltips ask).
    std::optional<Rational> Value() const;
    // The smallest extended value >= max|g|.
    Real Upward() const;

private:
    RationalPolynomial g_;
    Rational lo_, hi_;
    Quotient low_, high_;
    bool exact_ = false;
    bool long_ = false;
    Dyadic shortLow_, shortHigh_;
};

}  // namespace kurvilo::detail
