// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Marks a command as running for its whole extent, errors included, so a
// second start inside one of its message passes can be refused.

class RunningFlag {
public:
    explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningFlag() { flag_ = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& flag_;
};
