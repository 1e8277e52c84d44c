// SPDX-License-Identifier: GPL-3.0-or-later
#include "teaching/RechenwegUnit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "MainCommands.h"
#include "integration/Integration.h"
#include "export/TableExport.h"
#include "locale/Locale.h"
#include "runs/MessageReporter.h"

namespace {

using kurvilo::IntegrationRule;

void ShowFractionColumns(QTableView* table, bool shown) {
    table->setColumnHidden(TRechenwegModel::ExactTermColumn, !shown);
    table->setColumnHidden(TRechenwegModel::ExactSumColumn, !shown);
}
using kurvilo::WorkedLine;
using kurvilo::WorkedSolution;

// The result's format in the main window.
constexpr int Digits = 16;

QString Caption(IntegrationRule rule) { return QString::fromUtf8(kurvilo::InfoOf(rule).Caption); }

QString HeadText(const WorkedSolution& w) {
    const QString count = w.Count == 1 ? QStringLiteral("n = 1 Teilintervall")
                                       : QStringLiteral("n = %1 Teilintervalle").arg(w.Count);
    const QString values = w.Evaluations == 1 ? QStringLiteral("1 Funktionswert")
                                              : QStringLiteral("%1 Funktionswerte").arg(w.Evaluations);
    return count + QStringLiteral(", h = ") + FormatNumber(w.Width, Digits) + QStringLiteral("; ") +
           Caption(w.Rule) + QStringLiteral(": ") + QString::fromUtf8(kurvilo::InfoOf(w.Rule).WorkedShapes) +
           QStringLiteral("; ") + values + QLatin1Char('.');
}

QString FormulaText(IntegrationRule rule) {
    return QString::fromUtf8(kurvilo::InfoOf(rule).Formula) + QLatin1Char('\n') +
           QString::fromUtf8(kurvilo::InfoOf(rule).WorkedSums);
}

}  // namespace

void TRechenwegModel::SetSolution(kurvilo::WorkedSolution solution, const kurvilo::FunctionModel* fractions) {
    beginResetModel();
    solution_ = std::move(solution);
    const std::size_t rows = solution_.Lines.size();
    fractions_ =
        fractions ? kurvilo::ExactFractions(solution_, *fractions) : std::vector<kurvilo::WorkedFraction>{};
    evaluationNumbers_.assign(rows, 0);
    texts_.assign(rows * ColumnCount, QString());
    std::uint64_t number = 0;
    for (std::size_t i = 0; i < rows; ++i) {
        const WorkedLine& line = solution_.Lines[i];
        if (line.Type == WorkedLine::Kind::Omitted) number += line.OmittedCount;
        if (line.Type == WorkedLine::Kind::Evaluation) evaluationNumbers_[i] = ++number;
        for (int column = 0; column < ColumnCount; ++column)
            texts_[i * ColumnCount + static_cast<std::size_t>(column)] = TextOf(line, column);
    }
    endResetModel();
}

const QString& TRechenwegModel::Text(int row, int column) const {
    return texts_[static_cast<std::size_t>(row) * ColumnCount + static_cast<std::size_t>(column)];
}

bool TRechenwegModel::Spans(int row) const {
    return solution_.Lines[static_cast<std::size_t>(row)].Type != WorkedLine::Kind::Evaluation;
}

QString TRechenwegModel::FractionOf(std::size_t row, int column) const {
    if (row >= fractions_.size()) return {};
    const kurvilo::WorkedFraction& f = fractions_[row];
    return QString::fromStdString(column == ExactTermColumn ? f.Term : f.Sum);
}

QString TRechenwegModel::TextOf(const WorkedLine& line, int column) const {
    if (column == ExactTermColumn || column == ExactSumColumn)
        return FractionOf(static_cast<std::size_t>(&line - solution_.Lines.data()), column);
    if (const std::optional<kurvilo::Real> number = Number(line, column))
        return FormatNumber(*number, Digits);
    if (column != NameColumn) return QString();
    if (line.Type == WorkedLine::Kind::Omitted)
        return QStringLiteral("… %1 weitere Funktionswerte, summiert wie die übrigen, nicht aufgeführt …")
            .arg(line.OmittedCount);
    if (line.Type == WorkedLine::Kind::Evaluation && line.SumName != std::string_view("S"))
        return QString::fromStdString(line.Name) + QStringLiteral(" (zu ") + QLatin1String(line.SumName) +
               QLatin1Char(')');
    return QString::fromStdString(line.Name);
}

int TRechenwegModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(solution_.Lines.size());
}

int TRechenwegModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

std::optional<kurvilo::Real> TRechenwegModel::Number(const WorkedLine& line, int column) const {
    if (line.Type == WorkedLine::Kind::Closing) {
        if (column == SumColumn) return line.Sum;
        return std::nullopt;
    }
    if (line.Type != WorkedLine::Kind::Evaluation) return std::nullopt;
    switch (column) {
    case NodeColumn: return line.Node;
    case ValueColumn: return line.Value;
    case WeightColumn: return line.Weight;
    case TermColumn: return line.Term;
    case SumColumn: return line.Sum;
    default: return std::nullopt;
    }
}

QVariant TRechenwegModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const WorkedLine& line = solution_.Lines[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    const std::optional<kurvilo::Real> number = Number(line, column);
    switch (role) {
    case Qt::DisplayRole: return Text(index.row(), column);
    case ExactValueRole:
        if (number) return ExactValue(*number);
        return {};
    case Qt::TextAlignmentRole:
        if (number || column == ExactTermColumn || column == ExactSumColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        if (&line == &solution_.Lines.back()) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ToolTipRole:
        if (&line == &solution_.Lines.back())
            return QStringLiteral("Das Ergebnis, wie „Integrieren“ es zeigt");
        return {};
    default: return {};
    }
}

QVariant TRechenwegModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= rowCount()) return {};
        const std::uint64_t number = evaluationNumbers_[static_cast<std::size_t>(section)];
        return number == 0 ? QString() : QString::number(number);
    }
    switch (section) {
    case NameColumn: return QStringLiteral("Stelle");
    case NodeColumn: return QStringLiteral("x");
    case ValueColumn: return QStringLiteral("f(x)");
    case WeightColumn: return QStringLiteral("Gewicht");
    case TermColumn: return QStringLiteral("Summand");
    case SumColumn: return QStringLiteral("Summe");
    case ExactTermColumn: return QStringLiteral("Summand (Bruch)");
    case ExactSumColumn: return QStringLiteral("Summe (Bruch)");
    default: return {};
    }
}

TRechenwegForm::TRechenwegForm(QWidget* owner, CommandInput& input)
    : TToolWindow(owner, QStringLiteral("RechenwegForm"), QStringLiteral("Kurvilo: Rechenweg"), 820, 480),
      input_(input),
      lines_(this) {
    auto* layout = new QVBoxLayout(this);
    ui_.RechenwegHeadLabel =
        NewNoteLabel(this, "RechenwegHeadLabel", QStringLiteral("Verfahren und Teilintervalle"));
    ui_.RechenwegFormulaLabel = NewNoteLabel(this, "RechenwegFormulaLabel", QStringLiteral("Formel"));
    ui_.RechenwegTable = new QTableView(this);
    ui_.RechenwegTable->setObjectName(QStringLiteral("RechenwegTable"));
    ui_.RechenwegTable->setAccessibleName(QStringLiteral("Rechenweg"));
    ui_.RechenwegTable->setAccessibleDescription(
        QStringLiteral("Eine Zeile je Funktionswert in der Reihenfolge des Verfahrens: Stelle, x, f(x), "
                       "Gewicht, Summand und die laufende Summe; danach die Schritte bis zum Ergebnis."));
    ui_.RechenwegTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_.RechenwegTable->setTabKeyNavigation(false);
    ui_.RechenwegTable->setWordWrap(false);
    // One line of text a row.
    ui_.RechenwegTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui_.RechenwegTable->verticalHeader()->setDefaultSectionSize(ui_.RechenwegTable->fontMetrics().height() +
                                                                6);
    ui_.RechenwegTable->setModel(&lines_);
    AddTableExportMenu(ui_.RechenwegTable, QStringLiteral("Rechenweg.csv"));
    ui_.RechenwegFractionsBox = new QCheckBox(QStringLiteral("Summanden und Summen als exakte Brüche"), this);
    ui_.RechenwegFractionsBox->setObjectName(QStringLiteral("RechenwegFractionsBox"));
    ui_.RechenwegFractionsBox->setAccessibleDescription(
        QStringLiteral("Zwei Spalten mehr: jeder Summand und die laufende Summe als gekürzter Bruch, "
                       "exakt gerechnet an den Stellen, die das Verfahren benutzt hat, zum Nachrechnen "
                       "von Hand."));
    ui_.RechenwegFractionsBox->setToolTip(ui_.RechenwegFractionsBox->accessibleDescription());
    layout->addWidget(ui_.RechenwegHeadLabel);
    layout->addWidget(ui_.RechenwegFormulaLabel);
    layout->addWidget(ui_.RechenwegFractionsBox);
    ui_.RechenwegHeadLabel->setText(QStringLiteral("Noch kein Rechenweg."));
    ui_.RechenwegFormulaLabel->hide();
    layout->addWidget(ui_.RechenwegTable, 1);
    ShowFractionColumns(ui_.RechenwegTable, false);
    connect(ui_.RechenwegFractionsBox, &QCheckBox::toggled, this, [this](bool on) {
        ShowFractionColumns(ui_.RechenwegTable, on);
        Guarded([this] { RefreshIfShown(); });
    });
    setTabOrder(ui_.RechenwegHeadLabel, ui_.RechenwegFormulaLabel);
    setTabOrder(ui_.RechenwegFormulaLabel, ui_.RechenwegFractionsBox);
    setTabOrder(ui_.RechenwegFractionsBox, ui_.RechenwegTable);
}

