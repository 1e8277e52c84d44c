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

// Appends x and returns its entry, or nothing once the record is full.
NewtonIterate* Record(NewtonRecord* record, Real x) {
    if (record == nullptr) return nullptr;
    ++record->IterateCount;
    if (record->Iterates.size() >= NewtonRecord::KeptIterates) return nullptr;
    record->Iterates.push_back(NewtonIterate{.X = x});
    return &record->Iterates.back();
}

}  // namespace

// x_new = x_old - f(x_old) / f'(x_old) until the iterates agree in their
// integer part and first p decimals, cut off: trunc(F x_new) = trunc(F x_old)
// with F = 10^p. A zero derivative counts as the step limit.
NewtonOutcome NewtonIteration(const FunctionModel& f, Real startValue, std::int32_t precision,
                              NewtonRecord* record) {
    if (record != nullptr) *record = NewtonRecord{};
    const Real scale = PowerOfTen(precision);
    std::uint32_t k = 0;
    Real xNew = startValue;
    NewtonIterate* entry = Record(record, xNew);
    bool zeroDerivative = false;
    for (;;) {
        const Real xOld = xNew;
        if (f.DerivativeValue(xOld) == 0) {
            if (entry != nullptr) entry->HasDerivative = true;
            zeroDerivative = true;
            k = NewtonStepLimit;
            break;
        }
        const Real value = f.FunctionValue(xOld);
        const Real derivative = f.DerivativeValue(xOld);
        if (entry != nullptr) {
            entry->Value = value;
            entry->Derivative = derivative;
            entry->HasValue = entry->HasDerivative = true;
        }
        const Real q = Div(value, derivative);
        xNew = Sub(xOld, q);
        entry = Record(record, xNew);
        if (entry != nullptr) {
            // Unchecked: the change is shown, never used, and must raise nothing.
            entry->Change = xNew > xOld ? xNew - xOld : xOld - xNew;
            entry->HasChange = true;
        }
        ++k;
        const std::int64_t truncNew = TruncToInt64(Mul(scale, xNew));
        const std::int64_t truncOld = TruncToInt64(Mul(scale, xOld));
        if (truncNew == truncOld) break;
        if (k >= NewtonStepLimit) break;
    }

    NewtonOutcome outcome;
    outcome.Steps = k;
    outcome.Solution = xNew;
    NewtonRecord::Stop stopped = NewtonRecord::Stop::Agreement;
    if (k >= NewtonStepLimit) {
        outcome.Result = NewtonOutcome::Kind::NoZero;
        stopped = zeroDerivative ? NewtonRecord::Stop::ZeroDerivative : NewtonRecord::Stop::StepLimit;
    } else if (xNew <= f.IntervalStart || xNew >= f.IntervalEnd) {
        outcome.Result = NewtonOutcome::Kind::NotInInterval;
        stopped = NewtonRecord::Stop::NotInInterval;
    } else {
        const std::int64_t rounded = RoundToInt64(Mul(scale, xNew));
        outcome.Result = NewtonOutcome::Kind::Found;
        outcome.Solution = Div(static_cast<Real>(rounded), scale);
    }
    if (record != nullptr) record->Stopped = stopped;
    return outcome;
}

}  // namespace kurvilo
