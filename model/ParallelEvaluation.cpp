#include "ParallelEvaluation.h"

#include <algorithm>
#include <system_error>

namespace kurvilo {

namespace {
std::atomic<int> liveWorkers{0};
}  // namespace

int BlockRing::LiveWorkers() { return liveWorkers.load(); }

EvaluationPlan DefaultPlan() {
    // Measured on 2 cores, the spread evaluation still loses to the fused
    // one-thread loop (about 19 against 7 ns a node for the default
    // function, 9 against 12 for coefficients that are no doubles, and
    // worse for the tangent rule), so runs stay on the calling thread until
    // its per-node cost is found. SpreadPlan() spreads them.
    return OneThreadPlan();
}

EvaluationPlan SpreadPlan() {
    static const unsigned cores = std::thread::hardware_concurrency();
    EvaluationPlan plan;
    plan.Workers = std::max(cores, 2u) - 1;
    // Room for every thread to be a few blocks ahead of the sum: at most
    // 64 blocks of 64 KB.
    plan.RingBlocks = std::clamp(4 * (plan.Workers + 1), 8u, 64u);
    return plan;
}

BlockRing::BlockRing(const EvaluationPlan& plan, std::uint64_t blocks, Fill fill, const void* context)
    : fill_(fill),
      context_(context),
      blocks_(blocks),
      blockNodes_(std::max<std::uint32_t>(plan.BlockNodes, 1)),
      ringBlocks_(std::max(plan.RingBlocks, 1u)),
      buffers_(new ValuePair[ringBlocks_ * blockNodes_]),
      own_(new ValuePair[blockNodes_]),
      ready_(new std::atomic<std::uint64_t>[ringBlocks_]) {
    for (std::uint64_t b = 0; b < ringBlocks_; ++b) ready_[b].store(0, std::memory_order_relaxed);
    std::fegetenv(&environment_);
    const std::uint64_t useful = std::min<std::uint64_t>(plan.Workers, blocks);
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
            consumed_.wait(consumed, std::memory_order_acquire);
            consumed = consumed_.load(std::memory_order_acquire);
        }
        if (stop_.load(std::memory_order_relaxed)) return;
        FillAndPublish(block);
    }
}

void BlockRing::FillAndPublish(std::uint64_t block) noexcept {
    fill_(context_, block, Buffer(block));
    ready_[block % ringBlocks_].store(block + 1, std::memory_order_release);
}

const ValuePair* BlockRing::Acquire(std::uint64_t block) {
    for (;;) {
        if (ready_[block % ringBlocks_].load(std::memory_order_acquire) == block + 1) return Buffer(block);
        // Take the next free block, if its buffer is free: the block
        // ringBlocks_ before it is released.
        std::uint64_t next = next_.load(std::memory_order_relaxed);
        if (next < std::min(blocks_, released_ + ringBlocks_)) {
            if (next_.compare_exchange_weak(next, next + 1, std::memory_order_relaxed)) FillAndPublish(next);
            continue;
        }
        // Rather than wait for a worker that may not even run, compute
        // `block` here: taken from the workers if nobody has it yet (its
        // buffer is still in use), or alongside the worker that has it.
        if (next == block) {
            if (!next_.compare_exchange_weak(next, next + 1, std::memory_order_relaxed)) continue;
            if (!unbuffered_.empty() && unbuffered_.back().second == block)
                ++unbuffered_.back().second;
            else
                unbuffered_.emplace_back(block, block + 1);
        }
        fill_(context_, block, own_.get());
        return own_.get();
    }
}

void BlockRing::Release(std::uint64_t block) {
    summed_ = block + 1;
    // A buffer is free once its block is summed and nobody writes it any
    // more: its worker has published it, or it never had a buffer.
    const std::uint64_t before = released_;
    while (released_ < summed_) {
        if (!unbuffered_.empty() && unbuffered_.front().first == released_) {
            released_ = std::min(unbuffered_.front().second, summed_);
            if (released_ == unbuffered_.front().second) unbuffered_.pop_front();
            else unbuffered_.front().first = released_;
        } else if (ready_[released_ % ringBlocks_].load(std::memory_order_acquire) == released_ + 1) {
            ++released_;
        } else {
            break;
        }
    }
    if (released_ == before) return;
    consumed_.store(released_, std::memory_order_release);
    consumed_.notify_all();
}

std::uint16_t X87ControlWord() {
    std::uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

}  // namespace kurvilo
