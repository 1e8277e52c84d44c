// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Cartesian view's wheel: high-resolution wheels report fractions of a
// notch, and the view acts on whole ones only.

namespace kurvilo {

// One notch of a standard wheel, in the eighths of a degree wheels report.
constexpr int WheelNotch = 120;

// Adds delta to the rest carried from earlier turns and takes the whole
// notches out of it: positive away from the user (the view zooms out),
// negative towards the user (it zooms in).
inline int TakeWheelNotches(int& rest, int delta) {
    rest += delta;
    const int notches = rest / WheelNotch;
    rest -= notches * WheelNotch;
    return notches;
}

}  // namespace kurvilo
