// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teaching windows' tables as text: tab-separated on the clipboard,
// CSV in a file (";" between fields, the window's decimal separator). A
// cell that holds a number keeps it beside its shown text, and the export
// writes it with the fewest digits that read back to the same bits.

#include <QString>
#include <QVariant>
#include <optional>

#include "Extended.h"

class QAbstractItemView;
class QTableWidgetItem;

// The item data role of a cell's number (QTableWidgetItem::setData, or a
// model's data()).
constexpr int ExactValueRole = Qt::UserRole + 0x4b56;

QVariant ExactValue(kurvilo::Real value);
std::optional<kurvilo::Real> ExactValueOf(const QVariant& data);

// A cell that shows the value in the general format with `digits` digits
// and keeps it for the exports.
QTableWidgetItem* NewNumberItem(kurvilo::Real value, int digits);

// The table as lines of fields: the column headings (after an empty field
// when the row headings show), then one line per row, its heading first
// where they show. A number is written exactly, any other cell as shown; a
// field that holds the separator, a quotation mark or a line break is
// quoted. Every line ends in "\n".
QString TableText(const QAbstractItemView& table, QChar fieldSeparator, char decimalSeparator);

// Adds "Tabelle kopieren" and "Tabelle speichern unter…" to the table's
// context menu; a file is offered as `fileName` (a .csv name).
void AddTableExportMenu(QAbstractItemView* table, const QString& fileName);
