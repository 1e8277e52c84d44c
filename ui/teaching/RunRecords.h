// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the last Newton run and the last Romberg run left for the windows
// that show their steps: how the run ended, and the error that ended it.

#include <QString>
#include <cstdint>

#include "Newton.h"

enum class RunEnd {
    None,  // no run yet
    Completed,
    Cancelled,
    Failed,  // ended by a run-time error; Error holds its message
};

struct NewtonRun {
    RunEnd End = RunEnd::None;
    kurvilo::NewtonRecord Steps;
    std::int32_t Precision = 0;
    QString Error;
};

// The table itself stays where the rule fills it.
struct RombergRun {
    RunEnd End = RunEnd::None;
    QString Error;
};
