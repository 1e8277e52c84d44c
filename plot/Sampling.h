// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sampled points of the two plots: f at n + 1 equally spaced points.

#include <array>
#include <cstddef>
#include <cstdint>

#include "FunctionModel.h"

// Indices 0 to 609: the plots' largest count, 609, needs 610 points.
inline constexpr std::size_t SampleCapacity = 610;
using TSampleArray = std::array<kurvilo::TSamplePoint, SampleCapacity>;

// samples[i] = (x_i, f(x_i)) for i = 0..n, x_0 = from and x_(i+1) = x_i + step
// with step = (to - from) / n: x advances by repeated addition, so x_i
// carries the accumulated rounding of step and x_n is not exactly `to`.
// An index beyond the array raises the range error once f has been
// evaluated there; n = 0 divides by zero.
void SampleFunction(const kurvilo::FunctionModel& function, kurvilo::Real from, kurvilo::Real to,
                    std::uint16_t n, TSampleArray& samples);

// The ends of segment i of n, from sample i - 1 to sample i, over a view
// that maps segment ends to columns and values to rows: x1, y1, x2, y2,
// evaluated in this order.
template <class View>
std::array<kurvilo::Real, 4> SegmentEnds(const View& view, const TSampleArray& samples, std::int32_t i,
                                         std::uint16_t n) {
    return {view.Column(i - 1, n), view.Row(samples[i - 1].Y), view.Column(i, n), view.Row(samples[i].Y)};
}
