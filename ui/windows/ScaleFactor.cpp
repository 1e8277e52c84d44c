// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ScaleFactor.h"

#include <QGuiApplication>
#include <cmath>

// Takes desktop scale factors unrounded and tells fractional from whole, with 1e-9 of slack for
// rounding error.
bool FractionalScale(double factor) { return std::abs(factor - std::round(factor)) > 1e-9; }

void UseDesktopScaleFactors() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}
