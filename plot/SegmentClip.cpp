// SPDX-License-Identifier: GPL-3.0-or-later
#include "SegmentClip.h"

#include <algorithm>
#include <cmath>

using kurvilo::Real;

bool FitsPixels(const Segment& segment) {
    for (const Real v : segment) {
        const Real r = kurvilo::NearbyInt(v);
        if (!(r >= -2147483648.0L && r <= 2147483647.0L)) return false;
    }
    return true;
}

std::optional<Segment> ClipSegment(const Segment& segment, Real left, Real top, Real right, Real bottom) {
    const auto [x1, y1, x2, y2] = segment;
    const Real dx = x2 - x1;
    const Real dy = y2 - y1;
    // Ends on opposite sides of the extended range: the halved segment
    // has finite differences, and halving and doubling are exact.
    if (!kurvilo::IsFinite(dx) || !kurvilo::IsFinite(dy)) {
        auto half = ClipSegment({x1 / 2, y1 / 2, x2 / 2, y2 / 2}, left / 2, top / 2, right / 2, bottom / 2);
        if (half)
            for (Real& v : *half) v *= 2;
        return half;
    }
    // The points x1 + t dx, y1 + t dy with t0 <= t <= t1; each edge is
    // p t <= q. A cut end lies exactly on the edge that cut it, and its
    // other coordinate is held within the rectangle: with ends as far out
    // as 1e4000 the product t d carries an absolute error of that order.
    Real t0 = 0;
    Real t1 = 1;
    int edge0 = -1;
    int edge1 = -1;
    const Real bound[] = {left, right, top, bottom};
    const auto within = [&](int edge, Real p, Real q) {
        if (p == 0) return q >= 0;
        const Real t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            if (t > t0) {
                t0 = t;
                edge0 = edge;
            }
        } else {
            if (t < t0) return false;
            if (t < t1) {
                t1 = t;
                edge1 = edge;
            }
        }
        return true;
    };
    if (!within(0, -dx, x1 - left) || !within(1, dx, right - x1) || !within(2, -dy, y1 - top) ||
        !within(3, dy, bottom - y1))
        return std::nullopt;
    // Plain copies: clang before 16 captures no structured binding.
    const Real startX = x1;
    const Real startY = y1;
    const auto point = [&](Real t, int edge, Real x, Real y) -> std::array<Real, 2> {
        if (edge < 0) return {x, y};
        Real px = std::clamp(startX + t * dx, left, right);
        Real py = std::clamp(startY + t * dy, top, bottom);
        (edge < 2 ? px : py) = bound[edge];
        return {px, py};
    };
    const auto [sx, sy] = point(t0, edge0, x1, y1);
    const auto [ex, ey] = point(t1, edge1, x2, y2);
    return Segment{sx, sy, ex, ey};
}
