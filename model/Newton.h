// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Newton's method for a zero of f strictly inside (a, b).

#include <cstdint>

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

// f supplies f, f', IntervalStart and IntervalEnd; precision is 1..14.
NewtonOutcome NewtonIteration(const FunctionModel& f, Real startValue, std::int32_t precision);

}  // namespace kurvilo
