// SPDX-License-Identifier: GPL-3.0-or-later
#include "runs/MessagePass.h"

#include <QCoreApplication>

void ProcessAllMessages() { QCoreApplication::processEvents(); }
