// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/FixedWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "windows/WindowFont.h"

// Prepares, centres and stacks top-level windows by direct calls on the widget passed in, keeping
// no state of its own. Setup comes before centring, which uses the size the window has at that
// moment.
void SetupFixedWindow(QWidget* window, const QString& caption, int clientWidth, int clientHeight) {
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
    window->setWindowTitle(caption);
    window->setFont(WindowFont());
    window->setFixedSize(clientWidth, clientHeight);
}

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // Until the window has been shown, the frame size lacks title bar and borders. A window 600
    // wide on a 1920 screen goes to x = 660.
    const QSize size = window->frameGeometry().size();
    window->move(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2);
}

void KeepAbove(QWidget* window, QWidget* owner) {
    if (!owner) return;
    const QWindow* ownerHandle = owner->window()->windowHandle();
    // An owner without a native window has no handle to be tied to.
    if (!ownerHandle || owner->window() == window) return;
    // winId() creates the window-system window, and with it the handle.
    window->winId();
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(const_cast<QWindow*>(ownerHandle));
}
