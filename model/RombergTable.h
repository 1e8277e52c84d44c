// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table that Romberg integration fills, apart from the rules, so that
// a holder of the table needs no rule.

#include <array>

#include "Extended.h"

namespace kurvilo {

constexpr int RombergSize = 102;  // rows and columns, both 1-based
// RombergTable[i][j] with i, j in 1..102 (index 0 unused).
using RombergTableType = std::array<std::array<Real, RombergSize + 1>, RombergSize + 1>;

}  // namespace kurvilo
