// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolWindow.h"

#include "FixedWindow.h"
#include "WindowFont.h"

// With no Qt parent, the owner does not delete this window. The owner pointer is used again at
// every showing, so it must not dangle.
TToolWindow::TToolWindow(QWidget* owner, const QString& name, const QString& caption, int width, int height)
    : QWidget(nullptr, Qt::Window), owner_(owner) {
    setObjectName(name);
    setWindowTitle(caption);
    setFont(WindowFont());
    resize(width, height);
    // Only the main window ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void TToolWindow::ShowAboveOwner() {
    // Later showings keep the place the user moved the window to.
    if (!placed_) {
        CentreOnScreen(this);
        placed_ = true;
    }
    KeepAbove(this, owner_);
    show();
    raise();
    activateWindow();
}
