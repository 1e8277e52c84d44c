// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/ResultTexts.h"

#include "MainCommands.h"
#include "locale/Locale.h"

// Formats run records through the kurvilo text builders with the DecimalSeparator() of the call;
// the outcome passed in must come from a Completed run.
std::pair<QString, QString> IterationResultTexts(const kurvilo::NewtonOutcome& outcome) {
    const auto [steps, solution] = kurvilo::IterationTexts(outcome, DecimalSeparator());
    return {QString::fromStdString(steps), QString::fromStdString(solution)};
}

QString IntegrationResultText(const IntegrationRun& run) {
    return QString::fromStdString(kurvilo::IntegrationText(run.Refused, run.Value, DecimalSeparator()));
}
