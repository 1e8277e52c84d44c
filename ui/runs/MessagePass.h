// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Letting the window system process pending messages inside long loops.

#include <chrono>
#include <cstdint>

#include "integration/Summation.h"

// One real pass: processes all pending events.
void ProcessAllMessages();

// The time between real passes: ThrottledPass::Interval, or a tenth of it
// while a screen reader reads the program. A reader asks the program many
// questions for one key (about 60 for a move of the focus), each answered
// only in a pass: at 10 ms apiece its speech would lag by half a second or
// more, and a pass costs about 2 µs.
std::chrono::nanoseconds PassInterval();

// Called after every node of an integration: a real pass at most about
// every 10 ms, the clock read only every 256 calls, so a node costs a
// counter decrement. A click is therefore handled within ~10 ms and takes
// effect one node later.
class ThrottledPass {
public:
    using Clock = std::chrono::steady_clock;
    // Reads the clock; tests put in a clock of their own.
    using ReadClock = Clock::time_point (*)();
    static constexpr int CallsPerClockRead = 256;
    static constexpr std::chrono::nanoseconds Interval = std::chrono::milliseconds(10);

    explicit ThrottledPass(ReadClock now = &SteadyNow) : now_(now), last_(now()), interval_(PassInterval()) {}

    // For the plots, whose steps are costly: the clock read at every call,
    // and a real pass at the first call, so a plot too short for the
    // interval still lets the window and the other commands in once.
    static ThrottledPass ForPlots(ReadClock now = &SteadyNow) {
        ThrottledPass pass(now);
        pass.callsPerClockRead_ = 1;
        pass.countdown_ = 1;
        pass.last_ -= Interval;
        return pass;
    }

    void operator()() {
        (*this)([] {});
    }

    // The same, running beforeRealPass just before a real pass.
    template <class F>
    void operator()(F&& beforeRealPass) {
        if (--countdown_ > 0) [[likely]]
            return;
        countdown_ = callsPerClockRead_;
        if (now_() - last_ >= interval_) {
            beforeRealPass();
            ProcessAllMessages();
            last_ = now_();
        }
    }

    // The calls that would only count down: a rule's loops count them
    // themselves instead of making them (PassRef).
    std::uint32_t QuietCalls() const { return static_cast<std::uint32_t>(countdown_ - 1); }
    void CountQuietCalls(std::uint32_t calls) { countdown_ -= static_cast<int>(calls); }

    // The clock a pass reads unless given another.
    static Clock::time_point SteadyNow() { return Clock::now(); }

private:
    ReadClock now_;
    int callsPerClockRead_ = CallsPerClockRead;
    int countdown_ = CallsPerClockRead;
    Clock::time_point last_;
    std::chrono::nanoseconds interval_;
};
static_assert(kurvilo::QuietCountingPass<ThrottledPass>);
