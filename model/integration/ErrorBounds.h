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

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "Extended.h"
#include "FunctionModel.h"
#include "integration/IntegrationRules.h"

namespace kurvilo {

namespace detail {
struct Dyadic;
}

// |E| <= (b - a) h^Power / Divisor * max|f^(Derivative)| on [a, b].
struct BoundTerms {
    int Derivative;
    int Power;
    int Divisor;
    std::uint32_t CountStep;  // n must be a multiple of it
};
// None for Romberg, which has no bound of this form.
std::optional<BoundTerms> BoundTermsOf(IntegrationRule rule);

// The smallest decimal with `digits` significant digits that is >= v > 0,
// as the nearest extended value, which the general number format with
// `digits` digits writes as that decimal: a bound shown shortened stays a
// bound.
Real RoundUpToDigits(Real v, int digits);

class ErrorBounds {
public:
    // Computes max|f'|, max|f''| and max|f''''| over [a, b].
    explicit ErrorBounds(const FunctionModel& f);

    // max|f^(k)| over [a, b], rounded upward; k is 1, 2 or 4.
    Real MaxAbsDerivative(int k) const { return maxima_[static_cast<std::size_t>(k)]; }
    // The rule's bound for n subintervals, rounded upward (+inf when it
    // exceeds the extended range), or with digits > 0 to that many
    // significant decimal digits (RoundUpToDigits); none for Romberg and
    // for n that the rule refuses.
    std::optional<Real> Bound(IntegrationRule rule, std::uint64_t n, int digits = 0) const;
    // The smallest n whose Bound is <= epsilon (epsilon > 0); none for
    // Romberg and when it would exceed MaxCount.
    std::optional<std::uint64_t> CountFor(IntegrationRule rule, Real epsilon) const;

    static constexpr std::uint64_t MaxCount = std::uint64_t{1} << 62;

private:
    std::shared_ptr<const detail::Dyadic> width_;  // b - a, exactly
    std::array<Real, 5> maxima_{};
};

}  // namespace kurvilo
