// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rational arithmetic behind the exact integral and the error bounds,
// kept out of their public headers: Boost.Multiprecision is parsed only by
// the units that compute with it.

#include <boost/multiprecision/cpp_int.hpp>
#include <vector>

#include "Extended.h"

namespace kurvilo {

class ExactIntegral;

using Integer = boost::multiprecision::cpp_int;
using Rational = boost::multiprecision::cpp_rational;

// The value of an extended real, exactly. v must be finite.
Rational ExactRational(Real v);

// q rounded to the nearest extended value, ties to even: with the
// subnormals' fixed spacing below 2^-16382 and an infinity where the
// rounded magnitude passes the largest finite value.
Real RoundToReal(const Rational& q);

// The integral itself, unrounded.
Rational ExactValue(const ExactIntegral& integral);

}  // namespace kurvilo
