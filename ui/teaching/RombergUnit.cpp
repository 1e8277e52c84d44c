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

namespace {

// The first row, the best estimate of every level.
const QColor BestRowColour(255, 244, 200);

}  // namespace

RombergExtent ExtentOf(const kurvilo::RombergTableType& table) {
    RombergExtent extent;
    for (std::uint32_t i = 1; i <= kurvilo::RombergSize; ++i)
        for (std::uint32_t j = 1; i + j <= kurvilo::RombergSize + 1; ++j) {
            if (!table.Completed(i, j)) break;
            extent.Rows = std::max(extent.Rows, i);
            extent.Columns = std::max(extent.Columns, j);
        }
    while (extent.Best < extent.Columns && table.Completed(1, extent.Best + 1)) ++extent.Best;
    return extent;
}

std::optional<kurvilo::Real> RombergChange(const kurvilo::RombergTableType& table, std::uint32_t k) {
    const kurvilo::Real change = table[1][k + 1] - table[1][k];
    if (!std::isfinite(change)) return std::nullopt;
    return change;
}

QString RombergRunNote(const RombergRun& run, std::uint32_t best) {
    switch (run.End) {
    case RunEnd::Completed:
        return QStringLiteral(
                   "Letzter Romberg-Lauf mit %1 Stufen. Die erste Zeile (hervorgehoben) "
                   "enthält die beste Schätzung jeder Stufe, ihr letzter Wert ist das "
                   "Ergebnis.")
            .arg(best);
    case RunEnd::Cancelled:
        return QStringLiteral(
            "Der letzte Romberg-Lauf wurde abgebrochen. Gezeigt sind die Zellen, die "
            "er vollständig berechnet hat; die Zellen des abgebrochenen Durchgangs "
            "beruhen auf einer unvollständigen Summe und fehlen. Das Ergebnis ist "
            "der letzte Wert der ersten Zeile.");
    case RunEnd::Failed:
        return QStringLiteral(
                   "Der letzte Romberg-Lauf endete mit dem Fehler „%1“. Gezeigt sind die "
                   "Zellen, die er bis dahin berechnet hat.")
            .arg(run.Error);
    case RunEnd::None: break;
    }
    return QStringLiteral("Noch kein Romberg-Lauf.");
}

TRombergForm::TRombergForm(QWidget* owner, std::function<RombergSource()> source)
    : TToolWindow(owner, QStringLiteral("RombergForm"), QStringLiteral("Kurvilo: Romberg-Schema"), 760, 360),
      source_(std::move(source)) {
    auto* layout = new QVBoxLayout(this);
    ui_.RombergInfoLabel =
        NewNoteLabel(this, "RombergInfoLabel", QStringLiteral("Stand des letzten Romberg-Laufs"));
    ui_.RombergTableView = NewReadOnlyTable(
        this, "RombergTableView", QStringLiteral("Romberg-Schema"),
        QStringLiteral("Zeile k: Sehnentrapezsumme mit 2^k Teilintervallen und ihre Extrapolationen; "
                       "die erste Zeile enthält die beste Schätzung jeder Stufe."));
    AddTableExportMenu(ui_.RombergTableView, QStringLiteral("Romberg-Schema.csv"));
    layout->addWidget(ui_.RombergInfoLabel);
    layout->addWidget(ui_.RombergTableView, 1);
    setTabOrder(ui_.RombergInfoLabel, ui_.RombergTableView);
}

void TRombergForm::showEvent(QShowEvent* event) {
    Refresh();
    TToolWindow::showEvent(event);
}

void TRombergForm::Refresh() {
    const RombergSource source = source_ ? source_() : RombergSource{};
    ui_.RombergTableView->clear();
    ui_.RombergTableView->setRowCount(0);
    ui_.RombergTableView->setColumnCount(0);
    if (!source.Table || !source.Run || source.Run->End == RunEnd::None) {
        ui_.RombergInfoLabel->setText(QStringLiteral("Noch kein Romberg-Lauf."));
        return;
    }
    const kurvilo::RombergTableType& r = *source.Table;

    const auto [rows, columns, best] = ExtentOf(r);

    ui_.RombergTableView->setRowCount(static_cast<int>(rows));
    ui_.RombergTableView->setColumnCount(static_cast<int>(columns) + 1);
    for (std::uint32_t k = 0; k < rows; ++k)
        ui_.RombergTableView->setVerticalHeaderItem(
            static_cast<int>(k), new QTableWidgetItem(QStringLiteral("2^%1 Teilintervalle").arg(k)));
    for (std::uint32_t j = 1; j <= columns; ++j)
        ui_.RombergTableView->setHorizontalHeaderItem(
            static_cast<int>(j - 1), new QTableWidgetItem(QStringLiteral("Ordnung %1").arg(2 * j)));
    ui_.RombergTableView->setHorizontalHeaderItem(
        static_cast<int>(columns), new QTableWidgetItem(QStringLiteral("Änderung der besten Schätzung")));

    for (std::uint32_t i = 1; i <= rows; ++i)
        for (std::uint32_t j = 1; j <= columns; ++j) {
            if (!r.Completed(i, j)) continue;
            QTableWidgetItem* item = NewNumberItem(r[i][j], 16);
            if (i == 1) {
                item->setBackground(BestRowColour);
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setToolTip(QStringLiteral("Beste Schätzung nach %1 Stufen").arg(j));
            }
            ui_.RombergTableView->setItem(static_cast<int>(i - 1), static_cast<int>(j - 1), item);
        }
    for (std::uint32_t k = 1; k < best && k < rows; ++k) {
        const std::optional<kurvilo::Real> change = RombergChange(r, k);
        ui_.RombergTableView->setItem(
            static_cast<int>(k), static_cast<int>(columns),
            change ? NewNumberItem(*change, 16) : NewReadOnlyItem(QStringLiteral("–")));
    }
    ui_.RombergTableView->resizeColumnsToContents();

    ui_.RombergInfoLabel->setText(RombergRunNote(*source.Run, best));
}
