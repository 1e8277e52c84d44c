// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the windows run their commands, chosen when they are created
// (CreateForms): the program takes the defaults, the widget tests a clock
// of their own, so that they act after a known node however fast the
// machine is.

#include <optional>

#include "integration/EvaluationPlan.h"
#include "runs/MessagePass.h"

struct RunOptions {
    // The clock that the message pass of "Integrieren" reads.
    ThrottledPass::ReadClock PassClock = &ThrottledPass::SteadyNow;
    // How "Integrieren" spreads its evaluations over threads; none: the
    // default plan at each run, for the cores the process may use then.
    std::optional<kurvilo::EvaluationPlan> Plan;
};
