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
    static constexpr int CallsPerClockRead = 256;
    static constexpr std::chrono::nanoseconds Interval = std::chrono::milliseconds(10);

    void operator()() {
        if (--countdown_ > 0) [[likely]] return;
        countdown_ = CallsPerClockRead;
        const auto now = std::chrono::steady_clock::now();
        if (now - last_ >= Interval) {
            ProcessAllMessages();
            last_ = std::chrono::steady_clock::now();
        }
    }

private:
    int countdown_ = CallsPerClockRead;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};
