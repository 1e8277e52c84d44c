// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/detail/ParallelEvaluation.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <system_error>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace kurvilo {

namespace {
std::atomic<int> liveWorkers{0};

// The cores at the first plan: the rules ask for a plan on every run.
unsigned Cores() {
    static const unsigned cores = UsableCores();
    return cores;
}

#ifdef __linux__
std::string FirstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// The smallest quota of the cgroup this process is in and of those above
// it (a container's limit often sits on a parent); 0 where none is set.
unsigned CgroupCores() {
    std::ifstream membership("/proc/self/cgroup");
    unsigned cores = 0;
    const auto take = [&cores](unsigned quota) {
        if (quota != 0 && (cores == 0 || quota < cores)) cores = quota;
    };
    for (std::string line; std::getline(membership, line);) {
        // "0::/path" for cgroup v2, "N:controllers:/path" for v1.
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        std::string path = line.substr(second + 1);
        std::string root;
        bool v2 = controllers.empty();
        if (v2) {
            root = "/sys/fs/cgroup";
        } else if (("," + controllers + ",").find(",cpu,") != std::string::npos) {
            root = "/sys/fs/cgroup/" + controllers;
        } else {
            continue;
        }
        for (;;) {
            const std::string dir = root + (path == "/" ? "" : path);
            if (v2)
                take(QuotaCores(FirstLine(dir + "/cpu.max")));
            else
                take(QuotaCores(FirstLine(dir + "/cpu.cfs_quota_us") + " " +
                                FirstLine(dir + "/cpu.cfs_period_us")));
            if (path.empty() || path == "/") break;
            path.erase(std::max<std::size_t>(path.rfind('/'), 1));
        }
    }
    return cores;
}
#endif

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

unsigned QuotaCores(std::string_view cpuMax) {
    const char* p = cpuMax.data();
    const char* const end = p + cpuMax.size();
    long long quota = 0, period = 0;
    auto [q, quotaError] = std::from_chars(p, end, quota);
    if (quotaError != std::errc{} || q == end || *q != ' ') return 0;
    auto [r, periodError] = std::from_chars(q + 1, end, period);
    if (periodError != std::errc{} || quota <= 0 || period <= 0) return 0;
    const long long cores = (quota + period - 1) / period;
    return static_cast<unsigned>(std::min<long long>(cores, 1 << 16));
}

unsigned UsableCores() {
    unsigned cores = 0;
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) cores = static_cast<unsigned>(CPU_COUNT(&set));
    const unsigned quota = CgroupCores();
    if (quota != 0 && (cores == 0 || quota < cores)) cores = quota;
#endif
    if (cores == 0) cores = std::thread::hardware_concurrency();
    return cores;
}

unsigned WorkersFor(unsigned cores) { return std::clamp(cores, 2u, MaxUsefulWorkers + 1) - 1; }

EvaluationPlan SpreadPlan() {
    EvaluationPlan plan;
    plan.Workers = WorkersFor(Cores());
    // Room for every thread to be a few blocks ahead of the sum, counting
    // the calling thread's own blocks, which take no buffer: at most 24
    // blocks of 256 KB. Blocks that large make a worker's sleep and wake-up
    // (when the sum is the bottleneck, once a block) a few per cent of its
    // time.
    plan.RingBlocks = std::clamp(3 * (plan.Workers + 1), 12u, 24u);
    return plan;
}

BlockRing::BlockRing(const EvaluationPlan& plan, std::uint64_t nodes, Fill fill, const void* context)
    : fill_(fill),
      context_(context),
      nodes_(nodes),
      blockNodes_(std::clamp<std::uint64_t>(plan.BlockNodes, 1, CountMask)),
      blocks_((nodes + blockNodes_ - 1) / blockNodes_),
      ringBlocks_(std::max(plan.RingBlocks, 1u)),
      buffers_(new ValuePair[ringBlocks_ * blockNodes_]),
      progress_(new std::atomic<std::uint64_t>[ringBlocks_]),
      room_(new std::condition_variable[ringBlocks_]) {
    for (std::uint64_t b = 0; b < ringBlocks_; ++b) progress_[b].store(0, std::memory_order_relaxed);
    std::fegetenv(&environment_);
    const std::uint64_t useful = std::min<std::uint64_t>(plan.Workers, blocks_);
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
    consumed_.store(blocks_);
    {
        const std::lock_guard lock(sleepMutex_);
        for (std::uint64_t b = 0; b < ringBlocks_; ++b) room_[b].notify_all();
    }
    for (std::thread& worker : workers_) worker.join();
}

