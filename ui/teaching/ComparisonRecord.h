// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the comparison window shows, as the worksheet prints it too.

#include <QString>
#include <cstdint>
#include <optional>

#include "FunctionModel.h"
#include "integration/Comparison.h"
#include "integration/ErrorBounds.h"

// The comparison as far as its run got, for f and n.
struct ComparisonRecord {
    kurvilo::Comparison Result;
    kurvilo::FunctionModel Function;
    std::uint32_t Count = 0;                     // n
    bool Completed = false;                      // every row and line is there
    std::optional<kurvilo::ErrorBounds> Bounds;  // of Function
    // The text of "Genauigkeit ε" that "n für ε" follows, as it is now:
    // the column follows every edit, not only a run.
    QString Tolerance;
};
