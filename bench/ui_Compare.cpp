// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison window for the default function and n = 10^6, from
// "Berechnen" to the last row, line and status shown (wall time, goal
// < 0.5 s): the work of BM_CompareRules plus handing every partial result
// to the window and showing it.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QPushButton>

#include "teaching/CompareUnit.h"
#include "Forms.h"
#include "main/MainUnit.h"
#include "widgets/SpinEdit.h"

namespace {

void BM_CompareWindow(benchmark::State& state) {
    CreateForms();
    MainForm->Ui().IntervalSpinEdit->SetText(QStringLiteral("1000000"));
    TCompareForm* form = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* compare = qobject_cast<TCompareForm*>(window)) form = compare;
    QEventLoop loop;
    QObject::connect(form, &TCompareForm::RunEnded, &loop, &QEventLoop::quit);
    MainForm->Ui().VerfahrenVergleichen1->trigger();
    loop.exec();
    for (auto _ : state) {
        form->Ui().ComputeButton->click();
        loop.exec();
    }
    DestroyForms();
}
BENCHMARK(BM_CompareWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
