// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Newton-Schritte": the iterates of the last "Iterieren" as the run
// recorded them, and why it stopped.

#include <QString>
#include <functional>

#include "main/RunRecords.h"
#include "windows/ToolWindow.h"

class QLabel;
class QTableWidget;

// The controls, created by the window; others read them through Ui().
struct NewtonFormUi {
    QTableWidget* NewtonTable = nullptr;
    QLabel* NewtonStopLabel = nullptr;
    QLabel* NewtonNotesLabel = nullptr;  // what went wrong, under the stop line
};

// The line that says why the run stopped, from the model.
QString NewtonStopText(const NewtonRun& run);

class TNewtonForm : public TToolWindow {
    Q_OBJECT
public:
    TNewtonForm(QWidget* owner, std::function<const NewtonRun*()> source);

    // Reads the last run afresh (at every showing and after every run).
    void Refresh();

    const NewtonFormUi& Ui() const { return ui_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<const NewtonRun*()> source_;
    NewtonFormUi ui_;
};
