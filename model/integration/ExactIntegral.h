// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exact integral of f over [a, b] and exact errors of approximations.
//
// Every coefficient and both interval ends are binary fractions, so the
// integral sum c_k (b^(k+1) - a^(k+1)) / (k+1) is a rational number:
// Boost.Multiprecision computes it without rounding (header-only, so the
// browser build has it as well; detail/ExactArithmetic.h), and it is
// rounded once, to the nearest extended value.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Extended.h"
#include "FunctionModel.h"
#include "integration/IntegrationRules.h"

namespace kurvilo {

namespace detail {
struct Dyadic;
}

class ExactIntegral {
public:
    explicit ExactIntegral(const FunctionModel& f);

    // The integral, rounded once.
    Real Value() const;
    // exact - approximation, formed exactly and rounded once.
    Real ErrorOf(Real approximation) const;
    // The integral as a reduced fraction, numerator and denominator in
    // decimal, where neither has more than maxDigits digits.
    std::optional<std::pair<std::string, std::string>> Fraction(int maxDigits) const;
    // exact - the rule's value in exact arithmetic (exact nodes, exact
    // sums) for the count (Romberg: levels, at least 2), rounded once: the
    // error of the rule itself, without a run's rounding.
    Real RuleError(IntegrationRule rule, std::uint32_t count) const;
    // 60 times the integral: 60 is a multiple of every k + 1 and everything
    // else is a binary fraction. Kept so, no rational is ever reduced: with
    // ends near the range limits the numbers have 100,000 bits, where every
    // reduction would take a sizeable fraction of a second.
    const detail::Dyadic& Sixtieths() const { return *sixtieths_; }

private:
    std::shared_ptr<const detail::Dyadic> sixtieths_;
    FunctionModel f_;
};

}  // namespace kurvilo
