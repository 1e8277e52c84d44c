// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Rechenweg": the worked solution of the rule selected in the main window
// for its n, every evaluation in the rule's order down to the result that
// "Integrieren" shows. Long ones are worked on a worker thread while the
// window stays usable.

#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "RechenwegCommand.h"
#include "integration/WorkedSolution.h"
#include "runs/CommandInput.h"
#include "windows/ToolWindow.h"
#include "runs/WindowWorker.h"

class QCheckBox;
class QLabel;
class QTableView;

// The lines of a worked solution as table rows: node, x, f(x), weight,
// term, sum; the closing steps with their value under "Summe". Numbers
// carry their value for the export (ExactValueRole).
class TRechenwegModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        NameColumn,
        NodeColumn,
        ValueColumn,
        WeightColumn,
        TermColumn,
        SumColumn,
        ExactTermColumn,  // the term and the sum in exact fractions, when asked for
        ExactSumColumn,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;
    // With `fractions`, the exact columns are filled (for f).
    void SetSolution(kurvilo::WorkedSolution solution, const kurvilo::FunctionModel* fractions = nullptr);
    const kurvilo::WorkedSolution& Solution() const { return solution_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The text a cell shows.
    const QString& Text(int row, int column) const;
    // Whether the row is one text across the columns (closing steps, the
    // line for the left-out evaluations).
    bool Spans(int row) const;

private:
    kurvilo::WorkedSolution solution_;
    // The number of each evaluation line (from 1), empty for the others.
    std::vector<QString> headings_;
    std::vector<QString> texts_;  // row by row, formatted once
};

// The controls, created by the window; others read them through Ui().
struct RechenwegFormUi {
    QLabel* RechenwegHeadLabel = nullptr;
    QLabel* RechenwegFormulaLabel = nullptr;
    QTableView* RechenwegTable = nullptr;
    QCheckBox* RechenwegFractionsBox = nullptr;  // the exact columns
};

class TRechenwegForm : public TToolWindow {
    Q_OBJECT
public:
    // Reads f, a, b, the rule and n from `input` as "Integrieren" does.
    TRechenwegForm(QWidget* owner, CommandInput& input);
    ~TRechenwegForm() override;

    // The menu entry: shows the window above the owner with a fresh
    // worked solution.
    void Open();
    // Reads the input and works the solution again (after every
    // "Integrieren" while the window is shown). From LongCount on, a worker
    // computes it and the head line says so until it arrives; a new
    // Refresh or closing the window ends the worker.
    void Refresh();
    void RefreshIfShown();
    // "Abbrechen" in the main window: a running computation stops, and the
    // head line says so.
    void Cancel();
    // An "Integrieren" of this rule and n was cancelled: no result to work
    // towards, the window says so (when shown).
    void ShowCancelledIfShown(kurvilo::IntegrationRule rule, std::uint32_t n);

    // From the widest text of each column, measured from the advances of
    // its characters: the table's own fitting measures every cell.
    void FitColumnsToContents() override;

    const RechenwegFormUi& Ui() const { return ui_; }
    const TRechenwegModel& Lines() const { return lines_; }
    // Whether a worked solution is being computed, here or by the worker.
    bool Computing() const { return computing_ || worker_.Joinable(); }

    // From this n on the worker computes.
    static constexpr std::uint32_t LongCount = kurvilo::WorkedLongCount;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // A worked solution or the message of the error that ended it.
    using Result = std::variant<kurvilo::WorkedSolution, QString>;

    void Show(const kurvilo::FunctionModel& f, kurvilo::IntegrationRule rule, std::uint32_t n);
    void Start(const kurvilo::FunctionModel& f, kurvilo::IntegrationRule rule, std::uint32_t n);
    void Present(kurvilo::IntegrationRule rule, std::uint32_t n, Result outcome);
    void Clear();

    void ShowCancelled(kurvilo::IntegrationRule rule, std::uint32_t n);

    CommandInput& input_;
    RechenwegFormUi ui_;
    TRechenwegModel lines_;
    WindowWorker worker_{this};
    bool computing_ = false;
    // What the worker computes, for the line that says it was stopped.
    kurvilo::IntegrationRule computingRule_ = kurvilo::IntegrationRule::RectangleUpper;
    std::uint32_t computingCount_ = 0;
    kurvilo::FunctionModel shownFunction_;  // of the solution shown, for its fractions
};
