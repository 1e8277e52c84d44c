// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A widget's context menu, opened by a right click, by Shift+F10 and by the
// menu key while the widget has the focus. Each window adds its own actions;
// an empty menu does not open.

#include <QPoint>

class QMenu;
class QWidget;

// The widget's context menu, created on the first call; every later call
// returns the same menu. Its actions' enabled states are up to their
// owners.
QMenu* ContextMenuOf(QWidget* widget);

// Where a menu opened from the keyboard appears, in global coordinates:
// below the text cursor of a text view when it is in sight, else at the
// widget's top-left corner.
QPoint KeyboardMenuPosition(const QWidget* widget);
