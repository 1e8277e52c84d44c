// SPDX-License-Identifier: GPL-3.0-or-later
#include "teaching/MarkedDigits.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

namespace {

bool HasMarks(const QModelIndex& index) {
    return index.data(BoldLengthRole).toInt() > 0 ||
           index.data(GreyToRole).toInt() > index.data(GreyFromRole).toInt();
}

QFont BoldOf(QFont font) {
    font.setBold(true);
    return font;
}

int WidthOf(const QList<TMarkedDigitsDelegate::Part>& parts, const QFont& font) {
    const QFontMetrics normal(font);
    const QFontMetrics bold(BoldOf(font));
    int width = 0;
    for (const auto& part : parts) width += (part.Bold ? bold : normal).horizontalAdvance(part.Text);
    return width;
}

// What the style leaves between a cell's edge and its text.
int TextMargin(const QWidget* widget) {
    const QStyle* style = widget ? widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

}  // namespace

QList<TMarkedDigitsDelegate::Part> TMarkedDigitsDelegate::PartsOf(const QModelIndex& index) {
    const QString text = index.data(Qt::DisplayRole).toString();
    const int size = static_cast<int>(text.size());
    const int bold = std::clamp(index.data(BoldLengthRole).toInt(), 0, size);
    const int greyFrom = std::clamp(index.data(GreyFromRole).toInt(), 0, size);
    const int greyTo = std::clamp(index.data(GreyToRole).toInt(), greyFrom, size);
    // Cut at every mark's edge; each piece is bold, grey or plain.
    QList<int> cuts{0, bold, greyFrom, greyTo, size};
    std::sort(cuts.begin(), cuts.end());
    QList<Part> parts;
    for (qsizetype i = 0; i + 1 < cuts.size(); ++i) {
        const int from = cuts[i];
        const int to = cuts[i + 1];
        if (from == to) continue;
        parts.append({text.mid(from, to - from), to <= bold, from >= greyFrom && to <= greyTo});
    }
    return parts;
}

void TMarkedDigitsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    if (!HasMarks(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QList<Part> parts = PartsOf(index);
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget)
                               .adjusted(TextMargin(widget), 0, -TextMargin(widget), 0);
    const int width = WidthOf(parts, opt.font);
    int x = opt.displayAlignment & Qt::AlignRight ? textRect.right() + 1 - width : textRect.left();
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QColor ink = opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    // Half way to the ground: readable, and plainly set apart.
    const QColor ground = opt.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
    const QColor grey((ink.red() + ground.red()) / 2, (ink.green() + ground.green()) / 2,
                      (ink.blue() + ground.blue()) / 2);
    painter->save();
    painter->setClipRect(textRect);
    for (const Part& part : parts) {
        const QFont font = part.Bold ? BoldOf(opt.font) : opt.font;
        painter->setFont(font);
        painter->setPen(part.Grey ? grey : ink);
        const int advance = QFontMetrics(font).horizontalAdvance(part.Text);
        painter->drawText(QRect(x, textRect.top(), advance, textRect.height()),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, part.Text);
        x += advance;
    }
    painter->restore();
}

QSize TMarkedDigitsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (index.data(BoldLengthRole).toInt() > 0) {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QFontMetrics normal(opt.font);
        const int extra = WidthOf(PartsOf(index), opt.font) - normal.horizontalAdvance(opt.text);
        size.rwidth() += std::max(extra, 0);
    }
    return size;
}
