// SPDX-License-Identifier: GPL-3.0-or-later
#include "teaching/ConvergencePicture.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "accessibility/Accessibility.h"
#include "commands/ComparisonTexts.h"
#include "locale/Locale.h"

namespace {

using kurvilo::ConvergenceLimit;
using kurvilo::IntegrationRule;

// Plots the error of the closed rules against n with both axes logarithmic, so an error that falls
// like a power of h appears as a straight line. SetLines stores the data, renews the description
// and calls Redraw, which also runs on size and font changes. Redraw paints into a pixmap through
// PaintLines, and paintEvent merely copies that pixmap, so exposing the window recomputes nothing.
// PaintLines gets its data, size and painter as arguments and does not read the stored lines
// itself.
constexpr int Margin = 8;
constexpr int TickLength = 4;
constexpr int LegendSwatch = 30;
// The lower end of an empty plot's error axis, in decades.
constexpr int EmptyLowestDecade = -20;

// Dashed lines of the slopes that orders 1, 2 and 4 give, from the top left
// corner, each named at its end.
struct ReferenceLine {
    // The decades an error falls while n grows by one decade: order 2 leads from 1 at n = 1 to
    // 0.01 at n = 10.
    int Order;
    const char* Name;  // UTF-8
};
constexpr ReferenceLine ReferenceLines[] = {{1, "O(h)"}, {2, "O(h²)"}, {4, "O(h⁴)"}};

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Caption(IntegrationRule rule) { return QString::fromUtf8(kurvilo::InfoOf(rule).Caption); }

QString PowerOfTen(int k) { return Utf8(kurvilo::PowerOfTenText(k)); }

QString LegendText(const kurvilo::ConvergenceLine& line) {
    return Utf8(kurvilo::ConvergenceLegendText(line, 0));
}

// The decade of an error, if the plot can place it.
std::optional<double> DecadeOf(kurvilo::Real error) {
    // Written as a negation so that NaN is rejected together with zero and negative values. An
    // error of exactly zero has no logarithm and therefore no place in the plot.
    if (!(error > 0) || !std::isfinite(error)) return std::nullopt;
    // The logarithm is taken in Real and converted afterwards. An error of 1E-400 would become
    // zero as a double, but its decade, -400, fits easily.
    const double decade = static_cast<double>(std::log10(error));
    if (!std::isfinite(decade)) return std::nullopt;
    return decade;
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
    const kurvilo::LineColour& colour = kurvilo::InfoOf(rule).Colour;
    QPen pen(QColor(colour.Red, colour.Green, colour.Blue), 2);
    const auto closed = std::find(kurvilo::ClosedRules.begin(), kurvilo::ClosedRules.end(), rule);
    // Decided by the position in ClosedRules: 0 and 2 are solid, 1 and 3 dashed. The two rules of
    // a pair must therefore stand next to each other there, the first at an even position.
    if ((closed - kurvilo::ClosedRules.begin()) % 2 == 1) pen.setStyle(Qt::DashLine);
    return pen;
}

QFont TConvergencePicture::LabelFont(const QFont& windowFont) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(windowFont.pointSizeF() + 1);
    return font;
}

// Only the first count entries of lines are described and drawn; the rest may still be unfilled.
// All arguments are copied, so the caller may go on changing its own.
void TConvergencePicture::SetLines(
    const std::array<kurvilo::ConvergenceLine, kurvilo::ClosedRuleCount>& lines, int count, std::uint32_t n,
    const Marks& atN) {
    lines_ = lines;
    count_ = count;
    n_ = n;
    atN_ = atN;
    Describe();
    Redraw();
}

// A picture tells a screen reader what it shows.
void TConvergencePicture::Describe() {
    const std::vector<kurvilo::ConvergenceLine> shown(lines_.begin(), lines_.begin() + count_);
    QString text = Utf8(kurvilo::ConvergenceDescription(shown, DecimalSeparator()));
    if (n_ > 0) text += QStringLiteral(" Markiert: n = %1.").arg(n_);
    setAccessibleDescription(text);
}

