// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/Comparison.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

namespace kurvilo {
namespace {

// The stop pass that also counts the values summed, for the status line.
struct ProgressPass {
    StopPass Stop;
    // May be null, in which case nothing is counted; the counter belongs to the caller and must
    // outlive the pass.
    std::atomic<std::uint64_t>* Done;
    void operator()() {
        // Adds a whole Period at once instead of touching the shared counter for each value, so
        // the count moves in steps. The test stands before Stop() because it reads the countdown
        // that the stop pass works with.
        if (Stop.countdown == 1 && Done) Done->fetch_add(StopPass::Period, std::memory_order_relaxed);
        Stop();
    }
    std::uint32_t QuietCalls() const { return Stop.QuietCalls(); }
    void CountQuietCalls(std::uint32_t calls) { Stop.CountQuietCalls(calls); }
};
// Fails the build if the pass loses one of the members the concept asks for, such as the two
// forwarding calls above.
static_assert(QuietCountingPass<ProgressPass>);

// One run with the count `count` (Romberg: levels), as "Integrieren" runs it.
// Nothing when stopped; an error of the run becomes its Failure.
std::optional<RuleRun> Run(IntegrationRule rule, const FunctionModel& f, std::uint32_t count,
                           const ExactIntegral& exact, const std::atomic<bool>& stop,
                           const EvaluationPlan& plan, CompareProgress* progress, bool doubled = false,
                           bool withExactError = true) {
    // Handed on to Integrate and the stop pass, and read again afterwards to tell a stopped run
    // from one that merely has no value.
    bool cancelled = stop.load(std::memory_order_relaxed);
    if (cancelled) return std::nullopt;
    RuleRun run;
    const IntegrationRuleInfo& info = InfoOf(rule);
    // Checked before the table is allocated or the progress fields change. A doubled count of 12
    // against a limit of 10 reads "2n = 12: über der Grenze von 10".
    if (count > info.CountLimit) {
        const std::string what = rule == IntegrationRule::Romberg ? " Stufen" : "";
        run.Failure = (doubled ? "2n = " : "n = ") + std::to_string(count) + what + ": über der Grenze von " +
                      std::to_string(info.CountLimit) + what;
        return run;
    }
    // These are separate relaxed stores, so a reader on another thread may briefly see the new
    // rule beside the old count. That is enough for a status line, but not for deriving results.
    if (progress) {
        progress->Rule.store(static_cast<int>(rule), std::memory_order_relaxed);
        progress->Count.store(count, std::memory_order_relaxed);
        progress->Doubled.store(doubled, std::memory_order_relaxed);
        progress->Done.store(0, std::memory_order_relaxed);
        progress->Total.store(EvaluationsOf(rule, count), std::memory_order_relaxed);
    }
    try {
        // Romberg fills a table too large for a thread's stack; the other
        // rules leave it alone, so it needs no clearing here.
        const std::unique_ptr<RombergTableType> table(new RombergTableType);
        std::uint32_t rombergLevel = 0;  // the comparison does not show it
        const std::optional<Real> value =
            Integrate(rule, f, count, *table, rombergLevel, cancelled,
                      ProgressPass{StopPass{stop, cancelled}, progress ? &progress->Done : nullptr}, plan);
        // Tested before the value is used, so that what a stopped run returned is not taken for a
        // result.
        if (cancelled) return std::nullopt;
        run.Value = value;
        if (value) {
            run.Error = exact.ErrorOf(*value);
            if (withExactError) run.ExactError = exact.RuleError(rule, count);
        }
    } catch (const RuntimeError& error) {
        // An error that surfaces once a stop was requested counts as the stop, not as a failure of
        // the rule.
        if (stop.load(std::memory_order_relaxed)) return std::nullopt;
        run.Failure = error.Message();
    }
    return run;
}

// False for a missing or zero error too, which keeps CompareRule from dividing by zero or taking
// the logarithm of zero.
bool AboveRounding(const RuleRun& run, const FunctionModel& f, IntegrationRule rule, std::uint32_t count) {
    return run.Error && *run.Error != 0 && Abs(*run.Error) > RoundingLevel(f, EvaluationsOf(rule, count));
}

}  // namespace

// The number of binary digits of n, at least 2: n = 4 gives 3 levels, n = 7 also 3, and n = 1 is
// raised from 1 to 2.
std::uint32_t RombergLevelsFor(std::uint32_t n) { return std::max<std::uint32_t>(std::bit_width(n), 2); }

// Estimates how large an error rounding alone may cause: terms times 2^-64 times interval length
// times the bound of f at the larger end magnitude. With 9 terms on [0, 3] and a bound of 10 this
// is 270 * 2^-64, about 1.5e-17.
Real RoundingLevel(const FunctionModel& f, std::uint64_t terms) {
    const Real m = std::max(Abs(f.IntervalStart), Abs(f.IntervalEnd));
    const Real bound = f.MagnitudeBound(m);
    return static_cast<Real>(terms) * 0x1p-64L * (f.IntervalEnd - f.IntervalStart) * bound;
}

// An empty result means stopped. A refused count or a failed run still yields a row, with the
// reason in it.
std::optional<RuleComparison> CompareRule(IntegrationRule rule, const FunctionModel& f, std::uint32_t n,
                                          const ExactIntegral& exact, const std::atomic<bool>& stop,
                                          const EvaluationPlan& plan, CompareProgress* progress) {
    RuleComparison row;
    row.Rule = rule;
    row.Count = rule == IntegrationRule::Romberg ? RombergLevelsFor(n) : n;
    // Judged on n itself, before either run; the refused row keeps its Rule and Count.
    if (!AcceptsCount(rule, n)) {
        row.Refused = true;
        return row;
    }
    // 2n fits: the count field holds at most 2^31 - 1.
    const std::uint32_t doubled = rule == IntegrationRule::Romberg ? row.Count + 1 : 2 * n;
    std::optional<RuleRun> atN = Run(rule, f, row.Count, exact, stop, plan, progress);
    if (!atN) return std::nullopt;
    std::optional<RuleRun> at2N = Run(rule, f, doubled, exact, stop, plan, progress, true);
    if (!at2N) return std::nullopt;
    row.AtN = *atN;
    row.At2N = *at2N;
    // The order is the base-2 logarithm of the error ratio: errors of 0.04 and 0.01 give 2. If
    // either error is within rounding, the ratio would say nothing about the rule, and Order stays
    // unset.
    if (AboveRounding(row.AtN, f, rule, row.Count) && AboveRounding(row.At2N, f, rule, doubled))
        row.Order = Log2(Abs(*row.AtN.Error) / Abs(*row.At2N.Error));
    return row;
}

std::optional<ConvergenceLine> Convergence(IntegrationRule rule, const FunctionModel& f,
                                           const ExactIntegral& exact, const std::atomic<bool>& stop,
                                           const EvaluationPlan& plan, CompareProgress* progress) {
    ConvergenceLine line;
    line.Rule = rule;
    // Starting at the rule's CountMultiple and doubling keeps each n a multiple of it, such as 3,
    // 6, 12 for a multiple of 3.
    for (std::uint32_t n = InfoOf(rule).CountMultiple; n <= ConvergenceLimit; n *= 2) {
        // The lines show |Fehler| alone.
        const std::optional<RuleRun> run = Run(rule, f, n, exact, stop, plan, progress, false, false);
        if (!run) return std::nullopt;
        // An exact hit records its n and ends the line; a run without an error value ends it too,
        // but leaves ZeroFrom alone. An infinite or NaN error is only counted, and the line goes
        // on with the next n.
        if (run->Error && *run->Error == 0) line.ZeroFrom = n;
        if (!run->Error || *run->Error == 0) break;
        if (IsFinite(*run->Error))
            line.Points.push_back({n, Abs(*run->Error)});
        else
            ++line.Unplaced;
    }
    return line;
}

// Calls progress first with the exact value alone, then after each row and each line. The callback
// gets a reference to the result still being filled, so it must copy what it wants to keep. A stop
// returns nothing, even if rows were already reported.
std::optional<Comparison> CompareRules(const FunctionModel& f, std::uint32_t n, const std::atomic<bool>& stop,
                                       const std::function<void(const Comparison&)>& progress,
                                       const EvaluationPlan& plan, CompareProgress* status) {
    Comparison result;
    const ExactIntegral exact(f);
    result.Exact = exact.Value();
    // Without a fraction the numerator and denominator keep their initial state, and Exact alone
    // carries the value.
    if (const auto fraction = exact.Fraction(15)) {
        result.ExactNumerator = fraction->first;
        result.ExactDenominator = fraction->second;
    }
    if (progress) progress(result);
    for (int i = 0; i < IntegrationRuleCount; ++i) {
        std::optional<RuleComparison> row =
            CompareRule(static_cast<IntegrationRule>(i), f, n, exact, stop, plan, status);
        if (!row) return std::nullopt;
        result.Rows[static_cast<std::size_t>(i)] = std::move(*row);
        // Raised after the row is stored, so the first RowsDone rows are filled when progress
        // runs; LinesDone below follows the same rule.
        result.RowsDone = i + 1;
        if (progress) progress(result);
    }
    // Tells the status reader that the rows are finished and the convergence lines begin, so it is
    // set before the first of their runs.
    if (status) status->Lines.store(true, std::memory_order_relaxed);
    for (int i = 0; i < ClosedRuleCount; ++i) {
        std::optional<ConvergenceLine> line =
            Convergence(ClosedRules[static_cast<std::size_t>(i)], f, exact, stop, plan, status);
        if (!line) return std::nullopt;
        result.Lines[static_cast<std::size_t>(i)] = std::move(*line);
        result.LinesDone = i + 1;
        if (progress) progress(result);
    }
    return result;
}

}  // namespace kurvilo
