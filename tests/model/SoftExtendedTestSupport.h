// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The software real held against the x87's bits: a value's bits as text
// for the failure messages, and the comparison itself.

#include <cmath>
#include <cstdio>
#include <string>

#include "SoftExtended.h"

namespace kurvilo {

inline std::string Hex(long double v) {
    const SoftExtended s(v);
    char text[40];
    std::snprintf(text, sizeof text, "%04x:%016llx", s.SignExponent(),
                  static_cast<unsigned long long>(s.Significand()));
    return text;
}

// The same bits, or both NaN (the payload of a NaN is never looked at: a
// NaN result raises an error).
inline bool Same(SoftExtended soft, long double hard) {
    if (std::isnan(hard)) return soft.IsNan();
    const SoftExtended expected(hard);
    return soft.SignExponent() == expected.SignExponent() && soft.Significand() == expected.Significand();
}

}  // namespace kurvilo
