// SPDX-License-Identifier: GPL-3.0-or-later
#include "teaching/RombergUnit.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "shell/Locale.h"

namespace {

// The first row, the best estimate of every level.
const QColor BestRowColour(255, 244, 200);

QTableWidgetItem* ReadOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

TRombergForm::TRombergForm(QWidget* owner, std::function<RombergSource()> source)
    : TToolWindow(owner, QStringLiteral("RombergForm"), QStringLiteral("Kurvilo: Romberg-Schema"), 760, 360),
      source_(std::move(source)) {
    auto* layout = new QVBoxLayout(this);
    info_ = NewNoteLabel(this, "RombergInfoLabel", QStringLiteral("Stand des letzten Romberg-Laufs"));
    table_ = NewReadOnlyTable(
        this, "RombergTableView", QStringLiteral("Romberg-Schema"),
        QStringLiteral("Zeile k: Sehnentrapezsumme mit 2^k Teilintervallen und ihre Extrapolationen; "
                       "die erste Zeile enthält die beste Schätzung jeder Stufe."));
    layout->addWidget(info_);
    layout->addWidget(table_, 1);
    setTabOrder(info_, table_);
}

void TRombergForm::showEvent(QShowEvent* event) {
    Refresh();
    TToolWindow::showEvent(event);
}

void TRombergForm::Refresh() {
    const RombergSource source = source_ ? source_() : RombergSource{};
    table_->clear();
    table_->setRowCount(0);
    table_->setColumnCount(0);
    if (!source.Table || !source.Run || source.Run->End == RunEnd::None) {
        info_->setText(QStringLiteral("Noch kein Romberg-Lauf."));
        return;
    }
    const kurvilo::RombergTableType& r = *source.Table;

    // The triangle of completed cells: rows and columns up to the longest.
    std::uint32_t rows = 0, columns = 0;
    for (std::uint32_t i = 1; i <= kurvilo::RombergSize; ++i)
        for (std::uint32_t j = 1; i + j <= kurvilo::RombergSize + 1; ++j) {
            if (!r.Completed(i, j)) break;
            rows = std::max(rows, i);
            columns = std::max(columns, j);
        }
    std::uint32_t best = 0;  // length of the first row
    while (best < columns && r.Completed(1, best + 1)) ++best;

    table_->setRowCount(static_cast<int>(rows));
    table_->setColumnCount(static_cast<int>(columns) + 1);
    for (std::uint32_t k = 0; k < rows; ++k)
        table_->setVerticalHeaderItem(static_cast<int>(k),
                                      new QTableWidgetItem(QStringLiteral("2^%1 Teilintervalle").arg(k)));
    for (std::uint32_t j = 1; j <= columns; ++j)
        table_->setHorizontalHeaderItem(static_cast<int>(j - 1),
                                        new QTableWidgetItem(QStringLiteral("Ordnung %1").arg(2 * j)));
    table_->setHorizontalHeaderItem(static_cast<int>(columns),
                                    new QTableWidgetItem(QStringLiteral("Änderung der besten Schätzung")));

    for (std::uint32_t i = 1; i <= rows; ++i)
        for (std::uint32_t j = 1; j <= columns; ++j) {
            if (!r.Completed(i, j)) continue;
            QTableWidgetItem* item = ReadOnlyItem(FormatNumber(r[i][j], 16));
            if (i == 1) {
                item->setBackground(BestRowColour);
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setToolTip(QStringLiteral("Beste Schätzung nach %1 Stufen").arg(j));
            }
            table_->setItem(static_cast<int>(i - 1), static_cast<int>(j - 1), item);
        }
    // Row k: how much level k moved the best estimate, R[1][k+1] - R[1][k].
    for (std::uint32_t k = 1; k < best && k < rows; ++k) {
        const kurvilo::Real change = r[1][k + 1] - r[1][k];
        table_->setItem(static_cast<int>(k), static_cast<int>(columns),
                        ReadOnlyItem(std::isfinite(change) ? FormatNumber(change, 16) : QStringLiteral("–")));
    }
    table_->resizeColumnsToContents();

    const RombergRun& run = *source.Run;
    switch (run.End) {
    case RunEnd::Completed:
        info_->setText(QStringLiteral("Letzter Romberg-Lauf mit %1 Stufen. Die erste Zeile (hervorgehoben) "
                                      "enthält die beste Schätzung jeder Stufe, ihr letzter Wert ist das "
                                      "Ergebnis.")
                           .arg(best));
        break;
    case RunEnd::Cancelled:
        info_->setText(
            QStringLiteral("Der letzte Romberg-Lauf wurde abgebrochen. Gezeigt sind die Zellen, die "
                           "er vollständig berechnet hat; die Zellen des abgebrochenen Durchgangs "
                           "beruhen auf einer unvollständigen Summe und fehlen. Das Ergebnis ist "
                           "der letzte Wert der ersten Zeile."));
        break;
    case RunEnd::Failed:
        info_->setText(QStringLiteral("Der letzte Romberg-Lauf endete mit dem Fehler „%1“. Gezeigt sind die "
                                      "Zellen, die er bis dahin berechnet hat.")
                           .arg(run.Error));
        break;
    case RunEnd::None: break;
    }
}
