// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/detail/ParallelEvaluation.h"

#include <algorithm>
#include <system_error>

namespace kurvilo {

namespace {
std::atomic<int> liveWorkers{0};

unsigned Cores() {
    static const unsigned cores = std::thread::hardware_concurrency();
    return cores;
}

// How much the calling thread's share moves after a wait, and its limit.
constexpr double ShareStep = 1.0 / 16;
constexpr double MaxShare = 8;
}  // namespace

int BlockRing::LiveWorkers() { return liveWorkers.load(); }

EvaluationPlan DefaultPlan() {
#ifdef KURVILO_SOFT_EXTENDED
    // The software type's build runs where no thread can start.
    return OneThreadPlan();
#else
    // A worker on a machine with one core only takes time from the sum
    // (0: the count is not known).
    return Cores() != 1 ? SpreadPlan() : OneThreadPlan();
#endif
}

EvaluationPlan SpreadPlan() {
    EvaluationPlan plan;
    plan.Workers = std::max(Cores(), 2u) - 1;
    // Room for every thread to be a few blocks ahead of the sum, counting
    // the calling thread's own blocks, which take no buffer: at most 64
    // blocks of 64 KB.
    plan.RingBlocks = std::clamp(8 * (plan.Workers + 1), 16u, 64u);
    return plan;
}

BlockRing::BlockRing(const EvaluationPlan& plan, std::uint64_t blocks, Fill fill, const void* context)
    : fill_(fill),
      context_(context),
      blocks_(blocks),
      blockNodes_(std::max<std::uint32_t>(plan.BlockNodes, 1)),
      ringBlocks_(std::max(plan.RingBlocks, 1u)),
      buffers_(new ValuePair[ringBlocks_ * blockNodes_]),
      ready_(new std::atomic<std::uint64_t>[ringBlocks_]) {
    for (std::uint64_t b = 0; b < ringBlocks_; ++b) ready_[b].store(0, std::memory_order_relaxed);
    std::fegetenv(&environment_);
    const std::uint64_t useful = std::min<std::uint64_t>(plan.Workers, blocks);
    // With several workers, each of them delivers about as much as the
    // calling thread can compute besides summing.
    if (useful > 0) share_ = 1.0 / static_cast<double>(useful);
    workers_.reserve(useful);
    try {
        while (workers_.size() < useful) workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // Fewer threads: the calling thread computes what they would have.
    }
}

BlockRing::~BlockRing() {
    stop_.store(true, std::memory_order_relaxed);
    // Counting every block as summed wakes a worker that waits for room.
    consumed_.store(blocks_, std::memory_order_release);
    consumed_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void BlockRing::Work() noexcept {
    ++liveWorkers;
    // POSIX threads inherit the creator's environment; others need not.
    std::fesetenv(&environment_);
    FillWhileNeeded();
    --liveWorkers;
}

void BlockRing::FillWhileNeeded() noexcept {
    for (;;) {
        if (stop_.load(std::memory_order_relaxed)) return;
        const std::uint64_t block = next_.fetch_add(1, std::memory_order_relaxed);
        if (block >= blocks_) return;
        // The buffer is free once the block ringBlocks_ before is released.
        std::uint64_t consumed = consumed_.load(std::memory_order_acquire);
        while (block >= consumed + ringBlocks_) {
            roomWaits_.fetch_add(1, std::memory_order_relaxed);
            consumed_.wait(consumed, std::memory_order_acquire);
            consumed = consumed_.load(std::memory_order_acquire);
        }
        if (stop_.load(std::memory_order_relaxed)) return;
        const auto start = std::chrono::steady_clock::now();
        fill_(context_, block, Buffer(block));
        fillTime_.store((std::chrono::steady_clock::now() - start).count(), std::memory_order_relaxed);
        ready_[block % ringBlocks_].store(block + 1, std::memory_order_release);
    }
}

bool BlockRing::TakeFree(std::uint64_t block) {
    std::uint64_t next = block;
    return next_.compare_exchange_strong(next, block + 1, std::memory_order_relaxed);
}

// The next block nobody has taken becomes one of the calling thread's own.
void BlockRing::TakeShare() {
    std::uint64_t next = next_.load(std::memory_order_relaxed);
    while (next < blocks_) {
        if (next_.compare_exchange_weak(next, next + 1, std::memory_order_relaxed)) {
            own_.push_back(next);
            return;
        }
    }
}

// Spins for about two fills of a block: a worker that runs delivers by
// then, one the system does not let run may not for milliseconds.
bool BlockRing::WaitUntilReady(std::uint64_t block) {
    using Clock = std::chrono::steady_clock;
    const Clock::duration fill(fillTime_.load(std::memory_order_relaxed));
    const auto deadline = Clock::now() + std::clamp<Clock::duration>(2 * fill, MinWait, MaxWait);
    for (unsigned spins = 1;; ++spins) {
        if (Ready(block)) return true;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        if (spins % 64 == 0 && std::chrono::steady_clock::now() > deadline) return false;
    }
}

const ValuePair* BlockRing::Acquire(std::uint64_t block) {
    if (!own_.empty() && own_.front() == block) {
        own_.pop_front();
        return nullptr;
    }
    if (TakeFree(block)) return nullptr;
    // A worker has it.
    if (Ready(block)) {
        // A worker waited for room: the calling thread takes too much.
        const std::uint64_t roomWaits = roomWaits_.load(std::memory_order_relaxed);
        if (roomWaits != seenRoomWaits_) {
            seenRoomWaits_ = roomWaits;
            share_ = std::max(share_ - ShareStep, 0.0);
        }
    } else {
        share_ = std::min(share_ + ShareStep, MaxShare);
        if (!WaitUntilReady(block)) {
            late_.push_back(block);
            return nullptr;
        }
    }
    for (credit_ += share_; credit_ >= 1; credit_ -= 1) TakeShare();
    return Buffer(block);
}

void BlockRing::Release(std::uint64_t block) {
    // A buffer is free once its block is summed and nobody writes it any
    // more: only a late block may still be in a worker's hands.
    const std::uint64_t before = released_;
    while (released_ <= block) {
        if (!late_.empty() && late_.front() == released_) {
            if (!Ready(released_)) break;
            late_.pop_front();
        }
        ++released_;
    }
    if (released_ == before) return;
    consumed_.store(released_, std::memory_order_release);
    consumed_.notify_all();
}

}  // namespace kurvilo
