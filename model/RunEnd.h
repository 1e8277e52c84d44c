// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a recorded run ended, for the texts that tell it.

namespace kurvilo {

enum class RunEnd {
    None,  // no run yet
    Completed,
    Cancelled,
    Failed,  // ended by a run-time error
};

}  // namespace kurvilo
