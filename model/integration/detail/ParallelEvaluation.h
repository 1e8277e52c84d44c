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

#include <algorithm>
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
//
// A worker publishes its block part by part, so the sum follows a running
// worker closely; when a worker makes no progress for a while (the system
// does not let it run, on a loaded machine), the calling thread computes
// the rest of that block itself instead of waiting.
class BlockRing {
public:
    // Computes the values [begin, end) of block `block` into out[begin,
    // end), out being the block's buffer; must not throw.
    using Fill = void (*)(const void* context, std::uint64_t block, std::uint64_t begin, std::uint64_t end,
                          ValuePair* out) noexcept;

    // `nodes` values in blocks of the plan's BlockNodes (the last one
    // shorter).
    BlockRing(const EvaluationPlan& plan, std::uint64_t nodes, Fill fill, const void* context);
    ~BlockRing();
    BlockRing(const BlockRing&) = delete;
    BlockRing& operator=(const BlockRing&) = delete;

    // The values of `block`, the next one in order, from its value `from`
    // on: Buffer holds them up to End (> from), valid until the block's
    // Release. A null Buffer: the calling thread computes the block from
    // `from` on itself (it is one of its own, nobody has taken it yet, or
    // its worker makes no progress).
    struct Ready {
        const ValuePair* Buffer;
        std::uint64_t End;
    };
    Ready Acquire(std::uint64_t block, std::uint64_t from = 0);
    // `block` is summed: its buffer may take a later block.
    void Release(std::uint64_t block);

    // The longest block a ring takes (longer ones are cut to it).
    static constexpr std::uint64_t MaxBlockNodes = (std::uint64_t{1} << 24) - 1;
    // The workers' thread name.
    static constexpr const char* WorkerName = "kurvilo-eval";
    // Values a worker computes before it publishes them.
    static constexpr std::uint64_t PartNodes = 1024;
    // How long the calling thread waits for a worker's next part at least
    // and at most (about four parts' time) before it computes the rest of
    // the block itself.
    static constexpr std::chrono::microseconds MinWait{10};
    static constexpr std::chrono::microseconds MaxWait{100};

    // Workers started (fewer than planned if the system refused threads).
    std::size_t WorkerCount() const { return workers_.size(); }
    // Workers of all rings that have started and not yet ended.
    static int LiveWorkers();

private:
    // A buffer's progress: 1 + the block it holds (0 before the first)
    // above CountBits, the values of it that are ready below.
    static constexpr int CountBits = 24;
    static constexpr std::uint64_t CountMask = MaxBlockNodes;
    static std::uint64_t Progress(std::uint64_t block, std::uint64_t end) {
        return ((block + 1) << CountBits) | end;
    }

    void Work() noexcept;
    void FillWhileNeeded() noexcept;
    std::uint64_t NodesOf(std::uint64_t block) const {
        return std::min(blockNodes_, nodes_ - block * blockNodes_);
    }
    // The end of the values of `block` that are ready (0 while its buffer
    // holds another block).
    std::uint64_t ReadyEnd(std::uint64_t block) const {
        const std::uint64_t p = progress_[block % ringBlocks_].load(std::memory_order_acquire);
        return p >> CountBits == block + 1 ? p & CountMask : 0;
    }
    bool Complete(std::uint64_t block) const { return ReadyEnd(block) == NodesOf(block); }
    bool WaitForProgress(std::uint64_t block, std::uint64_t from);
    bool TakeFree(std::uint64_t block);
    void TakeShare();
    void WaitForRoom(std::uint64_t block) noexcept;
    void WakeSleepers(std::uint64_t firstFreed, std::uint64_t endFreed);
    ValuePair* Buffer(std::uint64_t block) { return buffers_.get() + (block % ringBlocks_) * blockNodes_; }

    const Fill fill_;
    const void* const context_;
    const std::uint64_t nodes_;
    const std::uint64_t blockNodes_;
    const std::uint64_t blocks_;
    const std::uint64_t ringBlocks_;
    std::unique_ptr<ValuePair[]> buffers_;
    std::unique_ptr<std::atomic<std::uint64_t>[]> progress_;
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
    // The time the last part took a worker, in steady_clock ticks.
    std::atomic<std::chrono::steady_clock::rep> partTime_{0};
    // How often a worker found the ring full.
    std::atomic<std::uint64_t> roomWaits_{0};
    // The calling thread's own state: blocks released (summed and no
    // longer written by anyone), the blocks it took ahead for itself,
    // the worker blocks it finished because they were late (their buffers
    // are free only once the worker has completed them), and its share.
    alignas(64) std::uint64_t released_ = 0;
    std::deque<std::uint64_t> own_;
    std::deque<std::uint64_t> late_;
    std::uint64_t seenRoomWaits_ = 0;
    double share_ = 1;
    double credit_ = 0;
    std::vector<std::thread> workers_;
};

}  // namespace kurvilo
