// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Newton's method for a zero of f strictly inside (a, b).

#include <cstdint>
#include <optional>
#include <vector>

#include "Extended.h"
#include "FunctionModel.h"

namespace kurvilo {

constexpr std::uint32_t NewtonStepLimit = 1000000;

struct NewtonOutcome {
    enum class Kind {
        Found,          // Steps and Solution (rounded to `precision` places)
        NoZero,         // "Keine Nullstelle gefunden."
        NotInInterval,  // "Keine Nullstelle im Intervall gefunden."
    };
    Kind Result = Kind::NoZero;
    std::uint32_t Steps = 0;
    Real Solution = 0;
};

// One iterate x_k of a run with what the run evaluated there: f(x_k) and
// f'(x_k) only where the run evaluated them (not at the last iterate, not f
// where f' was 0), the change |x_k - x_{k-1}| from k = 1 on.
struct NewtonIterate {
    Real X = 0;
    Real Value = 0;
    Real Derivative = 0;
    Real Change = 0;
    bool HasValue = false;
    bool HasDerivative = false;
    bool HasChange = false;
};

// What a run went through, written while it runs. A run that ends in an
// error keeps what it had recorded until then.
struct NewtonRecord {
    // A run of a million steps would take tens of megabytes: the first
    // iterates are kept, the rest only counted.
    static constexpr std::size_t KeptIterates = 1000;

    enum class Stop {
        Agreement,       // two iterates agree to the precision
        NotInInterval,   // they agree, but not strictly inside (a, b)
        ZeroDerivative,  // f'(x_k) = 0: no step possible
        StepLimit,       // NewtonStepLimit steps
        Divergence,      // 10^p x_k beyond 64 bits: the iterates run away
    };
    std::vector<NewtonIterate> Iterates;  // x_0, x_1, ... (the first KeptIterates)
    std::uint32_t IterateCount = 0;       // all of them, kept or not
    Real LastIterate = 0;                 // x_(IterateCount - 1), kept or not
    Stop Stopped = Stop::Agreement;       // meaningful once the run has returned
    Real IntervalStart = 0;               // [a, b] of the run
    Real IntervalEnd = 0;
};

// f supplies f, f', IntervalStart and IntervalEnd; precision is 1..14.
// With a record, every iterate is written into it as the run goes; the
// recording changes no result and no error.
NewtonOutcome NewtonIteration(const FunctionModel& f, Real startValue, std::int32_t precision,
                              NewtonRecord* record = nullptr);

// What a record shows beyond its stop, for a student asking why a run did
// or did not converge. Computed from the kept iterates, unchecked: nothing
// here raises.
struct NewtonDiagnostics {
    // e_k = |x_k - x*| with x* the run's last iterate, where finite.
    std::vector<std::optional<Real>> Distance;
    // |e_(k+1)| / |e_k|^2 where both are nonzero and the quotient finite:
    // it settles at |f''/(2f')| near a simple zero (quadratic convergence).
    std::vector<std::optional<Real>> Quotient;
    std::optional<std::uint32_t> ZeroDerivativeAt;  // k with f'(x_k) = 0
    std::optional<std::uint32_t> OutsideAt;         // the first k with x_k outside [a, b]
    struct Repetition {
        std::uint32_t Start;   // x_(Start + Period) = x_Start, and so on to the last kept iterate
        std::uint32_t Period;  // at least 2
    };
    std::optional<Repetition> Cycle;
    // The factor by which the steps shrink, when the last steps shrink by
    // nearly the same factor well above 0: linear convergence, as Newton's
    // method shows near a zero of multiplicity m with the factor (m - 1)/m.
    std::optional<Real> LinearFactor;
};

NewtonDiagnostics Diagnose(const NewtonRecord& record);

}  // namespace kurvilo
