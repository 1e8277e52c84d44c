// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Ansicht": the main and Cartesian windows as a whole larger or smaller,
// for a projector. Every control's place, size and face are scaled from
// those it was made with, so at 100 % the windows are exactly as laid out;
// a picture keeps its pixels and is shown enlarged (pixel for pixel doubled
// at 200 %).

#include <QString>

class QAction;
class QWidget;

// The steps in percent; 100 is the windows as laid out.
inline constexpr int ViewZoomSteps[] = {100, 125, 150, 175, 200, 250, 300};

// Scales `window` with the others from now on; call once its controls are
// made.
void ZoomWithTheView(QWidget* window);
// One step larger or smaller (held at the ends), or back to 100 %.
void ViewZoomLarger();
void ViewZoomSmaller();
void ViewZoomReset();
int ViewZoomPercent();

// Ctrl++ (and Ctrl+=), Ctrl+- and Ctrl+0 on the three entries, connected
// to the steps above.
void AddViewZoomShortcuts(QAction* larger, QAction* smaller, QAction* reset);
