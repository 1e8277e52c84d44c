// SPDX-License-Identifier: GPL-3.0-or-later
#include "teaching/ConvergencePicture.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "accessibility/Accessibility.h"
#include "locale/Locale.h"

namespace {

using kurvilo::ConvergenceLimit;
using kurvilo::IntegrationRule;

constexpr int Margin = 8;
constexpr int TickLength = 4;
constexpr int LegendSwatch = 30;
// The lower end of an empty plot's error axis, in decades.
constexpr int EmptyLowestDecade = -20;

// Dashed lines of the slopes that orders 1, 2 and 4 give, from the top left
// corner, each named at its end.
struct ReferenceLine {
    int Order;
    const char* Name;  // UTF-8
};
constexpr ReferenceLine ReferenceLines[] = {{1, "O(h)"}, {2, "O(h²)"}, {4, "O(h⁴)"}};

QString Caption(IntegrationRule rule) { return QString::fromUtf8(kurvilo::InfoOf(rule).Caption); }

// 10^k with a raised exponent, "10⁻⁶", on both axes alike.
QString PowerOfTen(int k) {
    static const QString superscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString text = QStringLiteral("10");
    if (k < 0) text += QChar(0x207B);
    for (const QChar digit : QString::number(std::abs(k))) text += superscripts[digit.digitValue()];
    return text;
}

// A rule whose line ended at an error of 0 says so instead of being absent.
QString LegendText(const kurvilo::ConvergenceLine& line) {
    if (!line.ZeroFrom) return Caption(line.Rule);
    if (line.Points.empty()) return Caption(line.Rule) + QStringLiteral(" (alle Fehler 0)");
    return Caption(line.Rule) + QStringLiteral(" (Fehler 0 ab n = %1)").arg(*line.ZeroFrom);
}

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
    Redraw();
}