TRechenwegForm::~TRechenwegForm() { worker_.Stop(); }

void TRechenwegForm::Open() {
    Refresh();
    ShowAboveOwner();
}

void TRechenwegForm::RefreshIfShown() {
    if (isVisible()) Refresh();
}

void TRechenwegForm::Refresh() {
    const std::optional<kurvilo::FunctionModel> function = input_.ReadFunction();
    if (!function) return;
    const auto n = kurvilo::Narrow<std::uint32_t>(input_.SubintervalCount());
    if (const std::optional<IntegrationRule> rule = input_.SelectedRule()) Show(*function, *rule, n);
}

void TRechenwegForm::Cancel() {
    if (!computing_) return;
    worker_.Stop();
    computing_ = false;
    ui_.RechenwegHeadLabel->setText(
        QStringLiteral("%1, n = %2: Der Rechenweg wurde mit „Abbrechen“ im Hauptfenster abgebrochen.")
            .arg(Caption(computingRule_))
            .arg(computingCount_));
}

void TRechenwegForm::ShowCancelledIfShown(IntegrationRule rule, std::uint32_t n) {
    if (isVisible()) ShowCancelled(rule, n);
}

void TRechenwegForm::ShowCancelled(IntegrationRule rule, std::uint32_t n) {
    worker_.Stop();
    computing_ = false;
    Clear();
    ui_.RechenwegHeadLabel->setText(
        QStringLiteral("%1, n = %2: %3 Ohne Ergebnis gibt es keinen Rechenweg dazu.")
            .arg(Caption(rule))
            .arg(n)
            .arg(QString::fromUtf8(kurvilo::CancelledText)));
}

void TRechenwegForm::closeEvent(QCloseEvent* event) {
    // A closed window computes nothing; opening it again starts afresh.
    if (computing_) {
        worker_.Stop();
        computing_ = false;
        ui_.RechenwegHeadLabel->setText(QStringLiteral("Noch kein Rechenweg."));
    }
    event->accept();
}

void TRechenwegForm::Clear() {
    ui_.RechenwegTable->clearSpans();
    lines_.SetSolution({});
    // Without a worked solution there is no formula to read.
    ui_.RechenwegFormulaLabel->clear();
    ui_.RechenwegFormulaLabel->hide();
}

void TRechenwegForm::Show(const kurvilo::FunctionModel& f, IntegrationRule rule, std::uint32_t n) {
    worker_.Stop();
    computing_ = false;
    Clear();
    shownFunction_ = f;
    // Below LongCount the rule's loops take some milliseconds at most.
    if (n >= LongCount) {
        Start(f, rule, n);
        return;
    }
    Result outcome;
    try {
        outcome = kurvilo::WorkSolution(rule, f, n);
    } catch (const kurvilo::RuntimeError& error) {
        outcome = QString::fromStdString(error.Message());
    }
    Present(rule, n, std::move(outcome));
}

