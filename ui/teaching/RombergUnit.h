// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Romberg-Schema": the table of the last Romberg run as the run filled it,
// R[i][j] at row i - 1 and column j - 1, the completed cells only.

#include <functional>
#include <optional>

#include "integration/RombergScheme.h"
#include "main/RunRecords.h"
#include "windows/ToolWindow.h"

class QLabel;
class QTableWidget;

struct RombergSource {
    const kurvilo::RombergTableType* Table = nullptr;
    const RombergRun* Run = nullptr;
};

// The controls, created by the window; others read them through Ui().
struct RombergFormUi {
    QLabel* RombergInfoLabel = nullptr;
    QTableWidget* RombergTableView = nullptr;
};

class TRombergForm : public TToolWindow {
    Q_OBJECT
public:
    TRombergForm(QWidget* owner, std::function<RombergSource()> source);

    // Reads the last run afresh (at every showing and after every run).
    void Refresh();

    const RombergFormUi& Ui() const { return ui_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<RombergSource()> source_;
    RombergFormUi ui_;
};
