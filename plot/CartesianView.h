// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view of the Cartesian window as a value: zoom and offsets over a
// picture of a given size, and the mapping between values and pixels.
// Integer parts are overflow-checked, real parts raise the run-time errors;
// the PixelMap of the drawings over the plot raises none.

#include <algorithm>
#include <cstdint>

#include "Extended.h"

// A point in values or, once mapped, in picture pixels.
struct PlotPoint {
    kurvilo::Real X;
    kurvilo::Real Y;
};

struct CartesianView {
    using Real = kurvilo::Real;

    Real Scale = 2.5L;         // half the visible x range
    std::int32_t OffsetX = 0;  // the y axis lies at column cx - OffsetX
    std::int32_t OffsetY = 0;  // the x axis lies at row cy + OffsetY
    int Width = 0;
    int Height = 0;

    int HalfWidth() const { return Width / 2; }
    int HalfHeight() const { return Height / 2; }
    // Ticks -TickCount..TickCount stand where the values of their labels
    // are: tick i lies i cx/5 columns (i cy/5 rows) from the centre, since
    // a label steps by Scale/5. Ticks +-5 would sit on the edges.
    static constexpr int TickCount = 4;
    static int TickOffset(int i, int half) { return i * half / 5; }
    std::int32_t AxisRow() const { return kurvilo::AddInt32(HalfHeight(), OffsetY); }
    std::int32_t AxisColumn() const { return kurvilo::SubInt32(HalfWidth(), OffsetX); }

    // An axis is drawn when its line lies strictly inside the picture:
    // (2o/size - 1)(2o/size + 1) < 0.
    bool XAxisVisible() const { return StrictlyInside(OffsetY, Height); }
    bool YAxisVisible() const { return StrictlyInside(OffsetX, Width); }

    // Tick i is labelled i/5 of Scale plus the centre's value.
    Real XTickValue(int i) const {
        using namespace kurvilo;
        return Add(Mul(Real(i) / 5, Scale), Mul(Div(Real(OffsetX), Real(HalfWidth())), Scale));
    }
    Real YTickValue(int i) const {
        using namespace kurvilo;
        return Add(Mul(Real(-i) / 5, Scale), Mul(Div(Real(OffsetY), Real(HalfHeight())), Scale));
    }

    // The plotted x range: XMin = -((-OffsetX / cx) Scale + Scale), width 2 Scale.
    Real XMin() const {
        using namespace kurvilo;
        const Real shift = Div(Real(SubInt32(0, OffsetX)), Real(HalfWidth()));
        return -Add(Mul(shift, Scale), Scale);
    }
    Real XMax() const {
        using namespace kurvilo;
        return Add(Mul(Scale, 2), XMin());
    }

    // The row of the value y, evaluated as -y / Scale * cy + cy + OffsetY.
    Real Row(Real y) const {
        using namespace kurvilo;
        const Real cy = HalfHeight();
        return Add(Add(Mul(Div(-y, Scale), cy), cy), Real(OffsetY));
    }
    // Segment end j of n: column j * W / n, the product in 32-bit integers.
    Real Column(std::int32_t j, std::uint16_t n) const {
        using namespace kurvilo;
        return Div(Real(MulInt32(j, Width)), Real(n));
    }

    // Values to pixels for the drawings that cut what lies outside the
    // picture (a rule's shapes, the smooth curve, Newton's tangents).
    class PixelMap;
    PixelMap Pixels() const;

private:
    static bool StrictlyInside(std::int32_t offset, int size) {
        const Real t = Real(2) * offset / size;
        return (t - 1) * (t + 1) < 0;
    }
};

// No operation raises: a far-away or non-finite pixel is held at +-Far,
// where every cut still works. Rows are axis row - y cy / Scale, which
// rounds differently from Row: the shapes keep the pixels they have.
class CartesianView::PixelMap {
public:
    static constexpr Real Far = 1e30L;
    explicit PixelMap(const CartesianView& view)
        : xMin_(view.XMin()),
          perX_(view.Width / (2 * view.Scale)),
          perY_(view.HalfHeight() / view.Scale),
          axisRow_(Real(view.HalfHeight()) + view.OffsetY) {}
    Real Column(Real x) const { return Bounded((x - xMin_) * perX_); }
    Real Row(Real y) const { return Bounded(axisRow_ - y * perY_); }
    PlotPoint operator()(PlotPoint value) const { return {Column(value.X), Row(value.Y)}; }
    // The row of the x axis, also beyond 32 bits.
    Real AxisRow() const { return axisRow_; }

private:
    static Real Bounded(Real v) {
        if (kurvilo::IsNan(v)) return Far;
        return std::clamp(v, -Far, Far);
    }
    Real xMin_;
    Real perX_;
    Real perY_;
    Real axisRow_;
};

inline CartesianView::PixelMap CartesianView::Pixels() const { return PixelMap(*this); }
