// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table that Romberg integration fills, apart from the rules, so that
// a holder of the table needs no rule.

#include <array>
#include <cstddef>
#include <cstdint>

#include "Extended.h"

namespace kurvilo {

constexpr int RombergSize = 102;  // rows and columns, both 1-based

// RombergTable[i][j] with i, j in 1..102 (index 0 unused).
struct RombergTableType {
    std::array<std::array<Real, RombergSize + 1>, RombergSize + 1> Cells{};
    // How many cells of the last run hold finished values, counted in the
    // order the run stores them: R[1][1], then diagonal by diagonal from
    // R[k+1][1] up to R[1][k+1]. A cancelled pass counts none of its cells
    // (its trapezoid sum is partial); a failed one those stored before the
    // failure.
    std::uint32_t CompletedCells = 0;

    std::array<Real, RombergSize + 1>& operator[](std::size_t i) { return Cells[i]; }
    const std::array<Real, RombergSize + 1>& operator[](std::size_t i) const { return Cells[i]; }

    // Whether R[i][j] (i, j >= 1) is among the completed cells.
    bool Completed(std::uint32_t i, std::uint32_t j) const {
        const std::uint64_t d = std::uint64_t{i} + j - 1;  // R[i][j] lies on diagonal d
        return d * (d - 1) / 2 + (j - 1) < CompletedCells;
    }
};

}  // namespace kurvilo
