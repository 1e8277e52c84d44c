// SPDX-License-Identifier: GPL-3.0-or-later
#include "teaching/NewtonUnit.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "shell/Locale.h"
#include "shell/TableExport.h"

namespace {

// The solution line's format.
constexpr int Digits = 15;

// "–" where the run did not compute the value.
QTableWidgetItem* Number(kurvilo::Real value, bool present) {
    return present && std::isfinite(value) ? NewNumberItem(value, Digits) : NewReadOnlyItem(QStringLiteral("–"));
}

QString StopText(const NewtonRun& run) {
    using Stop = kurvilo::NewtonRecord::Stop;
    if (run.End == RunEnd::Failed)
        return QStringLiteral("Der Lauf endete mit dem Fehler „%1“.").arg(run.Error);
    const kurvilo::NewtonRecord& r = run.Steps;
    const std::uint32_t k = r.IterateCount == 0 ? 0 : r.IterateCount - 1;
    QString text;
    switch (r.Stopped) {
    case Stop::Agreement:
    case Stop::NotInInterval:
        text = QStringLiteral(
                   "Gestoppt nach %1 Schritten: x_%1 und x_%2 stimmen in den ersten %3 "
                   "Nachkommastellen überein")
                   .arg(k)
                   .arg(k - 1)
                   .arg(run.Precision);
        text += r.Stopped == Stop::Agreement
                    ? QStringLiteral(".")
                    : QStringLiteral(
                          ", aber x_%1 liegt nicht im Inneren des Intervalls: keine Nullstelle im "
                          "Intervall gefunden.")
                          .arg(k);
        break;
    case Stop::ZeroDerivative:
        text = QStringLiteral(
                   "Gestoppt: f'(x_%1) = 0, kein weiterer Schritt möglich: keine Nullstelle "
                   "gefunden.")
                   .arg(k);
        break;
    case Stop::StepLimit:
        text = QStringLiteral("Gestoppt nach %1 Schritten, der Höchstzahl: keine Nullstelle gefunden.")
                   .arg(kurvilo::NewtonStepLimit);
        break;
    }
    if (r.Iterates.size() < r.IterateCount)
        text += QStringLiteral(" Gezeigt sind die ersten %1 von %2 Näherungen.")
                    .arg(r.Iterates.size())
                    .arg(r.IterateCount);
    return text;
}

}  // namespace

TNewtonForm::TNewtonForm(QWidget* owner, std::function<const NewtonRun*()> source)
    : TToolWindow(owner, QStringLiteral("NewtonForm"), QStringLiteral("Kurvilo: Newton-Schritte"), 720, 360),
      source_(std::move(source)) {
    auto* layout = new QVBoxLayout(this);
    ui_.NewtonTable = NewReadOnlyTable(
        this, "NewtonTable", QStringLiteral("Newton-Schritte"),
        QStringLiteral("Zeile k: die Näherung x_k, f(x_k), f'(x_k) und der Abstand zur vorigen Näherung."));
    ui_.NewtonTable->setColumnCount(4);
    ui_.NewtonTable->setHorizontalHeaderLabels({QStringLiteral("x_k"), QStringLiteral("f(x_k)"),
                                                QStringLiteral("f'(x_k)"),
                                                QStringLiteral("|x_k - x_(k-1)|")});
    AddTableExportMenu(ui_.NewtonTable, QStringLiteral("Newton-Schritte.csv"));
    ui_.NewtonStopLabel = NewNoteLabel(this, "NewtonStopLabel", QStringLiteral("Grund des Abbruchs"));
    layout->addWidget(ui_.NewtonTable, 1);
    layout->addWidget(ui_.NewtonStopLabel);
    setTabOrder(ui_.NewtonTable, ui_.NewtonStopLabel);
}

void TNewtonForm::showEvent(QShowEvent* event) {
    Refresh();
    TToolWindow::showEvent(event);
}

void TNewtonForm::Refresh() {
    const NewtonRun* run = source_ ? source_() : nullptr;
    ui_.NewtonTable->setRowCount(0);
    if (!run || run->End == RunEnd::None) {
        ui_.NewtonStopLabel->setText(QStringLiteral("Noch kein Newton-Lauf."));
        return;
    }
    const auto& iterates = run->Steps.Iterates;
    ui_.NewtonTable->setRowCount(static_cast<int>(iterates.size()));
    for (std::size_t k = 0; k < iterates.size(); ++k) {
        const kurvilo::NewtonIterate& it = iterates[k];
        const int row = static_cast<int>(k);
        ui_.NewtonTable->setVerticalHeaderItem(row, new QTableWidgetItem(QStringLiteral("k = %1").arg(k)));
        QTableWidgetItem* cells[] = {Number(it.X, true), Number(it.Value, it.HasValue),
                                     Number(it.Derivative, it.HasDerivative), Number(it.Change, it.HasChange)};
        for (int column = 0; column < 4; ++column) ui_.NewtonTable->setItem(row, column, cells[column]);
    }
    ui_.NewtonTable->resizeColumnsToContents();
    ui_.NewtonStopLabel->setText(StopText(*run));
}
