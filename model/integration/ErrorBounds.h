// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The classical error bounds of the closed rules in this program's
// conventions, and the smallest n whose bound meets a tolerance.
//
// h = (b - a)/n, and every rule is a sum over its panels of a local rule
// whose error follows from the remainder of interpolation:
// - rectangles at the right or left end point of each subinterval:
//   |int f - h f(x_j)| <= max|f'| h^2/2 per subinterval, so
//   |E| <= (b - a) h/2 max|f'| (attained by f = x);
// - chord trapezoid: E = -h^3/12 f''(xi) per subinterval, so
//   |E| <= (b - a) h^2/12 max|f''| (attained by f = x^2);
// - tangent trapezoid, the midpoint rule: E = h^3/24 f''(xi) per
//   subinterval, so |E| <= (b - a) h^2/24 max|f''|;
// - Simpson on every subinterval [x_{j-1}, x_j] with its midpoint m_j, a
//   parabola over two half-widths h/2: E = -(h/2)^5/90 f''''(xi) =
//   -h^5/2880 f''''(xi) per subinterval, so |E| <= (b - a) h^4/2880
//   max|f''''| (attained by f = x^4);
// - three-eighths over panels of three subintervals: E = -3h^5/80
//   f''''(xi) per panel, n/3 panels, so |E| <= (b - a) h^4/80 max|f''''|.
// These bound the error of exact arithmetic; the rounding of a run adds
// at most RoundingLevel (Comparison.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Extended.h"
#include "FunctionModel.h"
#include "integration/IntegrationRules.h"

namespace kurvilo {

// |E| <= (b - a) h^Power / Divisor * max|f^(Derivative)| on [a, b].
struct BoundTerms {
    int Derivative;
    int Power;
    int Divisor;
    std::uint32_t CountStep;  // n must be a multiple of it
};
// From the rule table; none for a rule without a bound (Romberg).
std::optional<BoundTerms> BoundTermsOf(IntegrationRule rule);

// A positive number exactly as it was typed: Digits times 10^Exponent.
struct ExactDecimal {
    std::string Digits;  // decimal digits, not all 0
    long Exponent = 0;
};

// The smallest decimal with `digits` significant digits that is >= v > 0,
// as the nearest extended value, which the general number format with
// `digits` digits writes as that decimal: a bound shown shortened stays a
// bound.
Real RoundUpToDigits(Real v, int digits);

// The bounds for one f on [a, b]. Every answer is decided exactly: the
// maximum of |f^(k)| lies at an end or at a zero of f^(k+1) and is
// enclosed between two binary fractions; a question that falls inside the
// enclosure is settled by counting the zeros of f^(k) - t and f^(k) + t
// over the rationals (Sturm sequences).
class ErrorBounds {
public:
    // Computes max|f'|, max|f''| and max|f''''| over [a, b].
    explicit ErrorBounds(const FunctionModel& f);
    ~ErrorBounds();
    ErrorBounds(const ErrorBounds&);
    ErrorBounds& operator=(const ErrorBounds&);

    // max|f^(k)| over [a, b], k = 1, 2 or 4: the smallest extended value
    // not below it, or with digits > 0 the smallest decimal of that many
    // significant digits not below it (as RoundUpToDigits).
    Real MaxAbsDerivative(int k, int digits = 0) const;
    // max|f^(k)| exactly where it is a rational number of moderate size:
    // numerator and denominator in decimal, reduced, the denominator > 0.
    std::optional<std::pair<std::string, std::string>> ExactMaxAbsDerivative(int k) const;
    // The rule's bound for n subintervals: the smallest extended value not
    // below it (+inf beyond the extended range), or with digits > 0 the
    // smallest decimal of that many significant digits not below it; none
    // for a rule without a bound and for n that the rule refuses.
    std::optional<Real> Bound(IntegrationRule rule, std::uint64_t n, int digits = 0) const;
    // The smallest admissible n whose exact bound is at most epsilon > 0,
    // the decimal as typed or an extended value; none without a bound and
    // when it would exceed MaxCount.
    std::optional<std::uint64_t> CountFor(IntegrationRule rule, const ExactDecimal& epsilon) const;
    std::optional<std::uint64_t> CountFor(IntegrationRule rule, Real epsilon) const;

    static constexpr std::uint64_t MaxCount = std::uint64_t{1} << 62;

    struct Exact;

private:
    std::shared_ptr<const Exact> exact_;
};

}  // namespace kurvilo
