// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one timing helper of the benchmarks: the processor time of the
// calling thread (load from elsewhere on the machine does not count) or the
// wall time (for work spread over threads), around one call whose result
// is kept.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>

namespace bench_timing {

struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadClock>;
    static constexpr bool is_steady = true;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec));
    }
};

using WallClock = std::chrono::steady_clock;

// The fences keep the work between the two clock readings.
template <class Clock = ThreadClock, class Run>
std::chrono::nanoseconds Timed(Run&& run) {
    const auto start = Clock::now();
    benchmark::ClobberMemory();
    benchmark::DoNotOptimize(run());
    benchmark::ClobberMemory();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start);
}

inline double Seconds(std::chrono::nanoseconds t) { return std::chrono::duration<double>(t).count(); }

}  // namespace bench_timing
