// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ScaleFactor.h"

#include <QByteArray>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

int WholeScaleFactor(double factor) {
    // The same rule as Qt's RoundPreferFloor for the screens' factors.
    return std::max(1, static_cast<int>(std::floor(factor + 0.25)));
}

void UseWholeScaleFactors() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    const QByteArray given = qgetenv("QT_SCALE_FACTOR");
    bool ok = false;
    const double factor = given.toDouble(&ok);
    if (ok && factor > 0) qputenv("QT_SCALE_FACTOR", QByteArray::number(WholeScaleFactor(factor)));
}
