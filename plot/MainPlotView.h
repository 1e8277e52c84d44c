// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mapping of the main plot as a value: a picture W x H pixels, the
// horizontal axis on row h = H div 2, the vertical axis at the fraction r
// of the width, and a vertical scale that puts the sample of largest
// magnitude M on the top or the bottom edge. The curve always spans the
// whole width. Integer parts are overflow-checked, real parts raise the
// run-time errors.

#include <cmath>
#include <cstdint>

#include "Extended.h"
#include "Sampling.h"

struct MainPlotView {
    using Real = kurvilo::Real;

    int Width = 0;
    int Height = 0;
    Real AxisFraction = 0;  // r
    Real Largest = 0;       // M
    // False when 0 lies outside [a, b]: there is then no vertical axis.
    bool VerticalAxis = true;

    static bool ContainsZero(Real a, Real b) { return a <= 0 && b >= 0; }

    // r = ((|A| 100) / (|A| + |B|)) / 100: for A < 0 < B the fraction of
    // [A, B] left of 0.
    static Real AxisFractionOf(Real A, Real B) {
        using namespace kurvilo;
        const Real absA = Abs(A);
        return Div(Div(Mul(absA, 100), Add(absA, Abs(B))), 100);
    }
    // The larger of |max| and |min| over samples 0..n.
    static Real LargestMagnitude(const TSampleArray& samples, std::uint16_t n) {
        Real max = samples[0].Y;
        Real min = samples[0].Y;
        for (int i = 1; i <= n; ++i) {
            if (samples[i].Y > max) max = samples[i].Y;
            if (samples[i].Y < min) min = samples[i].Y;
        }
        return kurvilo::Abs(max) > kurvilo::Abs(min) ? kurvilo::Abs(max) : kurvilo::Abs(min);
    }

    int HalfHeight() const { return Height / 2; }
    // W r unrounded, and the column of the vertical axis.
    Real AxisX() const { return kurvilo::Mul(Real(Width), AxisFraction); }
    int AxisColumn() const { return kurvilo::RoundToPixel(AxisX()); }
    // The labels of +-M stand beside the vertical axis, or where they stand
    // for a = 0 when there is none.
    int LargestLabelColumn() const { return (VerticalAxis ? AxisColumn() : 0) + 5; }
    // Function units per pixel.
    Real Scale() const { return kurvilo::Div(Largest, Real(HalfHeight())); }

    // Segment end i of n: column i W / n, the product in 32-bit integers.
    Real Column(std::int32_t i, std::uint16_t n) const {
        using namespace kurvilo;
        return Div(Real(MulInt32(i, Width)), Real(n));
    }
    // Row h - y / scale; with every sample 0 there is no vertical scale and
    // the curve lies on the axis.
    Real Row(Real y) const {
        using namespace kurvilo;
        const Real h = HalfHeight();
        return Largest == 0 ? h : Sub(h, Div(y, Scale()));
    }
};