void TRechenwegForm::Start(const kurvilo::FunctionModel& f, IntegrationRule rule, std::uint32_t n) {
    computing_ = true;
    computingRule_ = rule;
    computingCount_ = n;
    ui_.RechenwegHeadLabel->setText(
        QStringLiteral("%1, n = %2: Der Rechenweg wird berechnet …").arg(Caption(rule)).arg(n));
    worker_.Start([this, f, rule, n](auto post) {
        std::optional<Result> outcome;
        try {
            if (std::optional<WorkedSolution> solution =
                    kurvilo::WorkSolution(rule, f, n, worker_.StopFlag()))
                outcome = std::move(*solution);
        } catch (const kurvilo::RuntimeError& error) {
            outcome = QString::fromStdString(error.Message());
        } catch (const std::exception& error) {
            outcome = QString::fromUtf8(error.what());
        }
        // Stopped: the one who stopped it has moved the window on.
        if (!outcome) return;
        post([this, rule, n, outcome = std::move(*outcome)]() mutable {
            // The worker ends with this call: joined at once.
            worker_.Join();
            Present(rule, n, std::move(outcome));
        });
    });
}

void TRechenwegForm::Present(IntegrationRule rule, std::uint32_t n, Result outcome) {
    computing_ = false;
    if (const QString* error = std::get_if<QString>(&outcome)) {
        ui_.RechenwegHeadLabel->setText(
            QStringLiteral("%1, n = %2: Die Berechnung endet mit dem Fehler „%3“, wie "
                           "„Integrieren“.")
                .arg(Caption(rule))
                .arg(n)
                .arg(*error));
        return;
    }
    WorkedSolution& solution = std::get<WorkedSolution>(outcome);
    switch (solution.Result) {
    case WorkedSolution::Outcome::Romberg:
        ui_.RechenwegHeadLabel->setText(
            QStringLiteral("Das Rombergverfahren rechnet in Stufen: Seinen Rechenweg zeigt "
                           "„Extras“ → „Romberg-Schema…“ nach „Integrieren“."));
        return;
    case WorkedSolution::Outcome::Refused:
        ui_.RechenwegHeadLabel->setText(QStringLiteral("%1, n = %2: %3")
                                            .arg(Caption(rule))
                                            .arg(n)
                                            .arg(QString::fromUtf8(kurvilo::ThreeEighthsRefusal)));
        return;
    case WorkedSolution::Outcome::Worked: break;
    }
    ui_.RechenwegHeadLabel->setText(HeadText(solution));
    ui_.RechenwegFormulaLabel->setText(FormulaText(solution.Rule));
    ui_.RechenwegFormulaLabel->show();
    lines_.SetSolution(std::move(solution),
                       ui_.RechenwegFractionsBox->isChecked() ? &shownFunction_ : nullptr);
    const auto& lines = lines_.Solution().Lines;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].Type != WorkedLine::Kind::Evaluation)
            ui_.RechenwegTable->setSpan(static_cast<int>(i), 0, 1,
                                        lines[i].Type == WorkedLine::Kind::Omitted
                                            ? TRechenwegModel::ColumnCount
                                            : TRechenwegModel::SumColumn);
    FitColumnsToContents();
}

void TRechenwegForm::FitColumnsToContents() {
    QTableView* table = ui_.RechenwegTable;
    const QFontMetrics metrics(table->font());
    QHash<QChar, int> advances;
    auto widthOf = [&](const QString& text) {
        int width = 0;
        for (const QChar c : text) {
            auto advance = advances.constFind(c);
            if (advance == advances.cend()) advance = advances.insert(c, metrics.horizontalAdvance(c));
            width += *advance;
        }
        return width;
    };
    const int grid = table->showGrid() ? 1 : 0;
    const int rows = lines_.rowCount();
    for (int column = 0; column < TRechenwegModel::ColumnCount; ++column) {
        int widest = -1;
        int widestRow = -1;
        // The last row, the result, is bold: measured on its own below.
        for (int row = 0; row + 1 < rows; ++row) {
            if (column == TRechenwegModel::NameColumn && lines_.Spans(row)) continue;
            const int width = widthOf(lines_.Text(row, column));
            if (width > widest) {
                widest = width;
                widestRow = row;
            }
        }
        int width = table->horizontalHeader()->sectionSizeHint(column);
        if (widestRow >= 0) {
            // What a cell adds around its text, from the cell itself.
            const int margin = table->sizeHintForIndex(lines_.index(widestRow, column)).width() -
                               metrics.horizontalAdvance(lines_.Text(widestRow, column));
            width = std::max(width, widest + margin + grid);
        }
        if (rows > 0 && !(column == TRechenwegModel::NameColumn && lines_.Spans(rows - 1)))
            width = std::max(width, table->sizeHintForIndex(lines_.index(rows - 1, column)).width() + grid);
        table->setColumnWidth(column, width);
    }
}
