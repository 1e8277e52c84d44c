// SPDX-License-Identifier: GPL-3.0-or-later
// The two plots through their windows at 609 samples, message passes
// included (goal for "Zeichnen" with its table: under 50 ms), and the time
// from "Schließen" to the end of the process (goal: under 200 ms).
//
// The exit is measured in a child process of this benchmark: it creates
// the windows, notes the moment of "Schließen" and ends as the program
// does; the parent times it until the process has ended.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "Forms.h"
#include "main/MainUnit.h"
#include "cartesian/PaintUnit.h"
#include "widgets/SpinEdit.h"

namespace {

using WallClock = std::chrono::steady_clock;

constexpr const char* ExitChildVariable = "KURVILO_BENCH_EXIT_CHILD";

void WaitUntilExposed(QWidget* window) {
    while (!(window->windowHandle() && window->windowHandle()->isExposed())) QApplication::processEvents();
}

void CreateShownForms() {
    CreateForms();
    WaitUntilExposed(MainForm);
    MainForm->Ui().StutzSpinEdit->SetValue(609);
}

void BM_MainPlot609(benchmark::State& state) {
    CreateShownForms();
    for (auto _ : state) MainForm->PaintButtonClick(MainForm->Ui().PaintButton);
    DestroyForms();
}

void BM_CartesianPlot609(benchmark::State& state) {
    CreateShownForms();
    PaintForm->show();
    WaitUntilExposed(PaintForm);
    for (auto _ : state) PaintForm->DrawFunction();
    DestroyForms();
}

// Runs in the child only: prints the steady clock at "Schließen" and
// returns once the message loop has ended; the process then ends through
// the benchmark main as the program ends through its own.
void BM_ExitChild(benchmark::State& state) {
    for (auto _ : state) {
        CreateShownForms();
        QTimer::singleShot(0, [] {
            const auto now = WallClock::now().time_since_epoch();
            std::printf(
                "closing %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            std::fflush(stdout);
            MainForm->Schlieen1Click();
        });
        QApplication::exec();
    }
}

void BM_CloseToExit(benchmark::State& state) {
    for (auto _ : state) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ExitChildVariable), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--benchmark_filter=^Plots/ExitChild"),
                     QStringLiteral("--benchmark_format=csv")});
        if (!child.waitForFinished(30000)) {
            state.SkipWithError("the child did not end");
            return;
        }
        const auto ended = WallClock::now().time_since_epoch();
        long long closing = -1;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
            if (line.startsWith("closing ")) closing = line.mid(8).toLongLong();
        if (closing < 0) {
            state.SkipWithError("the child printed no closing time");
            return;
        }
        const double ms = static_cast<double>(
                              std::chrono::duration_cast<std::chrono::nanoseconds>(ended).count() - closing) /
                          1e6;
        state.SetIterationTime(ms / 1000);
        state.counters["toExit_ms"] = ms;
    }
}

const bool registered = [] {
    if (std::getenv(ExitChildVariable)) {
        benchmark::RegisterBenchmark("Plots/ExitChild", BM_ExitChild)->Iterations(1);
        return true;
    }
    benchmark::RegisterBenchmark("Plots/Main609", BM_MainPlot609)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("Plots/Cartesian609", BM_CartesianPlot609)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("Plots/CloseToExit", BM_CloseToExit)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
    return true;
}();

}  // namespace
