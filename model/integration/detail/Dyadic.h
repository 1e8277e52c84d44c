// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exact binary fractions n 2^e, the form of every extended value, for the
// exact integral and the error bounds. Sums and products never reduce a
// fraction: with interval ends near the range limits the numbers have up
// to 100,000 bits, where every reduction (a gcd) would take a sizeable
// fraction of a second.

#include <algorithm>

#include "Extended.h"
#include "integration/detail/ExactArithmetic.h"

namespace kurvilo::detail {

struct Dyadic {
    Integer N;
    long E = 0;
};

// Multiplies (k > 0) or divides (k < 0, rounding down) an integer by 2^k.
Integer Shifted(const Integer& z, long k);
// The bits of |z|; 0 for 0.
long BitLength(const Integer& z);

// A finite value exactly.
Dyadic ExactDyadic(Real v);
Dyadic Sum(const Dyadic& a, const Dyadic& b);
inline Dyadic Product(const Dyadic& a, const Dyadic& b) { return {Integer(a.N * b.N), a.E + b.E}; }
inline Dyadic Negated(const Dyadic& a) { return {Integer(-a.N), a.E}; }
inline Dyadic Halved(const Dyadic& a) { return {a.N, a.E - 1}; }
inline Dyadic Magnitude(const Dyadic& a) { return {Integer(abs(a.N)), a.E}; }
inline int Sign(const Dyadic& a) { return a.N.sign(); }
// The sign of a - b.
inline int Compare(const Dyadic& a, const Dyadic& b) { return Sign(Sum(a, Negated(b))); }

// p / d for d > 0, rounded once to the nearest extended value, ties to
// even; p and d need not be reduced.
Real RoundQuotient(const Integer& p, const Integer& d);
// v / d for an integer d > 0, rounded once.
inline Real RoundQuotient(const Dyadic& v, const Integer& d) {
    return RoundQuotient(Shifted(v.N, std::max(v.E, 0L)), Shifted(d, std::max(-v.E, 0L)));
}

}  // namespace kurvilo::detail
