// SPDX-License-Identifier: GPL-3.0-or-later
// The integration rules with the real message pass of the window (a
// QApplication on the offscreen platform), at 10^8 nodes, for the default
// f and one whose coefficients are no doubles, with the machine's plan
// (workers = one fewer than its cores), with one worker and on one thread:
//   "rule/bare"   node rate against the one-thread bare loop, both in wall
//                 time (goals on two cores: >= 1.6 for the default f,
//                 >= 1.4 for the other; >= 0.85 on one thread),
//   "maxGap_ms"   the longest time between two real passes (goal <= 30),
//   "passes"      how many real passes the run made,
//   "same"        1 when the rule and the bare loop give the same bits.
// And one rectangle run at 10^9 nodes through the window's command, timed.
//
// The QApplication comes from the shared main (ui_Main.cpp).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "Forms.h"
#include "IntegrationBench.h"
#include "main/MainUnit.h"
#include "runs/MessagePass.h"
#include "widgets/RadioGroup.h"
#include "widgets/SpinEdit.h"

namespace {

using namespace integration_bench;

constexpr std::uint32_t Nodes = 99'999'999;  // about 10^8, divisible by 3
constexpr std::uint32_t RombergLevels = 27;  // 2^27 + 26 evaluations

// Sees every real pass: it always has one event posted to itself, which
// the next pass delivers; it then posts the next one. An event posted
// while events are being delivered waits for the following pass.
class PassProbe : public QObject {
public:
    static inline const QEvent::Type ProbeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

    void Start() {
        passes_ = 0;
        maxGap_ = {};
        last_ = WallClock::now();
        QCoreApplication::removePostedEvents(this, ProbeEvent);
        QCoreApplication::postEvent(this, new QEvent(ProbeEvent));
    }
    void Stop() { QCoreApplication::removePostedEvents(this, ProbeEvent); }
    std::int64_t Passes() const { return passes_; }
    double MaxGapMs() const { return std::chrono::duration<double, std::milli>(maxGap_).count(); }

protected:
    bool event(QEvent* e) override {
        if (e->type() != ProbeEvent) return QObject::event(e);
        const auto now = WallClock::now();
        if (passes_ > 0) maxGap_ = std::max(maxGap_, now - last_);
        last_ = now;
        ++passes_;
        QCoreApplication::postEvent(this, new QEvent(ProbeEvent));
        return true;
    }

private:
    std::int64_t passes_ = 0;
    WallClock::duration maxGap_{};
    WallClock::time_point last_;
};

// Plan argument: -1 the machine's spread plan, 0 one thread, k > 0 k workers.
EvaluationPlan PlanArg(std::int64_t workers) {
    if (workers < 0) return kurvilo::SpreadPlan();
    EvaluationPlan plan = kurvilo::SpreadPlan();
    plan.Workers = static_cast<unsigned>(workers);
    return plan;
}

void BM_RuleWithMessagePass(benchmark::State& state) {
    const IntegrationRule rule = RuleArg(state);
    const EvaluationPlan plan = PlanArg(state.range(2));
    state.SetLabel(std::string(RuleName(rule)) + ", " + FunctionName(state.range(1)) + ", " +
                   std::to_string(plan.Workers) + " workers");
    const std::uint32_t n = rule == Romberg ? RombergLevels : Nodes;
    const FunctionModel m = FunctionArg(state.range(1));
    bool cancel = false;
    PassProbe probe;
    std::chrono::nanoseconds bare{}, checked{};
    Real bareValue = 0, ruleValue = 0;
    double maxGap = 0;
    std::int64_t passes = 0;
    for (auto _ : state) {
        bare += Timed<WallClock>([&] { return bareValue = Bare(rule, m, n); });
        probe.Start();
        checked +=
            Timed<WallClock>([&] { return ruleValue = Checked(rule, m, n, cancel, ThrottledPass{}, plan); });
        probe.Stop();
        maxGap = std::max(maxGap, probe.MaxGapMs());
        passes += probe.Passes();
    }
    state.counters["rule/bare"] = static_cast<double>(bare.count()) / static_cast<double>(checked.count());
    state.counters["ns/node"] = static_cast<double>(checked.count()) /
                                (static_cast<double>(state.iterations()) * Evaluations(rule, n));
    state.counters["maxGap_ms"] = maxGap;
    state.counters["passes"] = static_cast<double>(passes) / static_cast<double>(state.iterations());
    state.counters["same"] = Same(bareValue, ruleValue);
}

// "Integrieren" with the default inputs, item 0 and 10^9 subintervals.
void BM_WindowRectangleBillion(benchmark::State& state) {
    CreateForms();
    MainForm->Ui().RadioGroup->SetItemIndex(0);
    MainForm->Ui().IntervalSpinEdit->SetText(QStringLiteral("1000000000"));
    std::chrono::nanoseconds t{};
    for (auto _ : state)
        t += Timed<WallClock>([&] {
            MainForm->IntegrationButtonClick(MainForm->Ui().IntegrationButton);
            return 0;
        });
    state.SetLabel(MainForm->Ui().IntegrationResultLabel->text().toStdString());
    state.counters["ns/node"] =
        static_cast<double>(t.count()) / (static_cast<double>(state.iterations()) * 1e9);
    DestroyForms();
}

}  // namespace

BENCHMARK(BM_RuleWithMessagePass)
    ->ArgNames({"rule", "f", "workers"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, kurvilo::IntegrationRuleCount - 1, 1), {0, 1}, {-1, 1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_WindowRectangleBillion)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
