// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureGeometry.h"

void PictureGeometry::AddLine(kurvilo::Real X1, kurvilo::Real Y1, kurvilo::Real X2, kurvilo::Real Y2) {
    using kurvilo::RoundToPixel;
    const int x1 = RoundToPixel(X1);
    const int y1 = RoundToPixel(Y1);
    const int x2 = RoundToPixel(X2);
    const int y2 = RoundToPixel(Y2);
    Lines.push_back({x1, y1, x2, y2});
}

void AddMainAxes(PictureGeometry& picture, const MainPlotView& view) {
    const int W = view.Width;
    const int H = view.Height;
    const int h = view.HalfHeight();
    picture.Width = W;
    picture.Height = H;
    picture.AddLine(0, h, W, h);
    const kurvilo::Real axisX = view.AxisX();
    if (view.VerticalAxis) picture.AddLine(axisX, H, axisX, 0);
    const int c = view.AxisColumn();
    picture.Polygons.push_back({{{{W - 15, h - 3}, {W - 15, h + 3}, {W, h}}}});
    if (view.VerticalAxis)
        // The left corner rounds W r - 3 itself, the right one adds 3 to the
        // rounded column: a tie at .5 makes the head lopsided by one pixel.
        picture.Polygons.push_back(
            {{{{kurvilo::RoundToPixel(kurvilo::Sub(axisX, 3)), 15}, {c + 3, 15}, {c, 0}}}});
    picture.Texts.push_back({W - 10, h - 20, "x", false});
    if (view.VerticalAxis) picture.Texts.push_back({c + 10, 1, "y", false});
}
