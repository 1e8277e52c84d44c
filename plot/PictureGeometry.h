// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture as the operations that draw it, in picture pixels: lines
// between integer points (the end point itself not painted), arrowheads
// filled and outlined in black, texts at their top-left corner. A front end
// that cannot paint the canvas's pixels itself (the browser's canvas)
// draws these.

#include <array>
#include <string>
#include <vector>

#include "MainPlotView.h"

struct PictureLine {
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
};

struct PicturePolygon {
    std::vector<std::array<int, 2>> Points;
};

struct PictureText {
    int X = 0;
    int Y = 0;
    std::string Text;  // UTF-8
    // On a white background (a solid brush), or on what is there.
    bool Opaque = false;
};

struct PictureGeometry {
    int Width = 0;
    int Height = 0;
    std::vector<PictureLine> Lines;
    std::vector<PicturePolygon> Polygons;
    std::vector<PictureText> Texts;

    // A line between real positions, each rounded half to even in the
    // order X1, Y1, X2, Y2; beyond 32 bits the range error.
    void AddLine(kurvilo::Real X1, kurvilo::Real Y1, kurvilo::Real X2, kurvilo::Real Y2);
};

// The main plot's axes: the horizontal one on the middle row, the vertical
// one at the fraction r of the width when it is drawn, their arrowheads and
// the names "x" and "y".
void AddMainAxes(PictureGeometry& picture, const MainPlotView& view);
