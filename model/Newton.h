// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Newton's method for a zero of f strictly inside (a, b).

#include <cstdint>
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
    };
    std::vector<NewtonIterate> Iterates;  // x_0, x_1, ... (the first KeptIterates)
    std::uint32_t IterateCount = 0;       // all of them, kept or not
    Stop Stopped = Stop::Agreement;       // meaningful once the run has returned
};

// f supplies f, f', IntervalStart and IntervalEnd; precision is 1..14.
// With a record, every iterate is written into it as the run goes; the
// recording changes no result and no error.
NewtonOutcome NewtonIteration(const FunctionModel& f, Real startValue, std::int32_t precision,
                              NewtonRecord* record = nullptr);

}  // namespace kurvilo
