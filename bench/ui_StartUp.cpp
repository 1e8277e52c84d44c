// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the four windows created until the main window is on the
// screen (the QApplication of the shared benchmark main already exists).
// "Cold" is the first creation in the process, with the font set-up, when
// run alone: --benchmark_filter=StartUp.

#include <QApplication>
#include <QWindow>
#include <benchmark/benchmark.h>

#include "Forms.h"
#include "main/MainUnit.h"

namespace {

void BM_CreateFormsUntilShown(benchmark::State& state) {
    for (auto _ : state) {
        CreateForms();
        while (!(MainForm->windowHandle() && MainForm->windowHandle()->isExposed()))
            QApplication::processEvents();
        state.PauseTiming();
        DestroyForms();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_CreateFormsUntilShown)->Unit(benchmark::kMillisecond)->Iterations(1)->Name("StartUp/Cold");
BENCHMARK(BM_CreateFormsUntilShown)->Unit(benchmark::kMillisecond)->Iterations(20)->Name("StartUp/Warm");
