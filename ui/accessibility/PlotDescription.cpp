// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/PlotDescription.h"

#include "PlotCommand.h"
#include "locale/Locale.h"

using kurvilo::Real;

// The wrappers add no wording: the model's std::string is read as UTF-8, and the decimal separator
// is fetched anew on each call that needs one.
QString PolynomialText(const std::array<Real, 6>& coefficients) {
    return QString::fromStdString(kurvilo::PolynomialText(coefficients, DecimalSeparator()));
}

QString BareAxesDescription() { return QString::fromStdString(kurvilo::BareAxesDescription()); }

QString CartesianDescription(const CartesianView& view, const std::array<Real, 6>* coefficients) {
    return QString::fromStdString(kurvilo::CartesianDescription(view, coefficients, DecimalSeparator()));
}
