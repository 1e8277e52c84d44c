// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessagePass.h"

#include <QCoreApplication>

// Handlers run before this returns, so callers must recheck shared state.
void ProcessAllMessages() { QCoreApplication::processEvents(); }
