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

#include "RechenwegCommand.h"
#include "accessibility/Accessibility.h"
#include "integration/Integration.h"
#include "export/TableExport.h"
#include "teaching/MarkedDigits.h"
#include "locale/Locale.h"
#include "runs/MessageReporter.h"

namespace {

using kurvilo::IntegrationRule;

// Works out an integration rule step by step and shows it as a table with a head line and the
// rule's formula. Refresh reads function, rule and n from the input and hands them to Show, which
// computes a small n at once and leaves a large one to the worker; both ways end in Present.
// SetSolution formats the cells in advance, so the view only looks texts up. computing_ is true
// while a worker's result is awaited, and whatever replaces or ends that computation stops the
// worker first.
void ShowFractionColumns(QTableView* table, bool shown) {
    table->setColumnHidden(TRechenwegModel::ExactTermColumn, !shown);
    table->setColumnHidden(TRechenwegModel::ExactSumColumn, !shown);
}
using kurvilo::WorkedLine;
using kurvilo::WorkedSolution;

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text); }

}  // namespace

void TRechenwegModel::SetSolution(kurvilo::WorkedSolution solution, const kurvilo::FunctionModel* fractions) {
    beginResetModel();
    solution_ = std::move(solution);
    const std::size_t rows = solution_.Lines.size();
    // Reads solution_, so it comes after the move above. Without a function the list stays empty,
    // and the rows are then made with no fractions.
    const std::vector<kurvilo::WorkedFraction> exact =
        fractions ? kurvilo::ExactFractions(solution_, *fractions) : std::vector<kurvilo::WorkedFraction>{};
    headings_.assign(rows, QString());
    // One flat list, row by row: the cell (row, column) lies at row * ColumnCount + column, as
    // Text reads it.
    texts_.assign(rows * ColumnCount, QString());
    const char separator = DecimalSeparator();
    std::uint64_t number = 0;
    for (std::size_t i = 0; i < rows; ++i) {
        const WorkedLine& line = solution_.Lines[i];
        // Left-out evaluations still count, so the numbering goes on behind the gap: after 3
        // evaluations and 94 omitted ones the next is number 98.
        if (line.Type == WorkedLine::Kind::Omitted) number += line.OmittedCount;
        if (line.Type == WorkedLine::Kind::Evaluation) ++number;
        const kurvilo::WorkedRow row =
            kurvilo::WorkedRowOf(line, number, i < exact.size() ? &exact[i] : nullptr, separator);
        headings_[i] = FromUtf8(row.Number);
        for (int column = 0; column < ColumnCount; ++column)
            texts_[i * ColumnCount + static_cast<std::size_t>(column)] =
                FromUtf8(row.Cells[static_cast<std::size_t>(column)]);
    }
    endResetModel();
}

// Checks no bounds; the caller must pass a row and a column of the current solution.
const QString& TRechenwegModel::Text(int row, int column) const {
    return texts_[static_cast<std::size_t>(row) * ColumnCount + static_cast<std::size_t>(column)];
}

// Only an evaluation fills its cells one by one; the other lines run across several columns, which
// Present merges in the view.
bool TRechenwegModel::Spans(int row) const {
    return solution_.Lines[static_cast<std::size_t>(row)].Type != WorkedLine::Kind::Evaluation;
}

int TRechenwegModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(solution_.Lines.size());
}

int TRechenwegModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TRechenwegModel::data(const QModelIndex& index, int role) const {
    // Past this check there is at least one line, so back() below is valid.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const WorkedLine& line = solution_.Lines[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    const std::optional<kurvilo::Real> number = kurvilo::WorkedNumber(line, static_cast<std::size_t>(column));
    switch (role) {
    case Qt::DisplayRole: return Text(index.row(), column);
    case Qt::AccessibleTextRole: return SpokenText(Text(index.row(), column));
    case ExactValueRole:
        if (number) return ExactValue(*number);
        return {};
    case Qt::TextAlignmentRole:
        // The fraction columns are set to the right even where WorkedNumber gives no number, so
        // fractions line up like the decimal values.
        if (number || column >= ExactTermColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        // The line is a reference into the same vector, so equal addresses mean the last row, the
        // result.
        if (&line == &solution_.Lines.back()) {
            // Only the weight is set here; the item delegate takes face and size from the view's
            // own font.
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ToolTipRole:
        if (&line == &solution_.Lines.back()) return FromUtf8(kurvilo::RechenwegResultToolTip);
        return {};
    default: return {};
    }
}

QVariant TRechenwegModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The spoken heading is made from the displayed one by a second call, which goes past this
    // branch with the display role.
    if (role == Qt::AccessibleTextRole)
        return SpokenText(headerData(section, orientation, Qt::DisplayRole).toString());
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= rowCount()) return {};
        return headings_[static_cast<std::size_t>(section)];
    }
    const auto& headings = kurvilo::WorkedColumnHeadings();
    if (section < 0 || section >= static_cast<int>(headings.size())) return {};
    return FromUtf8(headings[static_cast<std::size_t>(section)]);
}

TRechenwegForm::TRechenwegForm(QWidget* owner, CommandInput& input)
    : TToolWindow(owner, QStringLiteral("RechenwegForm"), FromUtf8(kurvilo::RechenwegTitle), 820, 480),
      input_(input),
      lines_(this) {
    auto* layout = new QVBoxLayout(this);
    ui_.RechenwegHeadLabel = NewNoteLabel(this, "RechenwegHeadLabel", FromUtf8(kurvilo::RechenwegHeadName));
    ui_.RechenwegFormulaLabel =
        NewNoteLabel(this, "RechenwegFormulaLabel", FromUtf8(kurvilo::RechenwegFormulaName));
    ui_.RechenwegTable = new QTableView(this);
    ui_.RechenwegTable->setObjectName(QStringLiteral("RechenwegTable"));
    ui_.RechenwegTable->setAccessibleName(FromUtf8(kurvilo::RechenwegTableName));
    MakeReadableTable(ui_.RechenwegTable);
    ui_.RechenwegTable->setAccessibleDescription(FromUtf8(kurvilo::RechenwegTableDescription));
    ui_.RechenwegTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_.RechenwegTable->setTabKeyNavigation(false);
    ui_.RechenwegTable->setWordWrap(false);
    // One line of text a row.
    ui_.RechenwegTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height comes from the font once, so that no row has to be measured however many
    // there are.
    ui_.RechenwegTable->verticalHeader()->setDefaultSectionSize(ui_.RechenwegTable->fontMetrics().height() +
                                                                6);
    ui_.RechenwegTable->setModel(&lines_);
    // The result's bold also in the window's bitmap face.
    ui_.RechenwegTable->setItemDelegate(new TMarkedDigitsDelegate(ui_.RechenwegTable));
    AddTableExportMenu(ui_.RechenwegTable, FromUtf8(kurvilo::RechenwegFileName));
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
    ui_.RechenwegHeadLabel->setText(FromUtf8(kurvilo::NoRechenwegText));
    ui_.RechenwegFormulaLabel->hide();
    layout->addWidget(ui_.RechenwegTable, 1);
    // Comes after setModel, because a header has no sections to hide before it has a model.
    ShowFractionColumns(ui_.RechenwegTable, false);
    // The columns change at once, but their texts are made in SetSolution only while the box is
    // checked, so a visible window works the solution out again. A hidden one does so when it is
    // opened.
    connect(ui_.RechenwegFractionsBox, &QCheckBox::toggled, this, [this](bool on) {
        ShowFractionColumns(ui_.RechenwegTable, on);
        Guarded([this] { RefreshIfShown(); });
    });
    setTabOrder(ui_.RechenwegHeadLabel, ui_.RechenwegFormulaLabel);
    setTabOrder(ui_.RechenwegFormulaLabel, ui_.RechenwegFractionsBox);
    setTabOrder(ui_.RechenwegFractionsBox, ui_.RechenwegTable);
}

// The worker's function uses this window and its stop flag, so it has to end before the members
// go.
TRechenwegForm::~TRechenwegForm() { worker_.Stop(); }

void TRechenwegForm::Open() {
    // Not RefreshIfShown: the window may still be hidden here and would then open with old
    // contents.
    Refresh();
    ShowAboveOwner();
}

void TRechenwegForm::RefreshIfShown() {
    if (isVisible()) Refresh();
}

