// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's three count fields: their names, limits, start values
// and the most characters they take (0: no limit). The window builds its
// spin fields from this table and the page its fields.

#include <array>
#include <cstdint>

#include "SpinField.h"

namespace kurvilo {

struct SpinFieldInfo {
    const char* Name;  // the control's objectName
    SpinLimits Limits;
    std::int32_t Value;
    int MaxLength;
};

inline constexpr SpinFieldInfo SampleCountField{"StutzSpinEdit", {1, 609}, 50, 3};
inline constexpr SpinFieldInfo PrecisionField{"PrecisionSpinEdit", {1, 14}, 10, 0};
inline constexpr SpinFieldInfo SubintervalCountField{"IntervalSpinEdit", {2, 1000000000}, 100, 0};
inline constexpr std::array<SpinFieldInfo, 3> MainSpinFields = {SampleCountField, PrecisionField,
                                                                SubintervalCountField};

}  // namespace kurvilo