void BlockRing::Work() noexcept {
    ++liveWorkers;
#ifdef __linux__
    // So that top, a profiler and the tests tell the workers apart.
    pthread_setname_np(pthread_self(), WorkerName);
#endif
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
        if (block >= consumed_.load(std::memory_order_acquire) + ringBlocks_) {
            roomWaits_.fetch_add(1, std::memory_order_relaxed);
            WaitForRoom(block);
        }
        std::atomic<std::uint64_t>& progress = progress_[block % ringBlocks_];
        progress.store(Progress(block, 0), std::memory_order_release);
        ValuePair* const out = Buffer(block);
        const std::uint64_t nodes = NodesOf(block);
        for (std::uint64_t begin = 0; begin < nodes;) {
            if (stop_.load(std::memory_order_relaxed)) return;
            const std::uint64_t end = std::min(begin + PartNodes, nodes);
            const auto start = std::chrono::steady_clock::now();
            fill_(context_, block, begin, end, out);
            partTime_.store((std::chrono::steady_clock::now() - start).count(), std::memory_order_relaxed);
            progress.store(Progress(block, end), std::memory_order_release);
            begin = end;
        }
    }
}

// Sleeps, without spinning: a worker waits for room when the sum is the
// bottleneck, and then for as long as the sum takes.
void BlockRing::WaitForRoom(std::uint64_t block) noexcept {
    std::unique_lock lock(sleepMutex_);
    // Announced before the test, so that a release after it sees a sleeper
    // (both sides use sequentially consistent order).
    sleepers_.fetch_add(1);
    while (block >= consumed_.load() + ringBlocks_ && !stop_.load(std::memory_order_relaxed))
        room_[block % ringBlocks_].wait(lock);
    sleepers_.fetch_sub(1, std::memory_order_relaxed);
}

// The buffers of blocks [firstFreed, endFreed) take the blocks ringBlocks_
// later: their workers may sleep.
void BlockRing::WakeSleepers(std::uint64_t firstFreed, std::uint64_t endFreed) {
    const std::lock_guard lock(sleepMutex_);
    for (std::uint64_t b = firstFreed; b < endFreed && b < firstFreed + ringBlocks_; ++b)
        room_[b % ringBlocks_].notify_all();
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

// Spins for about four parts' time: a worker that runs publishes its next
// part by then, one the system does not let run may not for milliseconds.
bool BlockRing::WaitForProgress(std::uint64_t block, std::uint64_t from) {
    using Clock = std::chrono::steady_clock;
    const Clock::duration part(partTime_.load(std::memory_order_relaxed));
    const auto deadline = Clock::now() + std::clamp<Clock::duration>(4 * part, MinWait, MaxWait);
    for (unsigned spins = 1;; ++spins) {
        if (ReadyEnd(block) > from) return true;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        if (spins % 64 == 0 && Clock::now() > deadline) return false;
    }
}

BlockRing::Ready BlockRing::Acquire(std::uint64_t block, std::uint64_t from) {
    if (from == 0) {
        if (!own_.empty() && own_.front() == block) {
            own_.pop_front();
            return {nullptr, 0};
        }
        if (TakeFree(block)) return {nullptr, 0};
        // A worker has it.
        if (Complete(block)) {
            // A worker waited for room: the calling thread takes too much.
            const std::uint64_t roomWaits = roomWaits_.load(std::memory_order_relaxed);
            if (roomWaits != seenRoomWaits_) {
                seenRoomWaits_ = roomWaits;
                share_ = std::max(share_ - ShareStep, 0.0);
            }
        } else {
            share_ = std::min(share_ + ShareStep, MaxShare);
        }
        for (credit_ += share_; credit_ >= 1; credit_ -= 1) TakeShare();
    }
    if (ReadyEnd(block) <= from && !WaitForProgress(block, from)) {
        late_.push_back(block);
        return {nullptr, 0};
    }
    return {Buffer(block), ReadyEnd(block)};
}

void BlockRing::Release(std::uint64_t block) {
    // A buffer is free once its block is summed and nobody writes it any
    // more: only a late block may still be in a worker's hands.
    const std::uint64_t before = released_;
    while (released_ <= block) {
        if (!late_.empty() && late_.front() == released_) {
            if (!Complete(released_)) break;
            late_.pop_front();
        }
        ++released_;
    }
    if (released_ == before) return;
    consumed_.store(released_);
    if (sleepers_.load() != 0) WakeSleepers(before, released_);
}

}  // namespace kurvilo
