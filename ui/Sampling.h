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
void SampleFunction(const kurvilo::FunctionModel& function, kurvilo::Real from, kurvilo::Real to, std::uint16_t n,
                    TSampleArray& samples);