void TRechenwegForm::Refresh() {
    const std::optional<kurvilo::FunctionModel> function = input_.ReadFunction();
    // Without a readable function the window keeps what it shows.
    if (!function) return;
    const auto n = kurvilo::Narrow<std::uint32_t>(input_.SubintervalCount());
    if (const std::optional<IntegrationRule> rule = input_.SelectedRule()) Show(*function, *rule, n);
}

void TRechenwegForm::Cancel() {
    // With nothing running a finished solution stays. Otherwise Show has already emptied the
    // table, and only the head line is left to change.
    if (!computing_) return;
    worker_.Stop();
    computing_ = false;
    ui_.RechenwegHeadLabel->setText(FromUtf8(kurvilo::WorkedStoppedLine(computingRule_, computingCount_)));
}

void TRechenwegForm::ShowCancelledIfShown(IntegrationRule rule, std::uint32_t n) {
    if (isVisible()) ShowCancelled(rule, n);
}

// Unlike Cancel this also empties the table, since an earlier solution may still stand there, and
// it takes rule and n from the caller.
void TRechenwegForm::ShowCancelled(IntegrationRule rule, std::uint32_t n) {
    worker_.Stop();
    computing_ = false;
    Clear();
    ui_.RechenwegHeadLabel->setText(FromUtf8(kurvilo::WorkedCancelledLine(rule, n)));
}

void TRechenwegForm::closeEvent(QCloseEvent* event) {
    // A closed window computes nothing; opening it again starts afresh.
    if (computing_) {
        worker_.Stop();
        computing_ = false;
        // Replaces the line that announces a running computation, which no result will follow.
        ui_.RechenwegHeadLabel->setText(FromUtf8(kurvilo::NoRechenwegText));
    }
    event->accept();
}

void TRechenwegForm::Clear() {
    // Spans belong to the view and to the rows of the old solution; left in place they would merge
    // cells of the next one.
    ui_.RechenwegTable->clearSpans();
    lines_.SetSolution({});
    // Without a worked solution there is no formula to read.
    ui_.RechenwegFormulaLabel->clear();
    ui_.RechenwegFormulaLabel->hide();
}

void TRechenwegForm::Show(const kurvilo::FunctionModel& f, IntegrationRule rule, std::uint32_t n) {
    // A result still on its way must not arrive over the new one, so the old computation ends
    // before anything is changed.
    worker_.Stop();
    computing_ = false;
    Clear();
    // Kept as a copy because Present needs the function for the fractions, for a large n long
    // after this call has returned.
    shownFunction_ = f;
    // Below LongCount the rule's loops take some milliseconds at most.
    if (n >= LongCount) {
        Start(f, rule, n);
        return;
    }
    // Holds either the solution or an error text, so that Present can handle both.
    Result outcome;
    try {
        outcome = kurvilo::WorkSolution(rule, f, n);
    } catch (const kurvilo::RuntimeError& error) {
        outcome = QString::fromStdString(error.Message());
    }
    Present(rule, n, std::move(outcome));
}

void TRechenwegForm::Start(const kurvilo::FunctionModel& f, IntegrationRule rule, std::uint32_t n) {
    // Rule and n are remembered so that Cancel can name the computation it stopped.
    computing_ = true;
    computingRule_ = rule;
    computingCount_ = n;
    ui_.RechenwegHeadLabel->setText(FromUtf8(kurvilo::WorkedComputingLine(rule, n)));
    // Function, rule and n are captured by value, as the reference may be gone while the worker
    // still runs.
    worker_.Start([this, f, rule, n](auto post) {
        std::optional<Result> outcome;
        try {
            // An empty result means that the stop flag ended the work; outcome then stays empty
            // and nothing is posted.
            if (std::optional<WorkedSolution> solution =
                    kurvilo::WorkSolution(rule, f, n, worker_.StopFlag()))
                outcome = std::move(*solution);
        } catch (const kurvilo::RuntimeError& error) {
            outcome = QString::fromStdString(error.Message());
        } catch (const std::exception& error) {
            // Other standard exceptions become an error text as well, since the caller of Show is
            // no longer there to catch them.
            outcome = QString::fromUtf8(error.what());
        }
        // Stopped: the one who stopped it has moved the window on.
        if (!outcome) return;
        // Labels and model are touched only in the posted call, not in the worker's own run. It is
        // mutable so that the result can be moved on rather than copied.
        post([this, rule, n, outcome = std::move(*outcome)]() mutable {
            // The worker ends with this call: joined at once.
            worker_.Join();
            Present(rule, n, std::move(outcome));
        });
    });
}

