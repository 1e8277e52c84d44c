// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Segments whose ends lie too far out for 32-bit pixels, cut down to the
// part that can be seen.

#include <array>
#include <optional>

#include "Extended.h"

// Ends x1, y1, x2, y2 of a segment in pixels.
using Segment = std::array<kurvilo::Real, 4>;

// True when every end rounds (half to even) to a signed 32-bit pixel.
bool FitsPixels(const Segment& segment);

// The part of the segment within left <= x <= right, top <= y <= bottom
// (Liang-Barsky in extended precision), in the segment's direction;
// nothing when it misses the rectangle.
std::optional<Segment> ClipSegment(const Segment& segment, kurvilo::Real left, kurvilo::Real top,
                                   kurvilo::Real right, kurvilo::Real bottom);
