// SPDX-License-Identifier: GPL-3.0-or-later
#include "Newton.h"

namespace kurvilo {

namespace {

// 10^p by square and multiply; exact for every p from 1 to 14.
Real PowerOfTen(std::int32_t p) {
    Real result = 1;
    Real base = 10;
    std::int64_t e = p < 0 ? -static_cast<std::int64_t>(p) : p;
    while (e != 0) {
        if (e & 1) result = Mul(result, base);
        e >>= 1;
        if (e != 0) base = Mul(base, base);
    }
    return p < 0 ? Div(1, result) : result;
}

}  // namespace

// x_new = x_old - f(x_old) / f'(x_old) until the iterates agree in their
// integer part and first p decimals, cut off: trunc(F x_new) = trunc(F x_old)
// with F = 10^p. A zero derivative counts as the step limit.
NewtonOutcome NewtonIteration(const FunctionModel& f, Real startValue, std::int32_t precision) {
    const Real scale = PowerOfTen(precision);
    std::uint32_t k = 0;
    Real xNew = startValue;
    for (;;) {
        const Real xOld = xNew;
        if (f.DerivativeValue(xOld) == 0) {
            k = NewtonStepLimit;
            break;
        }
        const Real value = f.FunctionValue(xOld);
        const Real q = Div(value, f.DerivativeValue(xOld));
        xNew = Sub(xOld, q);
        ++k;
        const std::int64_t truncNew = TruncToInt64(Mul(scale, xNew));
        const std::int64_t truncOld = TruncToInt64(Mul(scale, xOld));
        if (truncNew == truncOld) break;
        if (k >= NewtonStepLimit) break;
    }

    NewtonOutcome outcome;
    outcome.Steps = k;
    outcome.Solution = xNew;
    if (k >= NewtonStepLimit) {
        outcome.Result = NewtonOutcome::Kind::NoZero;
    } else if (xNew <= f.IntervalStart || xNew >= f.IntervalEnd) {
        outcome.Result = NewtonOutcome::Kind::NotInInterval;
    } else {
        const std::int64_t rounded = RoundToInt64(Mul(scale, xNew));
        outcome.Result = NewtonOutcome::Kind::Found;
        outcome.Solution = Div(static_cast<Real>(rounded), scale);
    }
    return outcome;
}

}  // namespace kurvilo
