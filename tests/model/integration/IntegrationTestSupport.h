// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the integration tests: one run of a rule as the window makes
// it, never cancelled, the reference other ways of summing are held to.

#include <cstdint>
#include <optional>

#include "integration/Integration.h"

namespace kurvilo {

// No value where the rule refuses n (three-eighths).
inline std::optional<Real> Integrated(IntegrationRule rule, const FunctionModel& f, std::uint32_t n,
                                      const EvaluationPlan& plan = OneThreadPlan()) {
    static RombergTableType table;
    std::uint32_t level = 0;
    const bool cancel = false;
    return Integrate(rule, f, n, table, level, cancel, NoPass{}, plan);
}

}  // namespace kurvilo