void TRechenwegForm::Present(IntegrationRule rule, std::uint32_t n, Result outcome) {
    computing_ = false;
    // After an error, or an outcome other than Worked, only the head line is set; the table is
    // still empty from Clear in Show.
    if (const QString* error = std::get_if<QString>(&outcome)) {
        ui_.RechenwegHeadLabel->setText(FromUtf8(kurvilo::WorkedErrorLine(rule, n, error->toStdString())));
        return;
    }
    WorkedSolution& solution = std::get<WorkedSolution>(outcome);
    if (solution.Result != WorkedSolution::Outcome::Worked) {
        ui_.RechenwegHeadLabel->setText(FromUtf8(kurvilo::WorkedOutcomeLine(solution)));
        return;
    }
    const char separator = DecimalSeparator();
    ui_.RechenwegHeadLabel->setText(FromUtf8(kurvilo::WorkedHeadLine(solution, separator)));
    ui_.RechenwegFormulaLabel->setText(FromUtf8(kurvilo::WorkedFormula(solution.Rule)));
    ui_.RechenwegFormulaLabel->show();
    // Moves the solution away, so head line and formula are set before it, and the lines are read
    // back from the model after it.
    lines_.SetSolution(std::move(solution),
                       ui_.RechenwegFractionsBox->isChecked() ? &shownFunction_ : nullptr);
    const auto& lines = lines_.Solution().Lines;
    // An omitted line covers the whole row. Another line that is no evaluation covers the columns
    // before SumColumn, so its sum keeps a cell of its own.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].Type != WorkedLine::Kind::Evaluation)
            ui_.RechenwegTable->setSpan(static_cast<int>(i), 0, 1,
                                        lines[i].Type == WorkedLine::Kind::Omitted
                                            ? TRechenwegModel::ColumnCount
                                            : TRechenwegModel::SumColumn);
    FitColumnsToContents();
}

// Asking the view for the size of each cell would be slow for many rows. So the widest text is
// found by adding up character widths, and only that cell is asked for its real size. With 80
// pixels of text, a cell of 87 and a grid line, the margin is 7 and the column gets 88.
void TRechenwegForm::FitColumnsToContents() {
    QTableView* table = ui_.RechenwegTable;
    const QFontMetrics metrics(table->font());
    // The texts use few different characters, so each is measured once and then looked up.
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
        // Starts below zero so that even an empty text, of width 0, yields a row to measure the
        // margin from.
        int widest = -1;
        int widestRow = -1;
        // The last row, the result, is bold: measured on its own below.
        for (int row = 0; row + 1 < rows; ++row) {
            // The text of such a row has the merged cell to itself and would widen the name column
            // for nothing.
            if (column == TRechenwegModel::NameColumn && lines_.Spans(row)) continue;
            const int width = widthOf(lines_.Text(row, column));
            if (width > widest) {
                widest = width;
                widestRow = row;
            }
        }
        // The heading sets the least width, which also serves a table without rows.
        int width = table->horizontalHeader()->sectionSizeHint(column);
        if (widestRow >= 0) {
            // What a cell adds around its text, from the cell itself.
            const int margin = table->sizeHintForIndex(lines_.index(widestRow, column)).width() -
                               metrics.horizontalAdvance(lines_.Text(widestRow, column));
            width = std::max(width, widest + margin + grid);
        }
        // The size hint takes in the bold font and the delegate's extra pixel, which the plain
        // metrics above would miss. A result whose name cell is merged does not count for that
        // column.
        if (rows > 0 && !(column == TRechenwegModel::NameColumn && lines_.Spans(rows - 1)))
            width = std::max(width, table->sizeHintForIndex(lines_.index(rows - 1, column)).width() + grid);
        table->setColumnWidth(column, width);
    }
}
