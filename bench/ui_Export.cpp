// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the value table of a 609-sample plot of the default function:
// 610 lines (goal: under 5 ms), the text alone and the whole save through
// QSaveFile, which waits for the disk at its commit.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "export/Export.h"
#include "FunctionModel.h"
#include "Sampling.h"

namespace {

constexpr std::uint16_t SampleCount = 609;

const TSampleArray& DefaultPlotSamples() {
    static const TSampleArray samples = [] {
        kurvilo::FunctionModel function;
        function.ReadInput("-2", "2", "4x^4+4x^3+4x^2+4x-12", ',', [](const std::string&) {});
        TSampleArray result{};
        SampleFunction(function, function.IntervalStart, function.IntervalEnd, SampleCount, result);
        return result;
    }();
    return samples;
}

void BM_TableText610(benchmark::State& state) {
    const TSampleArray& samples = DefaultPlotSamples();
    for (auto _ : state)
        benchmark::DoNotOptimize(SampleTableText(samples, SampleCount, QLatin1Char(';'), ','));
}

void BM_SaveTable610(benchmark::State& state) {
    const TSampleArray& samples = DefaultPlotSamples();
    QTemporaryDir folder;
    const QString fileName = QDir(folder.path()).filePath(QStringLiteral("Wertetabelle.csv"));
    QString reason;
    for (auto _ : state) {
        const QByteArray csv = SampleTableText(samples, SampleCount, QLatin1Char(';'), ',').toUtf8();
        if (!WriteWholeFile(fileName, csv, reason)) state.SkipWithError(reason.toStdString().c_str());
    }
}

}  // namespace

BENCHMARK(BM_TableText610)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTable610)->Unit(benchmark::kMillisecond);
