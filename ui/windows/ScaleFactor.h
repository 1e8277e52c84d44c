// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's scale factor as it is set, fractional ones too (1.5 on a
// projector's screen): the windows and their text follow it; the pictures
// keep their pixels and are shown smoothed where a picture pixel is no
// whole number of device pixels, so that no line is one device pixel here
// and two there.

// Whether a picture pixel shown at `factor` device pixels needs smoothing.
bool FractionalScale(double factor);

// Before the application object exists: the screens' own factors and a
// QT_SCALE_FACTOR the user set are used as they are.
void UseDesktopScaleFactors();
