// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Romberg-Schema": the table of the last Romberg run as the run filled it,
// R[i][j] at row i - 1 and column j - 1, the completed cells only.

#include <functional>
#include <optional>

#include "integration/RombergTable.h"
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

// The triangle of completed cells: rows and columns up to the longest, and
// the length of the first row, the best estimates.
struct RombergExtent {
    std::uint32_t Rows = 0;
    std::uint32_t Columns = 0;
    std::uint32_t Best = 0;
};
RombergExtent ExtentOf(const kurvilo::RombergTableType& table);
// Row k's change of the best estimate, R[1][k+1] - R[1][k] (1 <= k < Best);
// none when it is not finite.
std::optional<kurvilo::Real> RombergChange(const kurvilo::RombergTableType& table, std::uint32_t k);
// How the run ended, in the words of the window's note.
QString RombergRunNote(const RombergRun& run, std::uint32_t best);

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