// The pixmap is sized in device pixels but painted in logical ones: 480 by 260 at a ratio of 2
// gives 960 by 520. The ratio has to be set before the painter is opened, or the drawing would
// fill only a quarter of it.
void TConvergencePicture::Redraw() {
    const qreal ratio = devicePixelRatioF();
    picture_ = QPixmap(size() * ratio);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(Qt::white);
    QPainter painter(&picture_);
    painter.setFont(LabelFont(font()));
    PaintLines(painter, size(), lines_, count_, n_, atN_);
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
    const std::array<kurvilo::ConvergenceLine, kurvilo::ClosedRuleCount>& lines, int count, std::uint32_t n,
    const Marks& atN) {
    const int width = size.width();
    const int height = size.height();
    painter.setRenderHint(QPainter::Antialiasing);
    // Measured for the painter's own device, so the layout follows the resolution of whatever is
    // painted on.
    const QFontMetrics metrics(painter.font(), painter.device());
    const int lineHeight = metrics.height();

    // The decades that hold every error, at least one.
    int lowest = 0, highest = 0;
    // Tells the first placeable error from later ones. Without it the starting 0 would always
    // belong to the range. Errors of 3E-5 and 2E-3 have decades of about -4.5 and -2.7 and give an
    // axis from -5 to -2.
    bool any = false;
    for (int i = 0; i < count; ++i)
        for (const kurvilo::ConvergencePoint& p : lines[static_cast<std::size_t>(i)].Points) {
            const std::optional<double> decade = DecadeOf(p.AbsoluteError);
            if (!decade) continue;
            const int low = static_cast<int>(std::floor(*decade));
            const int high = static_cast<int>(std::ceil(*decade));
            lowest = any ? std::min(lowest, low) : low;
            highest = any ? std::max(highest, high) : high;
            any = true;
        }
    if (!any) {
        lowest = EmptyLowestDecade;
        highest = 0;
    }
    // A lone error of exactly 1E-3 gives -3 for both ends. The extra decade keeps toY from
    // dividing by zero.
    if (highest == lowest) ++highest;

    int labelWidth = 0;
    for (int k = lowest; k <= highest; ++k)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(PowerOfTen(k)));
    // Rules whose line has not arrived are shown by caption alone. The same text is measured here
    // and drawn at the end, so the reserved width fits.
    auto legendText = [&](int i) {
        return i < count ? LegendText(lines[static_cast<std::size_t>(i)])
                         : Caption(kurvilo::ClosedRules[static_cast<std::size_t>(i)]);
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
    // With a line height of 16 and a height of 260, the plot runs from 8 + 16 + 8 + 2 = 34 down to
    // 260 - 8 - 32 - 4 - 2 = 214.
    const int top = Margin + lineHeight + lineHeight / 2 + 2;
    const int bottom = height - Margin - 2 * lineHeight - TickLength - 2;
    const QRect plot(left, top, width - legendWidth - left - Margin, bottom - top);
    // Too little room leaves the picture blank. The test also keeps the divisions by the plot's
    // height below away from zero.
    if (plot.width() < 20 || plot.height() < 20) return;

    const double xMax = std::log10(static_cast<double>(ConvergenceLimit));
    // n = 1 has decade 0 and lies on the left edge, ConvergenceLimit on the right one.
    auto toX = [&](double decade) { return plot.left() + decade / xMax * plot.width(); };
    // Errors may lie beyond a double's range: their logarithms do not.
    auto toY = [&](double decade) {
        // Counted up from the bottom, as y grows downwards. On an axis from -5 to -2, decade -3.5
        // lies halfway up.
        return plot.bottom() - (decade - lowest) / (highest - lowest) * plot.height();
    };

    painter.setPen(Qt::black);
    painter.drawRect(plot);
    painter.drawText(Margin, Margin + metrics.ascent(), yTitle);
    painter.drawText(plot.left() + (plot.width() - metrics.horizontalAdvance(xTitle)) / 2,
                     height - Margin - metrics.descent(), xTitle);

    // Every decade ticked; labelled as densely as their height allows.
    const int decades = highest - lowest;
    // A division rounded up: lines of 16 pixels over 25 decades need 18 * 25 = 450 pixels, and in
    // a plot of 180 this gives 3, so every third decade is labelled.
    const int step = std::max(1, ((lineHeight + 2) * decades + plot.height() - 1) / plot.height());
    for (int k = lowest; k <= highest; ++k) {
        const int y = static_cast<int>(std::lround(toY(k)));
        painter.drawLine(plot.left() - TickLength, y, plot.left(), y);
        // Labels fall on multiples of step, whatever the lowest decade is. The test works for
        // negative k too, since the remainder of a multiple is zero there as well.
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

    // Two pixels wider than the plot, so strokes along its edges keep their full width.
    painter.setClipRect(plot.adjusted(-2, -2, 2, 2));
    // The reference lines under the data, each to where it leaves the plot.
    std::vector<QRect> names;
    for (const ReferenceLine& reference : ReferenceLines) {
        // The line ends at the right or the bottom edge, whichever it meets first. In a plot 3
        // decades high, order 2 reaches the bottom after 1.5 decades, at about n = 32.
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
            // A move can bring the box onto another name, so the search repeats until a pass moves
            // nothing. It ends because each move goes upwards, clear of the name it met.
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
            const std::optional<double> decade = DecadeOf(p.AbsoluteError);
            // A point without a decade is left out, and the line joins its neighbours directly.
            if (!decade) continue;
            const QPointF point(toX(std::log10(static_cast<double>(p.N))), toY(*decade));
            if (path.elementCount() == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        painter.setPen(LinePen(line.Rule));
        painter.drawPath(path);
        // A path with a single point has no stroke to draw, so a small circle shows it.
        if (line.Points.size() == 1) painter.drawEllipse(path.currentPosition(), 2, 2);
    }
    // The current n on every line: a dotted line up the plot and a ring on
    // each line at its error there.
    if (n >= 1 && n <= ConvergenceLimit) {
        const double x = toX(std::log10(static_cast<double>(n)));
        painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 1, Qt::DotLine));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const QString name = QStringLiteral("n = %1").arg(n);
        const int nameWidth = metrics.horizontalAdvance(name);
        // Right of the line if it fits, else left: at x = 400 with a name of 40 pixels and a right
        // edge at 430, it starts at 357.
        const double nameLeft = x + 3 + nameWidth < plot.right() ? x + 3 : x - 3 - nameWidth;
        painter.setPen(QColor(0x40, 0x40, 0x40));
        painter.drawText(QPointF(nameLeft, plot.bottom() - metrics.descent() - 2), name);
        for (int i = 0; i < kurvilo::ClosedRuleCount; ++i) {
            const std::optional<kurvilo::Real>& error = atN[static_cast<std::size_t>(i)];
            const std::optional<double> decade = error ? DecadeOf(*error) : std::nullopt;
            // The axis was fitted to the points of the lines, not to these marks, so an error at n
            // can lie outside it and then gets no ring.
            if (!decade || *decade < lowest || *decade > highest) continue;
            QPen ring = LinePen(kurvilo::ClosedRules[static_cast<std::size_t>(i)]);
            // The ring stays closed even for rules whose line is dashed.
            ring.setStyle(Qt::SolidLine);
            painter.setPen(ring);
            painter.setBrush(Qt::white);
            painter.drawEllipse(QPointF(x, toY(*decade)), 4, 4);
            painter.setBrush(Qt::NoBrush);
        }
    }
    // The legend lies to the right of the plot and would otherwise be cut off.
    painter.setClipping(false);

    // The legend names every closed rule, also before its line is there.
    const int legendLeft = plot.right() + Margin;
    for (int i = 0; i < kurvilo::ClosedRuleCount; ++i) {
        const auto rule = kurvilo::ClosedRules[static_cast<std::size_t>(i)];
        const int y = plot.top() + i * (lineHeight + 4) + lineHeight / 2;
        painter.setPen(LinePen(rule));
        painter.drawLine(legendLeft, y, legendLeft + LegendSwatch - 4, y);
        painter.setPen(Qt::black);
        painter.drawText(legendLeft + LegendSwatch, y + metrics.ascent() / 2 - 1, legendText(i));
    }
    if (n > ConvergenceLimit) {
        // The row after the last legend entry, at the same spacing; the pen is still black from
        // that entry.
        const int y = plot.top() + kurvilo::ClosedRuleCount * (lineHeight + 4) + lineHeight / 2;
        painter.drawText(legendLeft, y + metrics.ascent() / 2 - 1,
                         QStringLiteral("n = %1: rechts außerhalb").arg(n));
    }
}