// A picture tells a screen reader what it shows.
void TConvergencePicture::Describe() {
    QString text = QStringLiteral(
        "Betrag des Fehlers gegen die Anzahl n der Teilintervalle, beide Achsen logarithmisch.");
    for (int i = 0; i < count_; ++i) {
        const kurvilo::ConvergenceLine& line = lines_[static_cast<std::size_t>(i)];
        text += QLatin1Char(' ') + Caption(line.Rule) + QStringLiteral(": ");
        if (line.Points.empty()) {
            text += line.ZeroFrom ? QStringLiteral("alle Fehler 0.") : QStringLiteral("keine Werte.");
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

void TConvergencePicture::Redraw() {
    const qreal ratio = devicePixelRatioF();
    picture_ = QPixmap(size() * ratio);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(Qt::white);
    QPainter painter(&picture_);
    painter.setFont(font());
    PaintLines(painter, size(), lines_, count_);
    update();
}

void TConvergencePicture::resizeEvent(QResizeEvent*) { Redraw(); }

// The teaching windows' zoom changes the font.
void TConvergencePicture::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) Redraw();
    QWidget::changeEvent(event);
}

void TConvergencePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void TConvergencePicture::PaintLines(
    QPainter& painter, QSize size,
    const std::array<kurvilo::ConvergenceLine, kurvilo::ClosedRuleCount>& lines, int count) {
    const int width = size.width();
    const int height = size.height();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(painter.font(), painter.device());
    const int lineHeight = metrics.height();

    // The decades that hold every error, at least one.
    int lowest = 0, highest = 0;
    bool any = false;
    for (int i = 0; i < count; ++i)
        for (const kurvilo::ConvergencePoint& p : lines[static_cast<std::size_t>(i)].Points) {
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
    auto legendText = [&](int i) {
        return i < count ? LegendText(lines[static_cast<std::size_t>(i)])
                         : Caption(static_cast<IntegrationRule>(i));
    };
    int legendWidth = 0;
    for (int i = 0; i < kurvilo::ClosedRuleCount; ++i)
        legendWidth = std::max(legendWidth, metrics.horizontalAdvance(legendText(i)));
    legendWidth += LegendSwatch + 2 * Margin;

    const QString yTitle = QStringLiteral("|Fehler|");
    const QString xTitle = QStringLiteral("n (Teilintervalle)");
    // The title takes the first line; the label of the top tick, centred on
    // the plot's top edge, starts below it. Below the plot: ticks, their
    // labels and the x title, one line each.
    const int left = Margin + labelWidth + TickLength + 2;
    const int top = Margin + lineHeight + lineHeight / 2 + 2;
    const int bottom = height - Margin - 2 * lineHeight - TickLength - 2;
    const QRect plot(left, top, width - legendWidth - left - Margin, bottom - top);
    if (plot.width() < 20 || plot.height() < 20) return;

    const double xMax = std::log10(static_cast<double>(ConvergenceLimit));
    auto toX = [&](double decade) { return plot.left() + decade / xMax * plot.width(); };
    // Errors may lie beyond a double's range: their logarithms do not.
    auto toY = [&](double decade) {
        return plot.bottom() - (decade - lowest) / (highest - lowest) * plot.height();
    };

    painter.setPen(Qt::black);
    painter.drawRect(plot);
    painter.drawText(Margin, Margin + metrics.ascent(), yTitle);
    painter.drawText(plot.left() + (plot.width() - metrics.horizontalAdvance(xTitle)) / 2,
                     height - Margin - metrics.descent(), xTitle);

    // Every decade ticked; labelled as densely as their height allows.
    const int decades = highest - lowest;
    const int step = std::max(1, ((lineHeight + 2) * decades + plot.height() - 1) / plot.height());
    for (int k = lowest; k <= highest; ++k) {
        const int y = static_cast<int>(std::lround(toY(k)));
        painter.drawLine(plot.left() - TickLength, y, plot.left(), y);
        if (k % step != 0) continue;
        const QString label = PowerOfTen(k);
        painter.drawText(plot.left() - TickLength - 2 - metrics.horizontalAdvance(label),
                         y + metrics.ascent() / 2 - 1, label);
    }
    // The outer x labels stay within the plot's width, clear of the y
    // labels and the legend.
    for (int k = 0; std::pow(10.0, k) <= ConvergenceLimit; ++k) {
        const int x = static_cast<int>(std::lround(toX(k)));
        painter.drawLine(x, plot.bottom(), x, plot.bottom() + TickLength);
        const QString label = PowerOfTen(k);
        const int width = metrics.horizontalAdvance(label);
        const int labelLeft = std::clamp(x - width / 2, plot.left(), plot.right() - width);
        painter.drawText(labelLeft, plot.bottom() + TickLength + metrics.ascent(), label);
    }

    painter.setClipRect(plot.adjusted(-2, -2, 2, 2));
    // The reference lines under the data, each to where it leaves the plot.
    std::vector<QRect> names;
    for (const ReferenceLine& reference : ReferenceLines) {
        const double endDecade = std::min(xMax, static_cast<double>(decades) / reference.Order);
        const QPointF start(toX(0), toY(highest));
        const QPointF end(toX(endDecade), toY(highest - reference.Order * endDecade));
        painter.setPen(QPen(QColor(0x70, 0x70, 0x70), 1, Qt::DashLine));
        painter.drawLine(start, end);
        const QString name = QString::fromUtf8(reference.Name);
        QRect box(0, 0, metrics.horizontalAdvance(name), lineHeight);
        box.moveBottomRight(QPoint(static_cast<int>(end.x()) - 2, static_cast<int>(end.y()) - 2));
        if (box.left() < plot.left() + 2) box.moveLeft(plot.left() + 2);
        if (box.top() < plot.top() + 2) box.moveTop(plot.top() + 2);
        // Above a name already placed when they would meet.
        for (bool moved = true; moved;) {
            moved = false;
            for (const QRect& other : names)
                if (box.intersects(other.adjusted(-2, -2, 2, 2))) {
                    box.moveBottom(other.top() - 3);
                    moved = true;
                }
        }
        names.push_back(box);
        painter.setPen(QColor(0x40, 0x40, 0x40));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, name);
    }
    for (int i = 0; i < count; ++i) {
        const kurvilo::ConvergenceLine& line = lines[static_cast<std::size_t>(i)];
        QPainterPath path;
        for (const kurvilo::ConvergencePoint& p : line.Points) {
            const QPointF point(toX(std::log10(static_cast<double>(p.N))),
                                toY(static_cast<double>(std::log10(p.AbsoluteError))));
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
        painter.drawText(legendLeft + LegendSwatch, y + metrics.ascent() / 2 - 1, legendText(i));
    }
}
