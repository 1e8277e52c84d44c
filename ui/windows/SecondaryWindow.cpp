// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/SecondaryWindow.h"

#include <QCloseEvent>
#include <QShortcut>

#include "windows/FixedWindow.h"

TSecondaryWindow::TSecondaryWindow(QWidget* owner, const QString& name, const QString& caption,
                                   int clientWidth, int clientHeight)
    : QWidget(nullptr, Qt::Window), owner_(owner) {
    setObjectName(name);
    SetupFixedWindow(this, caption, clientWidth, clientHeight);
    // The window system keeps only windows of a dialog's type above their
    // transient parent.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    // Closing only hides this window; the main window decides the end.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Escape closes it, as it closes a dialog, from whatever control has the
    // keyboard (the picture of the Cartesian window, the help texts).
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void TSecondaryWindow::ShowAboveOwner() {
    CentreOnScreen(this);
    KeepAbove(this, owner_);
    show();
    activateWindow();
    emit Opened();
}

void TSecondaryWindow::closeEvent(QCloseEvent* event) {
    emit Closed();
    event->accept();
}
