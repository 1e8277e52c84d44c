// SPDX-License-Identifier: GPL-3.0-or-later
#include "runs/MessagePass.h"

#include <QAccessible>
#include <QCoreApplication>

// Handlers run inside this call and may re-enter the caller's window.
void ProcessAllMessages() { QCoreApplication::processEvents(); }

// ThrottledPass asks once, at construction: 10 ms, or 1 ms.
std::chrono::nanoseconds PassInterval() {
    return QAccessible::isActive() ? ThrottledPass::Interval / 10 : ThrottledPass::Interval;
}
