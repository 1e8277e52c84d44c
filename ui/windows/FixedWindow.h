// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every window of the program shares: the window font (WindowFont.h),
// a fixed size without maximise button, a place in the middle of the
// screen, and staying above the main window.

#include <QFont>
#include <QString>

class QWidget;

// A fixed, not resizable top-level with minimise and close but no maximise
// button, the window font and the caption. The size is the client area.
void SetupFixedWindow(QWidget* window, const QString& caption, int clientWidth, int clientHeight);
// Places a top-level window in the middle of the primary screen.
void CentreOnScreen(QWidget* window);
// Makes the top-level `window` transient for the window of `owner` at the
// window-system level: the window manager keeps it above the owner and
// brings it forward when the owner is clicked. It stays without a Qt
// parent, whose disabling would disable it too.
void KeepAbove(QWidget* window, QWidget* owner);
