// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the two pictures show, in words, for a screen reader: the model's
// texts with the user's decimal separator.

#include <QString>
#include <array>

#include "Extended.h"

struct CartesianView;

// f as a polynomial from its coefficients, highest power first.
QString PolynomialText(const std::array<kurvilo::Real, 6>& coefficients);

// The main picture before any plot, and while a plot builds up.
QString BareAxesDescription();

// The Cartesian picture: the visible ranges, and the function when one is
// drawn (coefficients null: none).
QString CartesianDescription(const CartesianView& view, const std::array<kurvilo::Real, 6>* coefficients);
