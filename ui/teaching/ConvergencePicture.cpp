// SPDX-License-Identifier: GPL-3.0-or-later
#include "teaching/ConvergencePicture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "shell/Accessibility.h"
#include "shell/Locale.h"

namespace {

using kurvilo::ConvergenceLimit;
using kurvilo::IntegrationRule;

constexpr int Margin = 8;
constexpr int TickLength = 4;
constexpr int LegendSwatch = 30;
// The lower end of an empty plot's error axis, in decades.
constexpr int EmptyLowestDecade = -20;

QString Caption(IntegrationRule rule) { return QString::fromUtf8(kurvilo::InfoOf(rule).Caption); }

// 10^k in the number format of the tick labels.
QString PowerOfTen(int k) { return FormatNumber(std::pow(10.0L, static_cast<kurvilo::Real>(k)), 3); }

}  // namespace

TConvergencePicture::TConvergencePicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ConvergencePicture"));
    NamePicture(this, QStringLiteral("Konvergenzdiagramm"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(480, 260);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    Describe();
}

// Rules of the same order come in pairs whose lines may lie on top of each
// other (the two rectangle sums): the second of a pair is dashed.
QPen TConvergencePicture::LinePen(IntegrationRule rule) {
    static const QColor colours[kurvilo::ClosedRuleCount] = {
        QColor(0xd6, 0x27, 0x28), QColor(0xff, 0x7f, 0x0e), QColor(0x1f, 0x77, 0xb4),
        QColor(0x17, 0xbe, 0xcf), QColor(0x2c, 0xa0, 0x2c), QColor(0x94, 0x67, 0xbd),
    };
    const int i = static_cast<int>(rule) % kurvilo::ClosedRuleCount;
    QPen pen(colours[i], 2);
    if (i % 2 == 1) pen.setStyle(Qt::DashLine);
    return pen;
}

void TConvergencePicture::SetLines(
    const std::array<kurvilo::ConvergenceLine, kurvilo::ClosedRuleCount>& lines, int count) {
    lines_ = lines;
    count_ = count;
    Describe();
    update();
}

// A picture tells a screen reader what it shows.
void TConvergencePicture::Describe() {
    QString text = QStringLiteral(
        "Betrag des Fehlers gegen die Anzahl n der Teilintervalle, beide Achsen logarithmisch.");
    for (int i = 0; i < count_; ++i) {
        const kurvilo::ConvergenceLine& line = lines_[static_cast<std::size_t>(i)];
        text += QLatin1Char(' ') + Caption(line.Rule) + QStringLiteral(": ");
        if (line.Points.empty()) {
            text += QStringLiteral("Fehler 0.");
            continue;
        }
        const kurvilo::ConvergencePoint& first = line.Points.front();
        const kurvilo::ConvergencePoint& last = line.Points.back();
        text += QStringLiteral("%1 bei n = %2 bis %3 bei n = %4.")
                    .arg(FormatNumber(first.AbsoluteError, 4))
                    .arg(first.N)
                    .arg(FormatNumber(last.AbsoluteError, 4))
                    .arg(last.N);
    }
    setAccessibleDescription(text);
}

void TConvergencePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const int lineHeight = metrics.height();

    // The decades that hold every error, at least one.
    int lowest = 0, highest = 0;
    bool any = false;
    for (int i = 0; i < count_; ++i)
        for (const kurvilo::ConvergencePoint& p : lines_[static_cast<std::size_t>(i)].Points) {
            const int low = static_cast<int>(std::floor(std::log10(p.AbsoluteError)));
            const int high = static_cast<int>(std::ceil(std::log10(p.AbsoluteError)));
            lowest = any ? std::min(lowest, low) : low;
            highest = any ? std::max(highest, high) : high;
            any = true;
        }
    if (!any) {
        lowest = EmptyLowestDecade;
        highest = 0;
    }
    if (highest == lowest) ++highest;

    int labelWidth = 0;
    for (int k = lowest; k <= highest; ++k)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(PowerOfTen(k)));
    int legendWidth = 0;
    for (int i = 0; i < kurvilo::ClosedRuleCount; ++i)
        legendWidth =
            std::max(legendWidth, metrics.horizontalAdvance(Caption(static_cast<IntegrationRule>(i))));
    legendWidth += LegendSwatch + 2 * Margin;

    const QString yTitle = QStringLiteral("|Fehler|");
    const QString xTitle = QStringLiteral("n (Teilintervalle)");
    const QRect plot(Margin + labelWidth + TickLength + 2, Margin + lineHeight,
                     width() - legendWidth - (Margin + labelWidth + TickLength + 2) - Margin,
                     height() - 2 * lineHeight - TickLength - 2 * Margin - lineHeight);
    if (plot.width() < 20 || plot.height() < 20) return;

    const double xMax = std::log10(static_cast<double>(ConvergenceLimit));
    auto toX = [&](double n) { return plot.left() + std::log10(n) / xMax * plot.width(); };
    // Errors may lie beyond a double's range: their logarithms do not.
    auto toY = [&](double decade) {
        return plot.bottom() - (decade - lowest) / (highest - lowest) * plot.height();
    };

    painter.setPen(Qt::black);
    painter.drawRect(plot);
    painter.drawText(Margin, Margin + metrics.ascent(), yTitle);
    painter.drawText(plot.left() + (plot.width() - metrics.horizontalAdvance(xTitle)) / 2,
                     height() - Margin - metrics.descent(), xTitle);

    // Every decade ticked; as many labelled as fit.
    const int decades = highest - lowest;
    const int step = std::max(1, (decades * 2 * lineHeight + plot.height() - 1) / std::max(plot.height(), 1));
    for (int k = lowest; k <= highest; ++k) {
        const int y = static_cast<int>(std::lround(toY(k)));
        painter.drawLine(plot.left() - TickLength, y, plot.left(), y);
        if (k % step != 0) continue;
        const QString label = PowerOfTen(k);
        painter.drawText(plot.left() - TickLength - 2 - metrics.horizontalAdvance(label),
                         y + metrics.ascent() / 2 - 1, label);
    }
    for (int k = 0; std::pow(10.0, k) <= ConvergenceLimit; ++k) {
        const int x = static_cast<int>(std::lround(toX(std::pow(10.0, k))));
        painter.drawLine(x, plot.bottom(), x, plot.bottom() + TickLength);
        const QString label = PowerOfTen(k);
        painter.drawText(x - metrics.horizontalAdvance(label) / 2,
                         plot.bottom() + TickLength + metrics.ascent(), label);
    }

    painter.setClipRect(plot.adjusted(-2, -2, 2, 2));
    for (int i = 0; i < count_; ++i) {
        const kurvilo::ConvergenceLine& line = lines_[static_cast<std::size_t>(i)];
        QPainterPath path;
        for (const kurvilo::ConvergencePoint& p : line.Points) {
            const QPointF point(toX(p.N), toY(static_cast<double>(std::log10(p.AbsoluteError))));
            if (path.elementCount() == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        painter.setPen(LinePen(line.Rule));
        painter.drawPath(path);
        if (line.Points.size() == 1) painter.drawEllipse(path.currentPosition(), 2, 2);
    }
    painter.setClipping(false);

    // The legend names every closed rule, also before its line is there.
    const int legendLeft = plot.right() + Margin;
    for (int i = 0; i < kurvilo::ClosedRuleCount; ++i) {
        const auto rule = static_cast<IntegrationRule>(i);
        const int y = plot.top() + i * (lineHeight + 4) + lineHeight / 2;
        painter.setPen(LinePen(rule));
        painter.drawLine(legendLeft, y, legendLeft + LegendSwatch - 4, y);
        painter.setPen(Qt::black);
        painter.drawText(legendLeft + LegendSwatch, y + metrics.ascent() / 2 - 1, Caption(rule));
    }
}
