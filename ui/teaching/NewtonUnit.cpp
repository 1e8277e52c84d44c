// SPDX-License-Identifier: GPL-3.0-or-later
#include "teaching/NewtonUnit.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "NewtonSteps.h"
#include "export/TableExport.h"
#include "locale/Locale.h"
#include "teaching/MarkedDigits.h"

namespace {

// Shows the recorded steps of a Newton run in a table, with the reason for its end and any notes
// below. The window keeps no run of its own: Refresh asks source_ for the current one, and
// showEvent calls Refresh before the window appears. ItemOf puts the marks of a cell into item
// data roles, which the delegate set in the constructor reads when it paints.
QString FromUtf8(const std::string& text) { return QString::fromUtf8(text); }

QTableWidgetItem* ItemOf(const kurvilo::NewtonCell& cell) {
    // A cell without a number carries its text alone, with no exact value, marks or tool tip.
    if (!cell.Value) return NewReadOnlyItem(FromUtf8(cell.Text));
    QTableWidgetItem* item = NewReadOnlyItem(FromUtf8(cell.Text));
    item->setData(ExactValueRole, ExactValue(*cell.Value));
    // The role is set only when there is something to mark; the delegate reads an absent one as 0.
    if (cell.AgreeingLength > 0) item->setData(BoldLengthRole, static_cast<int>(cell.AgreeingLength));
    if (cell.Differing) {
        item->setData(GreyFromRole, static_cast<int>(cell.Differing->From));
        item->setData(GreyToRole, static_cast<int>(cell.Differing->To));
    }
    if (!cell.ToolTip.empty()) item->setToolTip(FromUtf8(cell.ToolTip));
    return item;
}

}  // namespace

// The error text goes along only for a failed run; for other ends the line is built from the steps
// and the precision.
QString NewtonStopText(const NewtonRun& run) {
    return FromUtf8(kurvilo::NewtonStopLine(
        run.Steps, run.Precision,
        run.End == RunEnd::Failed ? std::optional<std::string>(run.Error.toStdString()) : std::nullopt));
}

TNewtonForm::TNewtonForm(QWidget* owner, std::function<const NewtonRun*()> source)
    : TToolWindow(owner, QStringLiteral("NewtonForm"), FromUtf8(kurvilo::NewtonTitle), 720, 360),
      source_(std::move(source)) {
    auto* layout = new QVBoxLayout(this);
    ui_.NewtonTable = NewReadOnlyTable(this, "NewtonTable", FromUtf8(kurvilo::NewtonTableName),
                                       FromUtf8(kurvilo::NewtonTableDescription));
    // A view does not own its delegate, so the table is made its parent and deletes it.
    ui_.NewtonTable->setItemDelegate(new TMarkedDigitsDelegate(ui_.NewtonTable));
    const auto& headings = kurvilo::NewtonColumnHeadings();
    const auto& tips = kurvilo::NewtonColumnToolTips();
    ui_.NewtonTable->setColumnCount(static_cast<int>(headings.size()));
    // The tool tips run parallel to the headings and are read by the same index, so there must be
    // at least as many of them.
    for (std::size_t column = 0; column < headings.size(); ++column) {
        auto* header = new QTableWidgetItem(FromUtf8(headings[column]));
        if (!tips[column].empty()) header->setToolTip(FromUtf8(tips[column]));
        ui_.NewtonTable->setHorizontalHeaderItem(static_cast<int>(column), header);
    }
    AddTableExportMenu(ui_.NewtonTable, FromUtf8(kurvilo::NewtonFileName));
    ui_.NewtonStopLabel = NewNoteLabel(this, "NewtonStopLabel", FromUtf8(kurvilo::NewtonStopName));
    ui_.NewtonNotesLabel = NewNoteLabel(this, "NewtonNotesLabel", FromUtf8(kurvilo::NewtonNotesName));
    // The notes right under the stop line: wrapped labels side by side
    // would widen the window to their unwrapped text.
    layout->addWidget(ui_.NewtonTable, 1);
    layout->addWidget(ui_.NewtonStopLabel);
    layout->addWidget(ui_.NewtonNotesLabel);
    setTabOrder(ui_.NewtonTable, ui_.NewtonStopLabel);
    setTabOrder(ui_.NewtonStopLabel, ui_.NewtonNotesLabel);
}

void TNewtonForm::showEvent(QShowEvent* event) {
    Refresh();
    TToolWindow::showEvent(event);
}

void TNewtonForm::Refresh() {
    // Both an empty source and a null run are allowed and lead to the text for no run. The pointer
    // is used within this call and not kept.
    const NewtonRun* run = source_ ? source_() : nullptr;
    QTableWidget* table = ui_.NewtonTable;
    // Removes the rows of the run before, so that the early return below leaves an empty table.
    table->setRowCount(0);
    // A new run is read from its first step.
    table->scrollToTop();
    table->horizontalScrollBar()->setValue(0);
    // Shown only with something to say: an empty line is nothing to hear.
    ui_.NewtonNotesLabel->clear();
    ui_.NewtonNotesLabel->hide();
    if (!run || run->End == RunEnd::None) {
        ui_.NewtonStopLabel->setText(FromUtf8(kurvilo::NoNewtonRunText));
        return;
    }
    const char separator = DecimalSeparator();
    const std::vector<kurvilo::NewtonRow> rows =
        kurvilo::NewtonRows(run->Steps, run->Input.Function, separator);
    // The rows must exist before they are filled: QTableWidget ignores items and headings set
    // outside its row count.
    table->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int row = static_cast<int>(k);
        table->setVerticalHeaderItem(row, new QTableWidgetItem(FromUtf8(rows[k].Heading)));
        for (std::size_t column = 0; column < rows[k].Cells.size(); ++column)
            table->setItem(row, static_cast<int>(column), ItemOf(rows[k].Cells[column]));
    }
    table->resizeColumnsToContents();
    ui_.NewtonStopLabel->setText(NewtonStopText(*run));
    ui_.NewtonNotesLabel->setText(
        FromUtf8(kurvilo::NewtonNotes(run->Steps, kurvilo::Diagnose(run->Steps), separator)));
    // Follows the text just set, so a run without notes leaves the label hidden.
    ui_.NewtonNotesLabel->setVisible(!ui_.NewtonNotesLabel->text().isEmpty());
}
