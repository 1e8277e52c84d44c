// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/ResultTexts.h"

#include "MainCommands.h"
#include "locale/Locale.h"

std::pair<QString, QString> IterationResultTexts(const kurvilo::NewtonOutcome& outcome) {
    using Kind = kurvilo::NewtonOutcome::Kind;
    switch (outcome.Result) {
    case Kind::NoZero: return {QString(), QString::fromUtf8(kurvilo::NoZeroText)};
    case Kind::NotInInterval: return {QString(), QString::fromUtf8(kurvilo::NoZeroInIntervalText)};
    case Kind::Found:
        return {QString::fromUtf8(kurvilo::IterationStepsText(outcome.Steps)),
                QString::fromUtf8(kurvilo::SolutionText(outcome.Solution, DecimalSeparator()))};
    }
    return {};
}

// A rule whose sum is exactly 0 has a result like any other; only a run
// that computed nothing reports the error.
QString IntegrationResultText(const IntegrationRun& run) {
    if (run.Refused) return QString::fromUtf8(kurvilo::CalculationFailedText);
    return QString::fromUtf8(kurvilo::AreaText(run.Value, DecimalSeparator()));
}
