// SPDX-License-Identifier: GPL-3.0-or-later
#include "teaching/MarkedDigits.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {

// Draws table cells in which a leading stretch is bold and a range is grey, and cells wholly bold
// in a face that bold setting leaves unchanged. paint lets the style draw the cell without its
// text, then sets the pieces from PartsOf one after another from left to right. AdvanceOf measures
// the pieces for both paint and sizeHint, so the room asked for matches the room used. Cells that
// need none of this go to the base class.
bool HasMarks(const QModelIndex& index) {
    return index.data(BoldLengthRole).toInt() > 0 ||
           index.data(GreyToRole).toInt() > index.data(GreyFromRole).toInt();
}

QFont BoldOf(QFont font) {
    font.setBold(true);
    return font;
}

// The text, size and format are the same at each call, so two samples differ only if the fonts put
// down different pixels.
QImage Sample(const QFont& font) {
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(2, 24, QStringLiteral("1,48"));
    return image;
}

// Faces without a bold cut that the rasteriser cannot embolden (the
// window's bitmap face) are set bold by drawing the text twice, a pixel
// apart.
bool NeedsOverstrike(const QFont& font) {
    // Asked of the face and size alone: the other attributes of a cell's
    // font (its weight among them) must not change the answer.
    QFont probe(font.family());
    // A font is sized in pixels or in points, and pixelSize() is -1 for one sized in points; the
    // probe takes over whichever is set.
    if (font.pixelSize() > 0)
        probe.setPixelSize(font.pixelSize());
    else
        probe.setPointSizeF(font.pointSizeF());
    probe.setStyleStrategy(font.styleStrategy());
    static QHash<QString, bool> known;
    // The answer is kept for each face and size, because painting asks for it at each bold piece
    // and a miss costs two rendered images.
    const QString key = probe.key();
    const auto found = known.constFind(key);
    if (found != known.cend()) return *found;
    // Equal images mean that asking for bold changed nothing, so the text has to be drawn twice.
    const bool same = Sample(probe) == Sample(BoldOf(probe));
    known.insert(key, same);
    return same;
}

// Expects the plain font and derives the bold one itself. An overstruck piece is one pixel wider
// for its second drawing: 20 pixels of text advance by 21.
int AdvanceOf(const TMarkedDigitsDelegate::Part& part, const QFont& font) {
    if (!part.Bold) return QFontMetrics(font).horizontalAdvance(part.Text);
    const QFont bold = BoldOf(font);
    return QFontMetrics(bold).horizontalAdvance(part.Text) + (NeedsOverstrike(font) ? 1 : 0);
}

int WidthOf(const QList<TMarkedDigitsDelegate::Part>& parts, const QFont& font) {
    int width = 0;
    for (const auto& part : parts) width += AdvanceOf(part, font);
    return width;
}

// What the style leaves between a cell's edge and its text.
int TextMargin(const QWidget* widget) {
    const QStyle* style = widget ? widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

}  // namespace

// For "1,4823" with bold length 3 and grey [4, 6) the sorted cuts are 0, 3, 4, 6, 6, which give
// "1,4" bold, "8" plain and "23" grey; the empty last piece is dropped. A role that is not set
// reads as 0 and marks nothing.
QList<TMarkedDigitsDelegate::Part> TMarkedDigitsDelegate::PartsOf(const QModelIndex& index) {
    const QString text = index.data(Qt::DisplayRole).toString();
    const int size = static_cast<int>(text.size());
    const int bold = std::clamp(index.data(BoldLengthRole).toInt(), 0, size);
    const int greyFrom = std::clamp(index.data(GreyFromRole).toInt(), 0, size);
    // The lower bound is greyFrom, already held within the text, so a reversed range becomes empty
    // and clamp gets ordered bounds.
    const int greyTo = std::clamp(index.data(GreyToRole).toInt(), greyFrom, size);
    // Cut at every mark's edge; each piece is bold, grey or plain.
    QList<int> cuts{0, bold, greyFrom, greyTo, size};
    std::sort(cuts.begin(), cuts.end());
    QList<Part> parts;
    for (qsizetype i = 0; i + 1 < cuts.size(); ++i) {
        const int from = cuts[i];
        const int to = cuts[i + 1];
        if (from == to) continue;
        // As both marks' edges are cuts, no piece straddles one, and comparing its ends is enough.
        // Where the marks overlap, a piece is bold and grey at once.
        parts.append({text.mid(from, to - from), to <= bold, from >= greyFrom && to <= greyTo});
    }
    return parts;
}

namespace {

// A cell set wholly in bold, in a face that needs the overstrike for it.
bool OverstruckCell(const QFont& font) {
    if (!font.bold()) return false;
    QFont plain = font;
    plain.setBold(false);
    return NeedsOverstrike(plain);
}

QFont PlainOf(QFont font) {
    font.setBold(false);
    return font;
}

}  // namespace

void TMarkedDigitsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool wholeBold = OverstruckCell(opt.font);
    if (!HasMarks(index) && !wholeBold) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QList<Part> parts = PartsOf(index);
    // In a bold cell the weight moves from the font to the pieces, since AdvanceOf and
    // NeedsOverstrike are to be given the plain font below.
    if (opt.font.bold())
        for (Part& part : parts) part.Bold = true;
    opt.font = PlainOf(opt.font);
    // With its text emptied the style draws only the rest of the cell, such as background and
    // selection; the pieces were already read from the index.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget)
                               .adjusted(TextMargin(widget), 0, -TextMargin(widget), 0);
    const int width = WidthOf(parts, opt.font);
    // QRect::right() is the last pixel inside, hence the +1: a rectangle from 10 to 59 with 20
    // pixels of text starts at 40.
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
        // Measured from the plain font, as in WidthOf, so that the pieces end where the right
        // alignment reckoned.
        const int advance = AdvanceOf(part, opt.font);
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        painter->drawText(QRect(x, textRect.top(), advance, textRect.height()), flags, part.Text);
        if (part.Bold && NeedsOverstrike(opt.font))
            painter->drawText(QRect(x + 1, textRect.top(), advance, textRect.height()), flags, part.Text);
        x += advance;
    }
    painter->restore();
}

QSize TMarkedDigitsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // The base class has measured the bold text already; only the pixel of the second drawing is
    // missing.
    if (OverstruckCell(cell.font)) {
        size.rwidth() += 1;
        return size;
    }
    // Grey does not change a width, so only a bold stretch needs more room than the base class
    // found. A bold face narrower than the plain one does not shrink the cell.
    if (index.data(BoldLengthRole).toInt() > 0) {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QFontMetrics normal(opt.font);
        const int extra = WidthOf(PartsOf(index), opt.font) - normal.horizontalAdvance(opt.text);
        size.rwidth() += std::max(extra, 0);
    }
    return size;
}
