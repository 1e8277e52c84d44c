// SPDX-License-Identifier: GPL-3.0-or-later
#include "teaching/RombergUnit.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "locale/Locale.h"
#include "export/TableExport.h"
#include "teaching/MarkedDigits.h"

namespace {

// The first row, the best estimate of every level.
const QColor BestRowColour(255, 244, 200);

}  // namespace

TRombergForm::TRombergForm(QWidget* owner, std::function<RombergSource()> source)
    : TToolWindow(owner, QStringLiteral("RombergForm"), QString::fromUtf8(kurvilo::RombergTitle), 760, 360),
      source_(std::move(source)) {
    auto* layout = new QVBoxLayout(this);
    ui_.RombergInfoLabel =
        NewNoteLabel(this, "RombergInfoLabel", QString::fromUtf8(kurvilo::RombergNoteName));
    ui_.RombergTableView =
        NewReadOnlyTable(this, "RombergTableView", QString::fromUtf8(kurvilo::RombergTableName),
                         QString::fromUtf8(kurvilo::RombergTableDescription));
    // The best estimates' bold also in the window's bitmap face.
    ui_.RombergTableView->setItemDelegate(new TMarkedDigitsDelegate(ui_.RombergTableView));
    AddTableExportMenu(ui_.RombergTableView, QString::fromUtf8(kurvilo::RombergFileName));
    layout->addWidget(ui_.RombergInfoLabel);
    layout->addWidget(ui_.RombergTableView, 1);
    setTabOrder(ui_.RombergInfoLabel, ui_.RombergTableView);
}

// Refilling comes before the base class handles the event, so the window appears with the current
// run rather than with what an earlier showing left.
void TRombergForm::showEvent(QShowEvent* event) {
    Refresh();
    TToolWindow::showEvent(event);
}

void TRombergForm::Refresh() {
    // An empty source function yields two null pointers, which take the same path as a run that
    // has not happened yet.
    const RombergSource source = source_ ? source_() : RombergSource{};
    // Items and headings go first, so the early return below leaves an empty table and no cell of
    // a larger earlier run survives.
    ui_.RombergTableView->clear();
    ui_.RombergTableView->setRowCount(0);
    ui_.RombergTableView->setColumnCount(0);
    if (!source.Table || !source.Run || source.Run->End == RunEnd::None) {
        ui_.RombergInfoLabel->setText(
            QString::fromStdString(kurvilo::RombergRunNote(RunEnd::None, std::string(), 0)));
        return;
    }
    const kurvilo::RombergTableType& r = *source.Table;
    const kurvilo::RombergScheme scheme = kurvilo::SchemeOf(r, DecimalSeparator());
    const auto [rows, columns, best] = scheme.Extent;
    QTableWidget* table = ui_.RombergTableView;
    table->setRowCount(static_cast<int>(rows));
    // One column more than the scheme has, at index columns, for the changes filled in below. That
    // is why the heading loop runs up to and including columns.
    table->setColumnCount(static_cast<int>(columns) + 1);
    for (std::uint32_t k = 0; k < rows; ++k)
        table->setVerticalHeaderItem(static_cast<int>(k),
                                     new QTableWidgetItem(QString::fromStdString(scheme.RowHeadings[k])));
    for (std::uint32_t j = 0; j <= columns; ++j)
        table->setHorizontalHeaderItem(
            static_cast<int>(j), new QTableWidgetItem(QString::fromStdString(scheme.ColumnHeadings[j])));
    // The run's table counts from 1, the scheme's cells and the widget from 0: R[3][2] is read
    // from Cells[2][1] and lands in row 2, column 1.
    for (std::uint32_t i = 1; i <= rows; ++i)
        for (std::uint32_t j = 1; j <= columns; ++j) {
            // A cell the run did not complete gets no item and stays blank, so a cancelled or
            // failed run shows just what it reached.
            if (!r.Completed(i, j)) continue;
            QTableWidgetItem* item = NewReadOnlyItem(QString::fromStdString(scheme.Cells[i - 1][j - 1]));
            item->setData(ExactValueRole, ExactValue(r[i][j]));
            if (i == 1) {
                item->setBackground(BestRowColour);
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setToolTip(QString::fromStdString(kurvilo::RombergBestToolTip(j)));
            }
            table->setItem(static_cast<int>(i - 1), static_cast<int>(j - 1), item);
        }
    // Row 0 has no change, so k starts at 1. With best = 4 and rows = 6, rows 1 to 3 are filled;
    // with best 0 or 1 none is. The test against rows keeps the index inside the table when best
    // is the larger.
    for (std::uint32_t k = 1; k < best && k < rows; ++k) {
        const std::optional<kurvilo::Real> change = kurvilo::RombergChange(r, k);
        QTableWidgetItem* item = NewReadOnlyItem(QString::fromStdString(scheme.Cells[k][columns]));
        // Without a change the scheme's text is still shown, but the cell carries no number for
        // the export.
        if (change) item->setData(ExactValueRole, ExactValue(*change));
        table->setItem(static_cast<int>(k), static_cast<int>(columns), item);
    }
    // Measured last, since the widths depend on the items and on the bold of the first row.
    table->resizeColumnsToContents();

    ui_.RombergInfoLabel->setText(QString::fromStdString(
        kurvilo::RombergRunNote(source.Run->End, source.Run->Error.toStdString(), best)));
}
