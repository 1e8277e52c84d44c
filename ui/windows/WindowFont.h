// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The face of every window. Laid out for "MS Sans Serif" 8 pt, whose texts
// are narrower than those of most desktop faces: a wider face would cut
// them. Measured at 8 pt, 96 dpi, "Der Flächeninhalt beträgt
// -5,421010862427522E-22." takes 249 pixels in the bitmap re-creation of
// "MS Sans Serif" that Debian's fonts-wine ships (13-pixel lines, as the
// labels have), 255 in its scalable "Tahoma", 257 in Liberation Sans and
// 292 in DejaVu Sans. So: the bitmap face where it has its strike (a
// device pixel ratio of 1), else Tahoma, else Liberation Sans, else the
// platform's face. A face that fontconfig does not list is loaded from the
// package's files.

#include <QFont>

class QLabel;

// The window font, 8 pt.
QFont WindowFont();
// The scalable face of nearly the same widths, at 8 pt: for sizes the
// bitmap face has no strike for.
QFont ScalableWindowFont();
// Gives `label` the window font, or, when its text would not end within
// `room` pixels of its left edge, the scalable face just small enough.
void FitLabelFontToRoom(QLabel* label, int room);
