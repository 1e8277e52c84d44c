// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cells of the teaching tables whose digits carry a mark: leading digits
// in bold (those that agree with the final value), a run of digits in grey
// (those that differ from the exact value); and cells set in bold in a face
// that has no bold cut the rasteriser can make, drawn twice a pixel apart.
// The cell's text stays whole, for the clipboard and for screen readers.

#include <QStyledItemDelegate>

// Item data roles (ints): the number of leading characters in bold, and
// the grey characters [GreyFromRole, GreyToRole).
constexpr int BoldLengthRole = Qt::UserRole + 0x4b60;
constexpr int GreyFromRole = Qt::UserRole + 0x4b61;
constexpr int GreyToRole = Qt::UserRole + 0x4b62;

class TMarkedDigitsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The text's parts in their order, each bold or grey or neither.
    struct Part {
        QString Text;
        bool Bold = false;
        bool Grey = false;
    };
    static QList<Part> PartsOf(const QModelIndex& index);
};
