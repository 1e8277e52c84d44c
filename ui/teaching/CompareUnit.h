// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The comparison window: the exact integral, the seven rules side by side
// with their exact errors at n and 2n and the order these show, and the
// convergence of the closed rules. A worker thread computes; the window
// stays usable and shows each row as it arrives.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

#include "integration/Comparison.h"
#include "teaching/ComparisonRecord.h"
#include "commands/ComparisonTexts.h"
#include "integration/ErrorBounds.h"
#include "runs/CommandInput.h"
#include "windows/ToolWindow.h"
#include "runs/WindowWorker.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class TConvergencePicture;

// The controls, created by the window; others read them through Ui().
struct CompareFormUi {
    QLabel* ExactLabel = nullptr;
    QLineEdit* ToleranceEdit = nullptr;
    QLabel* ToleranceNote = nullptr;  // why ε cannot be read, beside the field
    QLabel* ConventionLabel = nullptr;
    QTableWidget* CompareTable = nullptr;
    TConvergencePicture* ConvergencePicture = nullptr;
    QPushButton* ComputeButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QLabel* StatusLabel = nullptr;
};

// The line that states the sign convention.
QString CompareConventionText();

class TCompareForm : public TToolWindow {
    Q_OBJECT
public:
    // Reads f, a, b and n from `input` as "Integrieren" does.
    TCompareForm(QWidget* owner, CommandInput& input);
    ~TCompareForm() override;

    // The menu entry: shows the window above the owner and computes.
    void Open();
    // "Berechnen": reads the input and starts a run, ending a running one.
    void ComputeButtonClick();
    // "Abbrechen", always enabled: a running run ends after its next node;
    // while none runs it closes the window.
    void CancelButtonClick();
    // After every "Integrieren": computes again while the window is shown.
    void RecomputeIfShown();

    const CompareFormUi& Ui() const { return ui_; }
    // The results shown now; none before the first row of a run arrived.
    const std::optional<ComparisonRecord>& Shown() const { return shown_; }
    // Whether a run is computing.
    bool Running() const { return running_; }

signals:
    // A run ended: completed, cancelled or failed.
    void RunEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The zoom changes the font: the heading of "n für ε" follows it.
    void changeEvent(QEvent* event) override;

private:
    void Start(const kurvilo::FunctionModel& function, std::uint32_t n);
    void Show(const kurvilo::Comparison& comparison, const kurvilo::FunctionModel& function, std::uint32_t n);
    void ClearRows();
    void ShowRow(int row, const kurvilo::RuleComparison& comparison, std::uint32_t n);
    // The run's columns; the bound columns come from bounds_.
    void SetRowTexts(int row, kurvilo::IntegrationRule rule, const std::vector<std::string>& texts,
                     const kurvilo::RuleComparison* comparison);
    void ShowStatus();
    void SetGreekHeadingFont();
    void FitColumns();
    // "n für ε" for the tolerance in ToleranceEdit.
    void ShowCounts();
    void End(const QString& status);

    CompareFormUi ui_;
    CommandInput& input_;
    WindowWorker worker_{this};
    bool running_ = false;
    // The bounds of the last input read, and its n.
    std::optional<kurvilo::ErrorBounds> bounds_;
    std::uint32_t count_ = 0;
    std::optional<ComparisonRecord> shown_;
    // What the worker does now, read by the status line's timer.
    kurvilo::CompareProgress progress_;
    QTimer* statusTimer_ = nullptr;
};
