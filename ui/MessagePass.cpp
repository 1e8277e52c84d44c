#include "MessagePass.h"

#include <QCoreApplication>

void ProcessAllMessages() { QCoreApplication::processEvents(); }
