// SPDX-License-Identifier: GPL-3.0-or-later
#include "Integration.h"

#include <algorithm>
#include <cmath>

namespace kurvilo {

namespace detail {

bool CannotOverflow(const FunctionModel& f, std::uint64_t terms) {
    const Real reach = 4 * std::max(std::fabs(f.IntervalStart), std::fabs(f.IntervalEnd));
    const Real p = std::max(reach, Real{1});
    Real power = 1;
    Real bound = 0;
    for (const Real c : f.Coefficients) {
        bound = bound + std::fabs(c) * power;
        power = power * p;
    }
    // Twice the bounds, for the rounding on the way.
    const Real sums = bound * 6 * static_cast<Real>(terms + 2);
    const Real products = p * 2 * static_cast<Real>(terms + 2);
    return std::isfinite(power) && std::isfinite(sums) && std::isfinite(products);
}

bool HasDoubleCoefficients(const FunctionModel& f) {
    return std::all_of(f.Coefficients.begin(), f.Coefficients.end(),
                       [](Real c) { return static_cast<Real>(static_cast<double>(c)) == c; });
}

void NodeFailure(const FunctionModel& f, Real x) {
    // A node is finite unless forming it overflowed (Romberg's i*(b - a)).
    if (!std::isfinite(x)) Raise(ErrorKind::Overflow);
    f.FunctionValue(x);
    Raise(ErrorKind::Overflow);
}

}  // namespace detail

// Richardson step of order j - 1:
// R[i][j] = (4^(j-1) R[i+1][j-1] - R[i][j-1]) / (4^(j-1) - 1).
// powl gives 4^(j-1) exactly for these integral exponents, so the divisor
// can reuse it.
Real RombergExtrapolate(const RombergTableType& table, std::uint32_t i, std::uint32_t j) {
    const std::uint32_t previous = SubUInt32(j, 1);
    const Real power = powl(4.0L, static_cast<Real>(previous));
    if (!std::isfinite(power)) Raise(ErrorKind::Overflow);
    CheckIndex(previous, 1, RombergSize);
    CheckIndex(static_cast<long long>(i) + 1, 1, RombergSize);
    CheckIndex(i, 1, RombergSize);
    const Real upper = Mul(power, table[i + 1][previous]);
    const Real difference = Sub(upper, table[i][previous]);
    return Div(difference, Sub(power, 1));
}

}  // namespace kurvilo
