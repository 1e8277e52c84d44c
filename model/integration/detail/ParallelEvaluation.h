// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Evaluating the values of a loop ahead of its in-order sum.
//
// The nodes of a loop and f are fixed before the loop starts, so its values
// can be computed anywhere and in any order; only the running sum is a
// chain. Worker threads fill blocks of values into a ring of buffers; the
// calling thread sums the blocks in the loop's order and computes a share
// of them itself. A value travels as an exact pair of doubles (an 80-bit
// store costs more than the evaluation), or, where no pair holds it, as a
// mark that makes the calling thread compute it again itself.

#include <array>
#include <atomic>
#include <cfenv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "Extended.h"
#include "integration/EvaluationPlan.h"

namespace kurvilo {

// w * f(x) as hi + lo, both doubles, exactly; Hi is NaN where the pair is
// not sure to hold the value: non-finite, outside double's range, below
// 2^-958 (where lo could lose bits) or -0 (which hi + lo would turn into
// +0).
struct ValuePair {
    double Hi;
    double Lo;
};

inline ValuePair Unpaired() { return {std::numeric_limits<double>::quiet_NaN(), 0}; }

// From 2^-958 on, hi (v rounded to 53 bits) and v are multiples of
// 2^-1022, so the rest v - hi is exact, has at most 11 bits and fits a
// double; one test of hi's magnitude is cheaper than testing lo.
inline ValuePair Pack(Real v) {
    const double hi = static_cast<double>(v);
    const double magnitude = std::fabs(hi);
    if (magnitude <= std::numeric_limits<double>::max() && magnitude >= 0x1p-958) [[likely]]
        return {hi, static_cast<double>(v - static_cast<Real>(hi))};
    if (v == 0 && !SignBit(v)) return {0, 0};
    return Unpaired();
}

inline bool IsPaired(const ValuePair& p) { return !std::isnan(p.Hi); }

// The value again; exact, so the sum that follows is that of v itself.
inline Real Unpack(const ValuePair& p) { return static_cast<Real>(p.Hi) + static_cast<Real>(p.Lo); }

// The blocks of one loop, shared by the calling thread and the workers. The
// constructor starts the workers, the destructor stops and joins them at
// once, whether the loop ended, was cancelled or failed. A worker computes
// a block only while the ring has room for it, so memory stays bounded.
//
// The calling thread sums the blocks in order. It computes a share of them
// itself, fused with its sum (evaluation and addition in one loop, cheaper
// than handing the values over), and balances that share so that neither
// side waits: after every worker block it sums, it takes `share` more
// blocks for itself, a little more after it had to wait for a worker, a
// little less while the workers wait for room.
class BlockRing {
public:
    // Computes block `block` into `out` (BlockNodes values, fewer in the
    // last block); must not throw.
    using Fill = void (*)(const void* context, std::uint64_t block, ValuePair* out) noexcept;

    BlockRing(const EvaluationPlan& plan, std::uint64_t blocks, Fill fill, const void* context);
    ~BlockRing();
    BlockRing(const BlockRing&) = delete;
    BlockRing& operator=(const BlockRing&) = delete;

    // The values of `block`, the next one in order, valid until its
    // Release; or nullptr: the calling thread computes this block itself
    // (it is one of its own, or nobody has taken it yet, or its worker
    // is late, as when the system does not let it run).
    const ValuePair* Acquire(std::uint64_t block);
    // `block` is summed: its buffer may take a later block.
    void Release(std::uint64_t block);

    // How long the calling thread waits for a worker's block at least and
    // at most before it computes the block itself.
    static constexpr std::chrono::microseconds MinWait{20};
    static constexpr std::chrono::microseconds MaxWait{1000};

    // Workers started (fewer than planned if the system refused threads).
    std::size_t WorkerCount() const { return workers_.size(); }
    // Workers of all rings that have started and not yet ended.
    static int LiveWorkers();

private:
    void Work() noexcept;
    void FillWhileNeeded() noexcept;
    bool Ready(std::uint64_t block) const {
        return ready_[block % ringBlocks_].load(std::memory_order_acquire) == block + 1;
    }
    bool WaitUntilReady(std::uint64_t block);
    bool TakeFree(std::uint64_t block);
    void WaitForRoom(std::uint64_t block) noexcept;
    void WakeSleepers(std::uint64_t firstFreed, std::uint64_t endFreed);
    void TakeShare();
    ValuePair* Buffer(std::uint64_t block) { return buffers_.get() + (block % ringBlocks_) * blockNodes_; }

    const Fill fill_;
    const void* const context_;
    const std::uint64_t blocks_;
    const std::uint64_t blockNodes_;
    const std::uint64_t ringBlocks_;
    std::unique_ptr<ValuePair[]> buffers_;
    // Per buffer: 1 + the block whose values it holds, 0 before the first.
    std::unique_ptr<std::atomic<std::uint64_t>[]> ready_;
    // The floating-point environment (x87 precision and rounding) of the
    // calling thread, which the workers take over.
    std::fenv_t environment_;
    alignas(64) std::atomic<std::uint64_t> next_{0};      // the next block nobody has taken
    alignas(64) std::atomic<std::uint64_t> consumed_{0};  // blocks released; all of them once stopped
    std::atomic<bool> stop_{false};
    // Workers that wait for room sleep on the condition of the buffer they
    // wait for, so that a release wakes only the one whose buffer it frees,
    // and only when one sleeps at all.
    std::mutex sleepMutex_;
    std::unique_ptr<std::condition_variable[]> room_;
    std::atomic<unsigned> sleepers_{0};
    // The time the last fill of a block took, in steady_clock ticks.
    std::atomic<std::chrono::steady_clock::rep> fillTime_{0};
    // How often a worker found the ring full.
    std::atomic<std::uint64_t> roomWaits_{0};
    // The calling thread's own state: blocks released (summed and no
    // longer written by anyone), the blocks it took ahead for itself,
    // the worker blocks it computed because they were late (their buffers
    // are free only once the worker has delivered them), and its share.
    alignas(64) std::uint64_t released_ = 0;
    std::deque<std::uint64_t> own_;
    std::deque<std::uint64_t> late_;
    std::uint64_t seenRoomWaits_ = 0;
    double share_ = 1;
    double credit_ = 0;
    std::vector<std::thread> workers_;
};

}  // namespace kurvilo
