// SPDX-License-Identifier: GPL-3.0-or-later
// The "Rechenweg" window with n = 1000 for the default function (goal
// < 20 ms): reading the input, working the solution (Simpson: 2001
// evaluations) and laying out its table with widths fitted to the
// contents, until it is painted.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QTableView>

#include "Forms.h"
#include "main/MainUnit.h"
#include "teaching/RechenwegUnit.h"
#include "widgets/RadioGroup.h"
#include "widgets/SpinEdit.h"

namespace {

void BM_RechenwegWindow(benchmark::State& state) {
    const auto rule = static_cast<kurvilo::IntegrationRule>(state.range(0));
    CreateForms();
    MainForm->Ui().RadioGroup->SetItemIndex(static_cast<int>(rule));
    MainForm->Ui().IntervalSpinEdit->SetText(
        rule == kurvilo::IntegrationRule::ThreeEighths ? QStringLiteral("999") : QStringLiteral("1000"));
    MainForm->Ui().Rechenweg1->trigger();
    QApplication::processEvents();
    for (auto _ : state) {
        RechenwegForm->Refresh();
        RechenwegForm->Ui().RechenwegTable->viewport()->repaint();
    }
    state.SetLabel(kurvilo::InfoOf(rule).Name);
    DestroyForms();
}
BENCHMARK(BM_RechenwegWindow)->Arg(0)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
