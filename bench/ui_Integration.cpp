// The integration rules with the real message pass of the window (a
// QApplication on the offscreen platform), at 10^8 nodes:
//   "rule/bare"   throughput against the bare loop (goal >= 0.85),
//   "maxGap_ms"   the longest time between two real passes (goal <= 30),
//   "passes"      how many real passes the run made.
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

#include "Forms.h"
#include "IntegrationBench.h"
#include "MainUnit.h"
#include "MessagePass.h"
#include "RadioGroup.h"
#include "SpinEdit.h"

namespace {

using namespace integration_bench;
using WallClock = std::chrono::steady_clock;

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

void BM_RuleWithMessagePass(benchmark::State& state) {
    const IntegrationRule rule = RuleArg(state);
    state.SetLabel(RuleName(rule));
    const std::uint32_t n = rule == Romberg ? RombergLevels : Nodes;
    const FunctionModel m = DefaultFunction();
    bool cancel = false;
    PassProbe probe;
    ThreadClock::duration bare{}, checked{};
    double maxGap = 0;
    std::int64_t passes = 0;
    for (auto _ : state) {
        bare += Timed([&] { return Bare(rule, m, n); });
        probe.Start();
        checked += Timed([&] { return Checked(rule, m, n, cancel, ThrottledPass{}); });
        probe.Stop();
        maxGap = std::max(maxGap, probe.MaxGapMs());
        passes += probe.Passes();
    }
    state.counters["rule/bare"] = static_cast<double>(bare.count()) / static_cast<double>(checked.count());
    state.counters["ns/node"] = static_cast<double>(checked.count()) /
                                (static_cast<double>(state.iterations()) * Evaluations(rule, n));
    state.counters["maxGap_ms"] = maxGap;
    state.counters["passes"] = static_cast<double>(passes) / static_cast<double>(state.iterations());
}

// "Integrieren" with the default inputs, item 0 and 10^9 subintervals.
void BM_WindowRectangleBillion(benchmark::State& state) {
    CreateForms();
    MainForm->RadioGroup->SetItemIndex(0);
    MainForm->IntervalSpinEdit->SetText(QStringLiteral("1000000000"));
    for (auto _ : state) MainForm->IntegrationButtonClick(MainForm->IntegrationButton);
    state.SetLabel(MainForm->IntegrationResultLabel->text().toStdString());
    DestroyForms();
}

}  // namespace

BENCHMARK(BM_RuleWithMessagePass)
    ->ArgName("rule")
    ->DenseRange(0, kurvilo::IntegrationRuleCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_WindowRectangleBillion)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
