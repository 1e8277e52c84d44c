// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/GroupBox.h"

#include <QFontMetrics>
#include <QPainter>

// Paints the group box by hand instead of through the style. Two rectangles offset by one pixel
// form the etched frame; the caption goes on last, over a window-coloured patch that interrupts
// the frame's top line.
TGroupBox::TGroupBox(QWidget* parent, const QString& caption) : QGroupBox(caption, parent) {}

void TGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int textHeight = metrics.height();
    // A text height of 16 puts the top line at y = 7.
    const QRect frame = rect().adjusted(0, textHeight / 2 - 1, 0, 0);

    // Etched: a shadow line with a highlight one pixel below and right.
    painter.setPen(palette().color(QPalette::Mid));
    // drawRect covers one pixel more than the rectangle's width and height, so both outlines are
    // cut short to end inside the frame.
    painter.drawRect(frame.adjusted(0, 0, -2, -2));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, -1, -1));

    const QString caption = title();
    if (caption.isEmpty()) return;
    const QRect captionRect(8, 0, metrics.horizontalAdvance(caption), textHeight);
    painter.fillRect(captionRect, palette().brush(QPalette::Window));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
}
