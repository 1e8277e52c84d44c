// SPDX-License-Identifier: GPL-3.0-or-later
// "Verfahren einzeichnen" at its limit of 200 subintervals: the shapes'
// layer, laid under the picture, and f on top (goal: under 20 ms). Simpson
// and three-eighths draw arcs, the others straight tops.

#include <benchmark/benchmark.h>

#include "widgets/Canvas.h"
#include "CartesianView.h"
#include "FunctionModel.h"
#include "widgets/Picture.h"
#include "cartesian/RuleShapes.h"

namespace {

void BM_RuleShapes200(benchmark::State& state) {
    const auto rule = static_cast<kurvilo::IntegrationRule>(state.range(0));
    kurvilo::FunctionModel f;
    f.Coefficients = {-1, 0, 1, 0, 0, 0};  // x^2-1: its shapes fill much of the picture
    f.BuildDerivative();
    f.IntervalStart = -2;
    f.IntervalEnd = 2;
    // The default view.
    const CartesianView view{2.5L, 0, 0, 650, 650};
    TImage picture(nullptr, 0, 0, 650, 650);
    const std::int32_t n = rule == kurvilo::IntegrationRule::ThreeEighths ? 198 : 200;
    for (auto _ : state) {
        picture.Underlay(RuleShapesLayer(view, f, rule, n));
        DrawCurve(picture.Canvas(), view, f);
        benchmark::DoNotOptimize(picture.Picture().constBits());
    }
}
BENCHMARK(BM_RuleShapes200)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
