// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/MessagePass.h"

#include <QCoreApplication>

// Dispatches pending events, so their handlers run inside the caller's loop.
void ProcessAllMessages() { QCoreApplication::processEvents(); }
