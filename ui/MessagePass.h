#pragma once
// Letting the window system process pending messages inside long loops.

#include <chrono>
#include <cstdint>

// One real pass: processes all pending events.
void ProcessAllMessages();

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

    explicit ThrottledPass(ReadClock now = &SteadyNow) : now_(now), last_(now()) {}

    void operator()() {
        if (--countdown_ > 0) [[likely]] return;
        countdown_ = CallsPerClockRead;
        if (now_() - last_ >= Interval) {
            ProcessAllMessages();
            last_ = now_();
        }
    }

private:
    static Clock::time_point SteadyNow() { return Clock::now(); }

    ReadClock now_;
    int countdown_ = CallsPerClockRead;
    Clock::time_point last_;
};
