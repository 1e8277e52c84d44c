// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the last runs left for the windows that show their steps and for the
// worksheet: how each run ended, what it read and what it computed.

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "FunctionModel.h"
#include "MainPlotView.h"
#include "Newton.h"
#include "PlotCommand.h"
#include "RunEnd.h"
#include "Sampling.h"
#include "integration/IntegrationRules.h"

// A failed run's record holds the error's message.
using RunEnd = kurvilo::RunEnd;

// The input a run read: the function text as typed, and f and [a, b] as
// the run understood them.
struct RunInput {
    QString FunctionText;
    kurvilo::FunctionModel Function;
};

struct NewtonRun {
    RunEnd End = RunEnd::None;
    kurvilo::NewtonRecord Steps;
    std::int32_t Precision = 0;
    QString Error;
    RunInput Input;
    kurvilo::NewtonOutcome Outcome;  // valid when Completed
};

// The table itself stays where the rule fills it.
struct RombergRun {
    RunEnd End = RunEnd::None;
    QString Error;
    RunInput Input;
};

// The last "Integrieren": the rule, n and the value it showed.
struct IntegrationRun {
    RunEnd End = RunEnd::None;
    std::optional<kurvilo::IntegrationRule> Rule;  // none when no rule was selected
    std::uint32_t Count = 0;
    bool Refused = false;  // three-eighths with n no multiple of 3, or no rule selected
    kurvilo::Real Value = 0;
    QString Error;
    RunInput Input;
};

// The last "Zeichnen" that ran to its end: what the value table and the
// picture export, also while a later run is still drawing.
struct FinishedPlot {
    TSampleArray Samples{};
    std::uint16_t Count = 0;
    QImage Picture;
    RunInput Input;
    MainPlotView View;
    // The picture's labels and curve as the window drew them, for the
    // worksheet's drawing in lines.
    std::array<kurvilo::PlotLabel, 4> Labels;
    std::vector<kurvilo::PlotSegment> Segments;
};
