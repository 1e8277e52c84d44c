// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exact integral of f over [a, b] and exact errors of approximations.
//
// Every coefficient and both interval ends are binary fractions, so the
// integral sum c_k (b^(k+1) - a^(k+1)) / (k+1) is a rational number:
// Boost.Multiprecision computes it without rounding (header-only, so the
// browser build has it as well), and it is rounded once, to the nearest
// extended value.

#include <boost/multiprecision/cpp_int.hpp>

#include "Extended.h"
#include "FunctionModel.h"

namespace kurvilo {

using Integer = boost::multiprecision::cpp_int;
using Rational = boost::multiprecision::cpp_rational;

// The value of an extended real, exactly. v must be finite.
Rational ExactRational(Real v);

// q rounded to the nearest extended value, ties to even: with the
// subnormals' fixed spacing below 2^-16382 and an infinity where the
// rounded magnitude passes the largest finite value.
Real RoundToReal(const Rational& q);

class ExactIntegral {
public:
    explicit ExactIntegral(const FunctionModel& f);

    Rational Exact() const;
    // The integral, rounded once.
    Real Value() const;
    // exact - approximation, formed exactly and rounded once.
    Real ErrorOf(Real approximation) const;

private:
    // The integral is sum_ 2^exponent_ / 60: 60 is a multiple of every
    // k + 1 and everything else is a binary fraction. Kept so, no rational
    // is ever reduced: with ends near the range limits the numbers have
    // 100,000 bits, where every reduction would take a sizeable fraction
    // of a second.
    Integer sum_;
    long exponent_ = 0;
};

}  // namespace kurvilo
