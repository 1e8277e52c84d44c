// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The general number format of an exact rational, for the model's units
// that compute exactly; kept out of the public headers, as the rest of
// Boost.Multiprecision is.

#include <boost/multiprecision/cpp_int.hpp>
#include <string>

namespace kurvilo {

// numerator / denominator (denominator nonzero, either sign) in the general
// format with `precision` digits, rounded half up on the exact value, as
// FormatGeneral rounds an extended value.
std::string FormatGeneralExact(const boost::multiprecision::cpp_int& numerator,
                               const boost::multiprecision::cpp_int& denominator, int precision,
                               char decimalSeparator);

}  // namespace kurvilo
