// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The result lines of "Iterieren" and "Integrieren" from their runs' records:
// the main window shows them, the worksheet prints them.

#include <QString>
#include <utility>

#include "main/RunRecords.h"

// The texts of IterationLabel and IterationResultLabel.
std::pair<QString, QString> IterationResultTexts(const kurvilo::NewtonOutcome& outcome);
// The text of IntegrationResultLabel after a run that ended without an error.
QString IntegrationResultText(const IntegrationRun& run);
