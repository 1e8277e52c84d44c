// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a run spreads the evaluations of f over threads: what a caller
// chooses, apart from the threads themselves (detail/ParallelEvaluation.h).

#include <cstdint>
#include <string_view>

namespace kurvilo {

// How a rule's loops compute their values.
struct EvaluationPlan {
    unsigned Workers = 0;              // threads besides the calling one; 0: all on the calling thread
    std::uint32_t BlockNodes = 16384;  // values handed over at once
    unsigned RingBlocks = 8;           // blocks taken ahead of the sum at most (each worker block a buffer)
    std::uint64_t MinNodes = 32768;    // shorter loops stay on the calling thread: threads cost more
};

// The plan the rules use unless told otherwise: SpreadPlan(), but on one
// thread where the process may use one core only.
EvaluationPlan DefaultPlan();
// One worker fewer than the cores the process may use (at least one), and
// no more than MaxUsefulWorkers.
EvaluationPlan SpreadPlan();

// The in-order sum on the calling thread takes about 2.4 ns a node (x87
// additions in a chain), a worker about 12 ns to evaluate and hand over a
// value: from about five workers on the sum is the bottleneck, and more
// workers only wait for room (bench/model_WorkerSweep.cpp).
constexpr unsigned MaxUsefulWorkers = 6;
// The workers a plan uses with `cores` usable cores.
unsigned WorkersFor(unsigned cores);

// The cores this process may run on now: its CPU affinity, and no more
// than its cgroup's CPU quota allows (0 where it cannot be told).
unsigned UsableCores();
// Whole cores a cgroup quota grants (rounded up), from cgroup v2's cpu.max
// ("150000 100000") or v1's "quota period" pair; 0 where there is no
// quota ("max 100000", "-1 100000") or the text is not one.
unsigned QuotaCores(std::string_view cpuMax);
// Everything on the calling thread.
inline EvaluationPlan OneThreadPlan() { return EvaluationPlan{}; }

}  // namespace kurvilo
