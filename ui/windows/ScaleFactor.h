// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures are drawn pixel by pixel. At a fractional scale factor their
// one-pixel lines alternate between one and two device pixels and the
// bitmap face has no strike, so the program runs at a whole factor: rounded
// down at a half (1.5 gives 1), which also keeps the largest window on a
// 1920 x 1080 screen at 150 %.

// The whole factor used for `factor`: 1.25 and 1.5 give 1, 1.75 gives 2.
int WholeScaleFactor(double factor);

// Before the application object exists: whole factors for the screens'
// own scaling and for a QT_SCALE_FACTOR the user set.
void UseWholeScaleFactors();
