// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/detail/ParallelEvaluation.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <dirent.h>
#include <fstream>
#include <cfenv>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "integration/Integration.h"
#include "ModelTestSupport.h"
#include "integration/detail/SummationLoops.h"

namespace kurvilo {

namespace {

// The x87 control word of the calling thread (precision and rounding).
std::uint16_t X87ControlWord() {
    std::uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

constexpr Real Max = std::numeric_limits<Real>::max();

bool SameBits(Real x, Real y) { return std::memcmp(&x, &y, 10) == 0; }

using Pass = std::function<void()>;

// One run of a rule: its value (none if refused) or its error, the passes
// it made, and Romberg's counter and table.
struct RuleRun {
    std::optional<Real> value;
    std::optional<ErrorKind> error;
    int passes = 0;
    std::uint32_t counter = 0;
    RombergTableType table{};
};

// cancelAtPass: the click is handled in that pass (0: never); or the flag
// is set before the run.
void RunRule(RuleRun& run, IntegrationRule rule, const FunctionModel& f, std::uint32_t n,
             const EvaluationPlan& plan, int cancelAtPass = 0, bool flagSetBefore = false) {
    bool cancel = flagSetBefore;
    run.counter = n;
    const Pass pass = [&] {
        if (++run.passes == cancelAtPass) cancel = true;
    };
    try {
        run.value = Integrate(rule, f, n, run.table, run.counter, cancel, pass, plan);
    } catch (const RuntimeError& e) {
        run.error = e.Kind();
    }
}

// Both runs end alike to the last bit; `where` names the case.
void ExpectSameRun(const RuleRun& expected, const RuleRun& actual, const std::string& where) {
    ASSERT_EQ(expected.error.has_value(), actual.error.has_value()) << where;
    if (expected.error) {
        EXPECT_EQ(*expected.error, *actual.error) << where;
    }
    ASSERT_EQ(expected.value.has_value(), actual.value.has_value()) << where;
    if (expected.value) {
        EXPECT_TRUE(SameBits(*expected.value, *actual.value))
            << where << ": " << static_cast<double>(*expected.value) << " vs "
            << static_cast<double>(*actual.value);
    }
    EXPECT_EQ(expected.passes, actual.passes) << where;
    EXPECT_EQ(expected.counter, actual.counter) << where;
    for (int i = 1; i <= RombergSize; ++i)
        for (int j = 1; j <= RombergSize; ++j)
            if (!SameBits(expected.table[i][j], actual.table[i][j])) {
                ADD_FAILURE() << where << ": table cell " << i << "," << j;
                return;
            }
}

// Every rule, in the table's order.
const std::vector<IntegrationRule> allRules = [] {
    std::vector<IntegrationRule> rules;
    for (const IntegrationRuleInfo& info : IntegrationRules) rules.push_back(info.Rule);
    return rules;
}();

std::string RuleName(IntegrationRule rule) { return InfoOf(rule).Name; }

// Romberg takes levels: a handful of them make blocks enough.
std::vector<std::uint32_t> Counts(IntegrationRule rule) {
    if (rule == IntegrationRule::Romberg) return {0, 1, 2, 3, 4, 5, 6, 7, 8};
    return {1, 2, 3, 6, 7, 8, 13, 14, 15, 20, 21, 22, 63, 64, 300};
}

struct FunctionCase {
    const char* name;
    FunctionModel f;
};

const FunctionCase functions[] = {
    {"default", Polynomial({-12, 4, 4, 4, 4, 0}, -2, 2)},
    {"coefficients that are no doubles", Polynomial({-12.1L, 0.1L, 4, 1 / 3.0L, 4.7L, 0.3L}, -1.3L, 0.7L)},
    {"values beyond double's range", Polynomial({1e400L, 0, 0, 0, 1e-3L, 0}, 0, 3)},
    {"values partly beyond double's range", Polynomial({0, 0, 0, 0, 0, 1e300L}, 1, 100)},
    {"values below double's smallest step", Polynomial({0, 0, 0, 3e-4000L, 0, 0}, -1, 1.5L)},
};

// The one-thread rule, against which every plan is held (its evaluation
// is held to the plain loop's in SummationLoopsTest).
EvaluationPlan Reference() { return OneThreadPlan(); }

EvaluationPlan Spread(unsigned workers, std::uint32_t blockNodes, unsigned ringBlocks) {
    EvaluationPlan plan;
    plan.Workers = workers;
    plan.BlockNodes = blockNodes;
    plan.RingBlocks = ringBlocks;
    plan.MinNodes = 0;
    return plan;
}

struct PlanCase {
    const char* name;
    EvaluationPlan plan;
};

// Small blocks and rings, so that short loops cross many of their
// boundaries.
const PlanCase plans[] = {
    {"one worker, blocks of 7, ring of 3", Spread(1, 7, 3)},
    {"three workers, blocks of 5, ring of 2", Spread(3, 5, 2)},
    {"two workers, blocks of 1, ring of 1", Spread(2, 1, 1)},
};

TEST(SpreadEvaluation, EveryPlanGivesTheBitsOfTheOneThreadRule) {
    for (const FunctionCase& fc : functions)
        for (const IntegrationRule rule : allRules)
            for (const std::uint32_t n : Counts(rule)) {
                RuleRun expected;
                RunRule(expected, rule, fc.f, n, Reference());
                for (const PlanCase& pc : plans) {
                    RuleRun actual;
                    RunRule(actual, rule, fc.f, n, pc.plan);
                    ExpectSameRun(
                        expected, actual,
                        RuleName(rule) + ", " + fc.name + ", n=" + std::to_string(n) + ", " + pc.name);
                }
            }
}

// The real plan of the machine, above its threshold and across its ring.
TEST(SpreadEvaluation, SpreadPlanGivesTheBitsOfTheOneThreadRule) {
    const EvaluationPlan plan = SpreadPlan();
    ASSERT_GE(plan.Workers, 1u);
    const std::uint64_t ringNodes = std::uint64_t{plan.BlockNodes} * plan.RingBlocks;
    ASSERT_LE(plan.MinNodes, ringNodes);
    const auto n = static_cast<std::uint32_t>(2 * ringNodes + plan.BlockNodes / 2 + 1) / 3 * 3;
    for (const FunctionCase& fc : {functions[0], functions[1]})
        for (const IntegrationRule rule : allRules) {
            const std::uint32_t count = rule == IntegrationRule::Romberg ? 18 : n;
            RuleRun expected, actual;
            RunRule(expected, rule, fc.f, count, Reference());
            RunRule(actual, rule, fc.f, count, plan);
            ExpectSameRun(expected, actual, RuleName(rule) + ", " + fc.name);
        }
}

// The click handled in a chosen pass: the first, inside a block, at the
// end of one, in the middle of the run, the last.
TEST(SpreadEvaluation, CancelAtAnyNodeGivesTheSamePartialSum) {
    for (const FunctionCase& fc : {functions[0], functions[1], functions[2]})
        for (const IntegrationRule rule : allRules) {
            const std::uint32_t n = rule == IntegrationRule::Romberg ? 6 : 21;
            RuleRun full;
            RunRule(full, rule, fc.f, n, Reference());
            const int last = full.passes;
            for (const int cancelAt : {1, 2, 4, 7, 10, 14, 15, last / 2, last - 1, last}) {
                RuleRun expected;
                RunRule(expected, rule, fc.f, n, Reference(), cancelAt);
                for (const PlanCase& pc : plans) {
                    RuleRun actual;
                    RunRule(actual, rule, fc.f, n, pc.plan, cancelAt);
                    ExpectSameRun(expected, actual,
                                  RuleName(rule) + ", " + fc.name + ", cancel in pass " +
                                      std::to_string(cancelAt) + ", " + pc.name);
                }
            }
        }
}

// A flag already set ends every loop after its first node, whatever the plan.
TEST(SpreadEvaluation, FlagSetBeforeTheRun) {
    for (const IntegrationRule rule : allRules) {
        const std::uint32_t n = rule == IntegrationRule::Romberg ? 6 : 30;
        RuleRun expected;
        RunRule(expected, rule, functions[1].f, n, Reference(), 0, true);
        EXPECT_EQ(expected.passes, 0);
        for (const PlanCase& pc : plans) {
            RuleRun actual;
            RunRule(actual, rule, functions[1].f, n, pc.plan, 0, true);
            ExpectSameRun(expected, actual, RuleName(rule) + ", " + pc.name);
        }
    }
}

// The sum overflows, or f itself does, at a chosen node: the same error
// after the same passes.
TEST(SpreadEvaluation, OverflowAtAChosenNodeFailsThere) {
    const Real fifthRootOfMax = std::pow(Max, 1 / 5.0L) * (1 - 1e-15L);
    for (const int k : {1, 2, 5, 7, 8, 15, 21}) {
        const Real sumOverflow = Max / (k - 0.5L);
        const FunctionCase cases[] = {
            {"sum", Polynomial({sumOverflow, 0, 0, 0, 0, 0}, 0, 1)},
            {"x^5", Polynomial({0, 0, 0, 0, 0, 1}, 0, 30 * fifthRootOfMax / (k - 0.5L))},
        };
        for (const FunctionCase& fc : cases)
            for (const IntegrationRule rule : allRules) {
                const std::uint32_t n = rule == IntegrationRule::Romberg ? 6 : 30;
                RuleRun expected;
                RunRule(expected, rule, fc.f, n, Reference());
                ASSERT_TRUE(expected.error.has_value() || rule == IntegrationRule::Romberg)
                    << RuleName(rule) << " " << fc.name << " k=" << k;
                for (const PlanCase& pc : plans) {
                    RuleRun actual;
                    RunRule(actual, rule, fc.f, n, pc.plan);
                    ExpectSameRun(expected, actual,
                                  RuleName(rule) + ", " + fc.name + " overflow near node " +
                                      std::to_string(k) + ", " + pc.name);
                }
            }
    }
}

// The x87 precision and rounding of the calling thread hold for the
// workers too: a 53-bit precision and rounding toward zero change the
// result, and every plan changes it alike.
TEST(SpreadEvaluation, WorkersTakeTheCallersPrecisionAndRounding) {
    const FunctionModel& f = functions[1].f;
    const std::uint16_t saved = X87ControlWord();
    const int savedRounding = std::fegetround();
    for (const IntegrationRule rule : allRules) {
        const std::uint32_t n = rule == IntegrationRule::Romberg ? 8 : 300;
        RuleRun usual;
        RunRule(usual, rule, f, n, Reference());

        const std::uint16_t doublePrecision = (saved & ~0x0300) | 0x0200;
        asm volatile("fldcw %0" : : "m"(doublePrecision));
        std::fesetround(FE_TOWARDZERO);
        RuleRun expected, actual;
        RunRule(expected, rule, f, n, Reference());
        RunRule(actual, rule, f, n, Spread(3, 5, 2));
        asm volatile("fldcw %0" : : "m"(saved));
        std::fesetround(savedRounding);

        ASSERT_TRUE(usual.value && expected.value);
        EXPECT_FALSE(SameBits(*usual.value, *expected.value)) << RuleName(rule) << ": the environment shows";
        ExpectSameRun(expected, actual, RuleName(rule));
    }
    EXPECT_EQ(X87ControlWord(), saved);
}

// Values, marks and the sum that a pair gives back.
TEST(ValuePairs, HoldEveryValueTheyCanExactly) {
    const Real doubleMax = std::numeric_limits<double>::max();
    const Real doubleMin = std::numeric_limits<double>::min();
    const Real paired[] = {
        0,
        1,
        -1,
        0.1L,
        -1 / 3.0L,
        1e300L,
        doubleMax,
        -doubleMax,
        doubleMax * (1 + 0x1p-60L),
        0x1p-958L,
        -0x1p-958L * (1 + 0x1p-63L),
        0x1p-958L * (1 - 0x1p-60L),
        0x1p-957L * (1 - 0x1p-64L),
    };
    for (const Real v : paired) {
        const ValuePair p = Pack(v);
        ASSERT_TRUE(IsPaired(p)) << static_cast<double>(v);
        EXPECT_TRUE(SameBits(Unpack(p), v)) << static_cast<double>(v);
    }
    // Below 2^-958 even values that a pair could hold take the slow way.
    const Real unpaired[] = {
        -0.0L,
        Max,
        -Max,
        doubleMax * 2,
        0x1p-959L,
        doubleMin * (1 + 0x1p-63L),
        0x1p-1074L,
        1e-4000L,
        std::numeric_limits<Real>::infinity(),
        -std::numeric_limits<Real>::infinity(),
        std::numeric_limits<Real>::quiet_NaN(),
    };
    for (const Real v : unpaired) EXPECT_FALSE(IsPaired(Pack(v))) << static_cast<double>(v);
}

// A midpoint past the doubled index's range would raise: it travels as a
// mark, so that the calling thread raises at that node.
TEST(ValuePairs, MidpointPastTheIndexRangeIsMarked) {
    using Values = detail::LoopValues<2, MidpointNode, detail::ExtendedCoefficients>;
    const Values values{{Real{1} / 4, -1},
                        detail::CoefficientsOf<Real, 6>(Polynomial({1, 0, 0, 0, 0, 0}, -1, 1)),
                        MidpointLimit - 2,
                        1,
                        4,
                        4};
    ValuePair out[4];
    Values::Fill(&values, 0, 0, 4, out);
    EXPECT_EQ(Unpack(out[0]), 2);
    EXPECT_EQ(Unpack(out[1]), 2);
    EXPECT_FALSE(IsPaired(out[2]));
    EXPECT_FALSE(IsPaired(out[3]));
}

// A fill that records the blocks and the control word of the workers.
struct Recorder {
    std::uint64_t blockNodes = 3;
    std::uint64_t ringBlocks = 2;
    std::atomic<std::uint64_t> released{0};
    std::atomic<bool> beyondRing{false};
    std::atomic<bool> workerFilled{false};
    std::atomic<std::uint16_t> workerWord{0};  // a worker's control word, seen in its fill

    static void Fill(const void* context, std::uint64_t block, std::uint64_t begin, std::uint64_t end,
                     ValuePair* out) noexcept {
        auto& r = *const_cast<Recorder*>(static_cast<const Recorder*>(context));
        if (block >= r.released.load() + r.ringBlocks) r.beyondRing = true;
        const std::uint16_t word = X87ControlWord();
        r.workerWord = word;
        r.workerFilled = true;
        for (std::uint64_t k = begin; k < end; ++k)
            out[k] = {static_cast<double>(block), static_cast<double>(word)};
    }
};

TEST(BlockRingTest, DeliversEveryBlockInOrderWithinTheRing) {
    struct Case {
        unsigned workers, ringBlocks;
        std::uint64_t blocks;
    };
    const Case cases[] = {{1, 2, 50}, {3, 1, 20}, {4, 3, 2}, {2, 8, 1}, {1, 4, 0}, {0, 2, 9}};
    for (const Case& c : cases) {
        Recorder recorder;
        recorder.ringBlocks = c.ringBlocks;
        EvaluationPlan plan = Spread(c.workers, 3, c.ringBlocks);
        std::uint64_t delivered = 0;
        {
            BlockRing ring(plan, c.blocks * recorder.blockNodes, &Recorder::Fill, &recorder);
            EXPECT_LE(ring.WorkerCount(), c.workers);
            for (std::uint64_t b = 0; b < c.blocks; ++b) {
                // nullptr: the caller computes the block itself.
                if (const ValuePair* values = ring.Acquire(b).Buffer) {
                    for (int k = 0; k < 3; ++k) ASSERT_EQ(values[k].Hi, static_cast<double>(b));
                    ++delivered;
                }
                recorder.released = b + 1;
                ring.Release(b);
            }
        }
        EXPECT_FALSE(recorder.beyondRing) << "workers " << c.workers << ", ring " << c.ringBlocks;
        if (c.workers == 0) {
            EXPECT_EQ(delivered, 0u);
        }
    }
}

// The caller waits in its own blocks until a worker has filled one, so
// that a worker's control word is surely seen, whether or not its block
// reached the caller in time (a slow machine makes it late).
TEST(BlockRingTest, WorkersRunWithTheCallersControlWord) {
    const std::uint16_t saved = X87ControlWord();
    const std::uint16_t changed = (saved & ~0x0F00) | 0x0E00;  // 53 bits, toward zero
    asm volatile("fldcw %0" : : "m"(changed));
    Recorder recorder;
    recorder.ringBlocks = 4;
    std::vector<double> words;
    {
        BlockRing ring(Spread(1, 3, 4), 12 * 3, &Recorder::Fill, &recorder);
        for (std::uint64_t b = 0; b < 12; ++b) {
            if (const ValuePair* values = ring.Acquire(b).Buffer)
                words.push_back(values[0].Lo);
            else
                while (!recorder.workerFilled) std::this_thread::yield();
            recorder.released = b + 1;
            ring.Release(b);
        }
    }
    asm volatile("fldcw %0" : : "m"(saved));
    ASSERT_TRUE(recorder.workerFilled);
    EXPECT_EQ(recorder.workerWord.load(), changed);
    for (const double w : words) EXPECT_EQ(w, changed);
}

// A worker that the system holds up: the caller computes its block
// itself, goes on, and gives the block's buffer to no other worker until
// the held-up one has left it.
TEST(BlockRingTest, ALateBlockKeepsItsBufferUntilItsWorkerLeavesIt) {
    struct SlowFill {
        std::uint64_t ringBlocks = 2;
        std::atomic<int> started{0};             // fills begun
        std::atomic<std::uint64_t> callerAt{0};  // blocks the caller has summed
        std::atomic<bool> overlap{false};
        std::unique_ptr<std::atomic<bool>[]> busy { new std::atomic<bool>[2] {} };

        // Block 0 is held up until the caller has summed ten blocks.
        static void Fill(const void* context, std::uint64_t block, std::uint64_t, std::uint64_t,
                         ValuePair* out) noexcept {
            auto& f = *const_cast<SlowFill*>(static_cast<const SlowFill*>(context));
            ++f.started;
            if (f.busy[block % f.ringBlocks].exchange(true)) f.overlap = true;
            while (block == 0 && f.callerAt < 10) std::this_thread::yield();
            for (int k = 0; k < 3; ++k) out[k] = {static_cast<double>(block), 0};
            f.busy[block % f.ringBlocks] = false;
        }
    };
    SlowFill fill;
    bool firstLate = false;
    {
        BlockRing ring(Spread(2, 3, 2), 40 * 3, &SlowFill::Fill, &fill);
        for (std::uint64_t b = 0; b < 40; ++b) {
            // Both workers at work: one holds block 0, the other has block 1.
            while (b < 2 && fill.started < 2) std::this_thread::yield();
            if (const ValuePair* values = ring.Acquire(b).Buffer) {
                for (int k = 0; k < 3; ++k) ASSERT_EQ(values[k].Hi, static_cast<double>(b));
            } else if (b == 0) {
                firstLate = true;
            }
            ring.Release(b);
            fill.callerAt = b + 1;
        }
    }
    EXPECT_TRUE(firstLate);
    EXPECT_FALSE(fill.overlap);
}

// Workers run only while their loop runs: the end, a cancel and an error
// stop and join them, also while they wait for room in the ring.
TEST(BlockRingTest, NoWorkerOutlivesItsRun) {
    ASSERT_EQ(BlockRing::LiveWorkers(), 0);
    const EvaluationPlan plan = Spread(2, 16, 2);
    struct Case {
        const char* name;
        FunctionModel f;
        int cancelAtPass;
        int failAtPass;
    };
    const Case cases[] = {
        {"end", functions[0].f, 0, 0},
        {"cancel", functions[0].f, 40, 0},
        {"error in a pass", functions[0].f, 0, 100},
        {"overflow at node 21", Polynomial({Max / 20.5L, 0, 0, 0, 0, 0}, 0, 1), 0, 0},
    };
    for (const Case& c : cases) {
        bool cancel = false;
        int passes = 0;
        const Pass pass = [&] {
            ++passes;
            if (passes == c.cancelAtPass) cancel = true;
            if (passes == c.failAtPass) Raise(ErrorKind::Overflow);
        };
        try {
            RectangleLower(c.f, 1000, cancel, pass, plan);
        } catch (const RuntimeError&) {
        }
        EXPECT_EQ(BlockRing::LiveWorkers(), 0) << c.name;
    }
}

// The sum follows a worker part by part; when the worker stops in the
// middle of a block (the system does not let it run), the caller takes
// what it published and computes the rest of the block itself.
TEST(BlockRingTest, ACallerFinishesTheBlockOfAStalledWorker) {
    constexpr std::uint64_t Nodes = 3 * BlockRing::PartNodes;
    struct StallingFill {
        std::atomic<bool> stalled{false};
        std::atomic<bool> resume{false};
        static void Fill(const void* context, std::uint64_t block, std::uint64_t begin, std::uint64_t end,
                         ValuePair* out) noexcept {
            auto& f = *const_cast<StallingFill*>(static_cast<const StallingFill*>(context));
            // Block 0 stops after its first part until the caller is done.
            if (block == 0 && begin > 0) f.stalled = true;
            while (block == 0 && begin > 0 && !f.resume) std::this_thread::yield();
            for (std::uint64_t k = begin; k < end; ++k) out[k] = {static_cast<double>(block * Nodes + k), 0};
        }
    };
    StallingFill fill;
    EvaluationPlan plan = Spread(1, Nodes, 2);
    std::vector<double> sum;
    std::uint64_t ownFromFirstPart = 0;
    {
        BlockRing ring(plan, 4 * Nodes, &StallingFill::Fill, &fill);
        // The worker has block 0 and has published its first part.
        while (!fill.stalled) std::this_thread::yield();
        const BlockRing::Ready ready = ring.Acquire(0);
        ASSERT_NE(ready.Buffer, nullptr);
        EXPECT_EQ(ready.End, BlockRing::PartNodes);
        for (std::uint64_t k = 0; k < ready.End; ++k) sum.push_back(ready.Buffer[k].Hi);
        const BlockRing::Ready rest = ring.Acquire(0, ready.End);
        EXPECT_EQ(rest.Buffer, nullptr);
        if (!rest.Buffer) {
            ownFromFirstPart = ready.End;
            for (std::uint64_t k = ready.End; k < Nodes; ++k) sum.push_back(static_cast<double>(k));
        }
        ring.Release(0);
        for (std::uint64_t b = 1; b < 4; ++b) {
            for (std::uint64_t done = 0; done < Nodes;) {
                const BlockRing::Ready r = ring.Acquire(b, done);
                const std::uint64_t end = r.Buffer ? r.End : Nodes;
                for (std::uint64_t k = done; k < end; ++k)
                    sum.push_back(r.Buffer ? r.Buffer[k].Hi : static_cast<double>(b * Nodes + k));
                done = end;
            }
            ring.Release(b);
        }
        fill.resume = true;
    }
    EXPECT_EQ(ownFromFirstPart, BlockRing::PartNodes);
    ASSERT_EQ(sum.size(), 4 * Nodes);
    for (std::uint64_t k = 0; k < sum.size(); ++k) ASSERT_EQ(sum[k], static_cast<double>(k));
}

TEST(PlanTest, QuotaCoresRoundUpAndIgnoreWhatIsNoQuota) {
    struct Case {
        const char* text;
        unsigned cores;
    };
    const Case cases[] = {
        {"200000 100000", 2},
        {"150000 100000", 2},
        {"50000 100000", 1},
        {"100000 100000", 1},
        {"max 100000", 0},
        {"-1 100000", 0},
        {"", 0},
        {"100000", 0},
        {"100000 0", 0},
        {"abc def", 0},
        {"400000 100000\n", 4},
    };
    for (const Case& c : cases) EXPECT_EQ(QuotaCores(c.text), c.cores) << '"' << c.text << '"';
}

TEST(PlanTest, WorkersFollowTheCoresUpToTheUsefulCount) {
    EXPECT_EQ(WorkersFor(1), 1u);  // SpreadPlan keeps one; DefaultPlan then runs on one thread
    EXPECT_EQ(WorkersFor(2), 1u);
    EXPECT_EQ(WorkersFor(4), 3u);
    EXPECT_EQ(WorkersFor(MaxUsefulWorkers + 1), MaxUsefulWorkers);
    EXPECT_EQ(WorkersFor(64), MaxUsefulWorkers);
}

// A child process limited to two cores, as `taskset -c 0,1` starts one,
// counts two, whatever the machine has.
TEST(PlanTest, UsableCoresFollowTheAffinity) {
    if (sysconf(_SC_NPROCESSORS_ONLN) < 2) GTEST_SKIP() << "one core";
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        int taken = 0;
        cpu_set_t allowed;
        sched_getaffinity(0, sizeof allowed, &allowed);
        for (int cpu = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
            if (CPU_ISSET(cpu, &allowed)) {
                CPU_SET(cpu, &set);
                ++taken;
            }
        unsigned answer = 0;
        if (sched_setaffinity(0, sizeof set, &set) == 0) answer = UsableCores();
        (void)!write(pipeEnds[1], &answer, sizeof answer);
        _exit(0);
    }
    close(pipeEnds[1]);
    unsigned answer = 99;
    ASSERT_EQ(read(pipeEnds[0], &answer, sizeof answer), static_cast<ssize_t>(sizeof answer));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(answer, 2u);
    EXPECT_EQ(WorkersFor(answer), 1u);
}

// Processor time (ns) and context switches of the ring's workers.
struct WorkerTimes {
    std::uint64_t runNs = 0;
    std::uint64_t switches = 0;
};

WorkerTimes MeasureWorkers() {
    WorkerTimes total;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return total;
    while (const dirent* entry = readdir(tasks)) {
        const std::string tid = entry->d_name;
        if (tid == "." || tid == "..") continue;
        std::ifstream comm("/proc/self/task/" + tid + "/comm");
        std::string name;
        std::getline(comm, name);
        if (name != BlockRing::WorkerName) continue;
        std::ifstream schedstat("/proc/self/task/" + tid + "/schedstat");
        std::uint64_t ns = 0;
        schedstat >> ns;
        total.runNs += ns;
        std::ifstream status("/proc/self/task/" + tid + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.find("ctxt_switches:") != std::string::npos)
                total.switches += std::stoull(line.substr(line.find(':') + 1));
    }
    closedir(tasks);
    return total;
}

// Workers that find the ring full sleep until the sum frees their buffer:
// meanwhile they neither run nor make system calls (a spinning or
// yielding worker would take processor time and switch).
TEST(BlockRingTest, WorkersWaitingForRoomSleep) {
    Recorder recorder;
    recorder.ringBlocks = 2;
    {
        BlockRing ring(Spread(4, 3, 2), 100 * 3, &Recorder::Fill, &recorder);
        // Two blocks fill the ring; the other workers then wait for room.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const WorkerTimes before = MeasureWorkers();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const WorkerTimes after = MeasureWorkers();
        EXPECT_GT(after.runNs, 0u) << "no worker found";
        EXPECT_LT(after.runNs - before.runNs, 5'000'000u);
        EXPECT_EQ(after.switches, before.switches);
        // The sum then goes on and wakes them.
        for (std::uint64_t b = 0; b < 100; ++b) {
            if (const ValuePair* values = ring.Acquire(b).Buffer) {
                ASSERT_EQ(values[0].Hi, static_cast<double>(b));
            }
            recorder.released = b + 1;
            ring.Release(b);
        }
    }
    EXPECT_FALSE(recorder.beyondRing);
}

}  // namespace
}  // namespace kurvilo
