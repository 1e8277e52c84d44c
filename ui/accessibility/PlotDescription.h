// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the two pictures show, in words, for a screen reader: the texts of
// their accessible descriptions. Numbers in the general format as the
// pictures and the table write them.

#include <QString>
#include <array>
#include <cstdint>

#include "Extended.h"
#include "Sampling.h"

struct CartesianView;

// f as a polynomial from its coefficients, highest power first:
// "4x^4+4x^3+4x^2+4x-12"; "0" for the zero function.
QString PolynomialText(const std::array<kurvilo::Real, 6>& coefficients);

// The main picture before any plot, and while a plot builds up.
QString BareAxesDescription();

// The main picture after a plot of n segments on [a, b] whose largest
// magnitude is `largest`: the function, the interval, ±largest, the count
// and where the samples change sign.
QString MainPlotDescription(const std::array<kurvilo::Real, 6>& coefficients, kurvilo::Real a,
                            kurvilo::Real b, std::uint16_t n, kurvilo::Real largest,
                            const TSampleArray& samples);

// The Cartesian picture: the visible ranges, and the function when one is
// drawn (coefficients null: none).
QString CartesianDescription(const CartesianView& view, const std::array<kurvilo::Real, 6>* coefficients);
