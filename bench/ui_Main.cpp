// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the window benchmarks: one QApplication (offscreen unless a
// platform is set) for every benchmark that needs windows or the message
// pass.

#include <benchmark/benchmark.h>

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kurvilo");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
