// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/PlotDescription.h"

#include <QStringList>
#include <cmath>

#include "CartesianView.h"
#include "locale/Locale.h"

using kurvilo::Real;

QString PolynomialText(const std::array<Real, 6>& coefficients) {
    QString text;
    for (int k = 5; k >= 0; --k) {
        const Real c = coefficients[static_cast<std::size_t>(k)];
        if (c == 0) continue;
        if (c < 0)
            text += QLatin1Char('-');
        else if (!text.isEmpty())
            text += QLatin1Char('+');
        if (std::fabs(c) != 1 || k == 0) text += FormatNumber(std::fabs(c), 15);
        if (k >= 1) text += QLatin1Char('x');
        if (k >= 2) text += QLatin1Char('^') + QString::number(k);
    }
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QString BareAxesDescription() { return QStringLiteral("Achsenkreuz ohne Graph."); }

QString MainPlotDescription(const std::array<Real, 6>& coefficients, Real a, Real b, std::uint16_t n,
                            Real largest, const TSampleArray& samples) {
    QString text = QStringLiteral("Graph von f(x)=") + PolynomialText(coefficients) +
                   QStringLiteral(" von x=") + FormatNumber(a, 15) + QStringLiteral(" bis x=") +
                   FormatNumber(b, 15) + QStringLiteral(", ") + QString::number(n) +
                   QStringLiteral(" Stützstellen. Größter Betrag: ") + FormatNumber(largest, 4) +
                   QStringLiteral(", die y-Achse reicht von ") + FormatNumber(-largest, 4) +
                   QStringLiteral(" bis ") + FormatNumber(largest, 4) + QStringLiteral(". ");
    if (largest == 0) return text + QStringLiteral("Alle Werte sind 0.");
    // Zeros at samples and sign changes between neighbours, from left to
    // right, with x as the table writes it.
    auto x = [&samples](int i) { return FormatNumber(samples[static_cast<std::size_t>(i)].X, 4); };
    auto y = [&samples](int i) { return samples[static_cast<std::size_t>(i)].Y; };
    QStringList found;
    for (int i = 0; i <= n; ++i) {
        if (y(i) == 0) found << QStringLiteral("Nullstelle bei ") + x(i);
        if (i > 0 && ((y(i - 1) < 0 && y(i) > 0) || (y(i - 1) > 0 && y(i) < 0)))
            found << QStringLiteral("Vorzeichenwechsel zwischen ") + x(i - 1) + QStringLiteral(" und ") +
                         x(i);
    }
    if (found.isEmpty()) return text + QStringLiteral("Kein Vorzeichenwechsel.");
    return text + found.join(QStringLiteral("; ")) + QLatin1Char('.');
}

QString CartesianDescription(const CartesianView& view, const std::array<Real, 6>* coefficients) {
    // Plain arithmetic: describing a view must not fail where drawing it
    // does not.
    const Real scale = view.Scale;
    const Real cx = view.HalfWidth();
    const Real cy = view.HalfHeight();
    const Real xMin = Real(view.OffsetX) * scale / cx - scale;
    const Real xMax = xMin + 2 * scale;
    const Real yMax = (cy + Real(view.OffsetY)) * scale / cy;
    const Real yMin = (cy + Real(view.OffsetY) - Real(view.Height)) * scale / cy;
    QString text = QStringLiteral("Koordinatensystem");
    if (std::isfinite(xMin) && std::isfinite(xMax) && std::isfinite(yMin) && std::isfinite(yMax))
        text += QStringLiteral(", sichtbar x von ") + FormatNumber(xMin, 3) + QStringLiteral(" bis ") +
                FormatNumber(xMax, 3) + QStringLiteral(", y von ") + FormatNumber(yMin, 3) +
                QStringLiteral(" bis ") + FormatNumber(yMax, 3);
    text += QStringLiteral(". ");
    if (!coefficients) return text + QStringLiteral("Kein Graph gezeichnet.");
    return text + QStringLiteral("Graph von f(x)=") + PolynomialText(*coefficients) + QLatin1Char('.');
}
