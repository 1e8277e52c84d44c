// SPDX-License-Identifier: GPL-3.0-or-later
#include "Newton.h"

#include <algorithm>
#include <cmath>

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
    record->LastIterate = x;
    if (record->Iterates.size() >= NewtonRecord::KeptIterates) return nullptr;
    record->Iterates.push_back(NewtonIterate{.X = x});
    return &record->Iterates.back();
}

// Truncation toward zero fits a signed 64-bit integer: -2^63 <= v < 2^63.
// An infinite product is beyond it as well.
bool FitsInt64(Real v) { return v >= -9223372036854775808.0L && v < 9223372036854775808.0L; }

}  // namespace

// x_new = x_old - f(x_old) / f'(x_old) until the iterates agree in their
// integer part and first p decimals, cut off: trunc(F x_new) = trunc(F x_old)
// with F = 10^p. A zero derivative counts as the step limit; an iterate
// whose F x_new or F x_old leaves the 64-bit range ends the run as well.
NewtonOutcome NewtonIteration(const FunctionModel& f, Real startValue, std::int32_t precision,
                              NewtonRecord* record) {
    if (record != nullptr) {
        *record = NewtonRecord{};
        record->IntervalStart = f.IntervalStart;
        record->IntervalEnd = f.IntervalEnd;
    }
    const Real scale = PowerOfTen(precision);
    std::uint32_t k = 0;
    Real xNew = startValue;
    NewtonIterate* entry = Record(record, xNew);
    bool zeroDerivative = false;
    bool diverged = false;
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
        // An iterate too large to compare in 64 bits has run away: no zero.
        const Real scaledNew = scale * xNew;
        const Real scaledOld = scale * xOld;
        if (!FitsInt64(scaledNew) || !FitsInt64(scaledOld)) {
            diverged = true;
            break;
        }
        if (TruncToInt64(scaledNew) == TruncToInt64(scaledOld)) break;
        if (k >= NewtonStepLimit) break;
    }

    NewtonOutcome outcome;
    outcome.Steps = k;
    outcome.Solution = xNew;
    NewtonRecord::Stop stopped = NewtonRecord::Stop::Agreement;
    if (diverged) {
        outcome.Result = NewtonOutcome::Kind::NoZero;
        stopped = NewtonRecord::Stop::Divergence;
    } else if (k >= NewtonStepLimit) {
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

namespace {

// Periods longer than this are not looked for.
constexpr std::size_t LongestPeriod = 64;
// Linear convergence is read from this many step quotients at the end,
// when they lie in the band and differ by at most the spread.
constexpr std::size_t LinearQuotients = 4;
constexpr Real LinearLow = 0.2L;
constexpr Real LinearHigh = 0.95L;
constexpr Real LinearSpread = 1.05L;

// The shortest period p >= 2 with which the iterates repeat exactly up to
// the last one, seen at least twice; nothing when they settle on one value.
std::optional<NewtonDiagnostics::Repetition> FindCycle(const std::vector<NewtonIterate>& x) {
    const std::size_t size = x.size();
    if (size >= 2 && x[size - 1].X == x[size - 2].X) return std::nullopt;
    for (std::size_t p = 2; p <= LongestPeriod && 2 * p < size; ++p) {
        std::size_t start = size - p;
        while (start > 0 && x[start - 1].X == x[start - 1 + p].X) --start;
        if (size - start >= 2 * p)
            return NewtonDiagnostics::Repetition{static_cast<std::uint32_t>(start),
                                                 static_cast<std::uint32_t>(p)};
    }
    return std::nullopt;
}

std::optional<Real> FindLinearFactor(const std::vector<NewtonIterate>& x) {
    std::vector<Real> quotients;
    for (std::size_t k = x.size(); k-- > 2 && quotients.size() < LinearQuotients;) {
        if (!x[k].HasChange || !x[k - 1].HasChange || !(x[k - 1].Change > 0)) return std::nullopt;
        quotients.push_back(x[k].Change / x[k - 1].Change);
    }
    if (quotients.size() < LinearQuotients) return std::nullopt;
    const auto [low, high] = std::minmax_element(quotients.begin(), quotients.end());
    if (!(*low >= LinearLow && *high <= LinearHigh && *high <= *low * LinearSpread)) return std::nullopt;
    return quotients.front();
}

}  // namespace

NewtonDiagnostics Diagnose(const NewtonRecord& record) {
    NewtonDiagnostics d;
    const std::vector<NewtonIterate>& x = record.Iterates;
    if (x.empty()) return d;
    const Real last = record.LastIterate;
    for (const NewtonIterate& it : x) {
        const Real e = Abs(it.X - last);
        d.Distance.push_back(IsFinite(e) ? std::optional<Real>(e) : std::nullopt);
    }
    for (std::size_t k = 0; k < x.size(); ++k) {
        std::optional<Real> q;
        if (k + 1 < x.size() && d.Distance[k] && d.Distance[k + 1] && *d.Distance[k] != 0 &&
            *d.Distance[k + 1] != 0) {
            const Real value = *d.Distance[k + 1] / (*d.Distance[k] * *d.Distance[k]);
            if (IsFinite(value)) q = value;
        }
        d.Quotient.push_back(q);
    }
    if (record.Stopped == NewtonRecord::Stop::ZeroDerivative && record.IterateCount == x.size())
        d.ZeroDerivativeAt = static_cast<std::uint32_t>(x.size() - 1);
    for (std::size_t k = 0; k < x.size(); ++k)
        if (x[k].X < record.IntervalStart || x[k].X > record.IntervalEnd) {
            d.OutsideAt = static_cast<std::uint32_t>(k);
            break;
        }
    d.Cycle = FindCycle(x);
    if (!d.Cycle) d.LinearFactor = FindLinearFactor(x);
    return d;
}

}  // namespace kurvilo
