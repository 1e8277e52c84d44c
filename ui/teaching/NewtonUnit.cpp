// SPDX-License-Identifier: GPL-3.0-or-later
#include "teaching/NewtonUnit.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "locale/Locale.h"
#include "export/TableExport.h"

namespace {

// The solution line's format.
constexpr int Digits = 15;

// "–" where the run did not compute the value.
QTableWidgetItem* Number(kurvilo::Real value, bool present) {
    return present && std::isfinite(value) ? NewNumberItem(value, Digits)
                                           : NewReadOnlyItem(QStringLiteral("–"));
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
    case Stop::Divergence:
        text = QStringLiteral(
                   "Gestoppt nach %1 Schritten: x_%1 ist zu groß, um es auf %2 Nachkommastellen zu "
                   "vergleichen, die Näherungen laufen davon: keine Nullstelle gefunden.")
                   .arg(k)
                   .arg(run.Precision);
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

QTableWidgetItem* Optional(const std::optional<kurvilo::Real>& value) {
    return Number(value.value_or(0), value.has_value());
}

// What the diagnosis finds, one sentence a line; empty when nothing applies.
QString NotesText(const NewtonRun& run, const kurvilo::NewtonDiagnostics& d) {
    const kurvilo::NewtonRecord& r = run.Steps;
    QStringList notes;
    if (d.ZeroDerivativeAt)
        notes << QStringLiteral(
                     "f'(x_%1) = 0: Die Tangente in x_%1 ist waagerecht und schneidet die x-Achse nicht, "
                     "ein Newton-Schritt ist dort nicht möglich. Ein anderer Startwert hilft.")
                     .arg(*d.ZeroDerivativeAt);
    if (d.OutsideAt)
        notes << QStringLiteral("x_%1 = %2 liegt außerhalb des Intervalls [a, b] = [%3; %4].")
                     .arg(*d.OutsideAt)
                     .arg(FormatNumber(r.Iterates[*d.OutsideAt].X, Digits),
                          FormatNumber(r.IntervalStart, Digits), FormatNumber(r.IntervalEnd, Digits));
    if (d.Cycle)
        notes << QStringLiteral("Die Folge wiederholt sich ab x_%1 mit der Periode %2.")
                     .arg(d.Cycle->Start)
                     .arg(d.Cycle->Period);
    if (d.LinearFactor) {
        // The factor (m - 1)/m of a zero of multiplicity m.
        const long multiplicity = std::lround(1 / (1 - static_cast<double>(*d.LinearFactor)));
        notes << QStringLiteral(
                     "Die Schritte werden je Schritt nur etwa um den Faktor %1 kleiner: lineare Konvergenz, "
                     "wie bei einer mehrfachen Nullstelle (Vielfachheit m etwa %2, Faktor (m − 1)/m).")
                     .arg(FormatNumber(*d.LinearFactor, 3))
                     .arg(multiplicity);
    }
    return notes.join(QLatin1Char('\n'));
}

}  // namespace

QStringList NewtonColumnHeaders() {
    return {QStringLiteral("x_k"), QStringLiteral("f(x_k)"), QStringLiteral("f'(x_k)"),
            QStringLiteral("|x_k - x_(k-1)|")};
}

QStringList NewtonRowTexts(const kurvilo::NewtonIterate& it) {
    const auto text = [](kurvilo::Real value, bool present) {
        return present && std::isfinite(value) ? FormatNumber(value, Digits) : QStringLiteral("–");
    };
    return {text(it.X, true), text(it.Value, it.HasValue), text(it.Derivative, it.HasDerivative),
            text(it.Change, it.HasChange)};
}

QString NewtonStopText(const NewtonRun& run) { return StopText(run); }

TNewtonForm::TNewtonForm(QWidget* owner, std::function<const NewtonRun*()> source)
    : TToolWindow(owner, QStringLiteral("NewtonForm"), QStringLiteral("Kurvilo: Newton-Schritte"), 720, 360),
      source_(std::move(source)) {
    auto* layout = new QVBoxLayout(this);
    ui_.NewtonTable = NewReadOnlyTable(
        this, "NewtonTable", QStringLiteral("Newton-Schritte"),
        QStringLiteral("Zeile k: die Näherung x_k, f(x_k), f'(x_k), der Abstand zur vorigen Näherung, der "
                       "Abstand zur letzten Näherung x* und der Quotient |e_(k+1)| / |e_k|², der bei "
                       "quadratischer Konvergenz gegen |f''/(2f')| strebt."));
    ui_.NewtonTable->setColumnCount(6);
    ui_.NewtonTable->setHorizontalHeaderLabels({QStringLiteral("x_k"), QStringLiteral("f(x_k)"),
                                                QStringLiteral("f'(x_k)"), QStringLiteral("|x_k - x_(k-1)|"),
                                                QStringLiteral("|x_k − x*|"),
                                                QStringLiteral("|e_(k+1)| / |e_k|²")});
    ui_.NewtonTable->horizontalHeaderItem(4)->setToolTip(
        QStringLiteral("e_k = |x_k − x*|, x* die letzte Näherung des Laufs"));
    ui_.NewtonTable->horizontalHeaderItem(5)->setToolTip(
        QStringLiteral("Bei quadratischer Konvergenz nahezu gleich (gegen |f''/(2f')| an der Nullstelle); "
                       "„–“, wo ein e_k 0 ist"));
    AddTableExportMenu(ui_.NewtonTable, QStringLiteral("Newton-Schritte.csv"));
    ui_.NewtonStopLabel = NewNoteLabel(this, "NewtonStopLabel", QStringLiteral("Grund des Abbruchs"));
    ui_.NewtonNotesLabel = NewNoteLabel(this, "NewtonNotesLabel", QStringLiteral("Hinweise"));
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
    const NewtonRun* run = source_ ? source_() : nullptr;
    ui_.NewtonTable->setRowCount(0);
    // Shown only with something to say: an empty line is nothing to hear.
    ui_.NewtonNotesLabel->clear();
    ui_.NewtonNotesLabel->hide();
    if (!run || run->End == RunEnd::None) {
        ui_.NewtonStopLabel->setText(QStringLiteral("Noch kein Newton-Lauf."));
        return;
    }
    const auto& iterates = run->Steps.Iterates;
    const kurvilo::NewtonDiagnostics diagnosis = kurvilo::Diagnose(run->Steps);
    ui_.NewtonTable->setRowCount(static_cast<int>(iterates.size()));
    for (std::size_t k = 0; k < iterates.size(); ++k) {
        const kurvilo::NewtonIterate& it = iterates[k];
        const int row = static_cast<int>(k);
        ui_.NewtonTable->setVerticalHeaderItem(row, new QTableWidgetItem(QStringLiteral("k = %1").arg(k)));
        QTableWidgetItem* cells[] = {Number(it.X, true),
                                     Number(it.Value, it.HasValue),
                                     Number(it.Derivative, it.HasDerivative),
                                     Number(it.Change, it.HasChange),
                                     Optional(diagnosis.Distance[k]),
                                     Optional(diagnosis.Quotient[k])};
        for (int column = 0; column < 6; ++column) ui_.NewtonTable->setItem(row, column, cells[column]);
    }
    ui_.NewtonTable->resizeColumnsToContents();
    ui_.NewtonStopLabel->setText(StopText(*run));
    ui_.NewtonNotesLabel->setText(NotesText(*run, diagnosis));
    ui_.NewtonNotesLabel->setVisible(!ui_.NewtonNotesLabel->text().isEmpty());
}
