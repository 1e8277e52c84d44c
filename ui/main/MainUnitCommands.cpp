// SPDX-License-Identifier: GPL-3.0-or-later
// The Newton command ("Iterieren"), the integration command ("Integrieren")
// and its cancellation ("Abbrechen").
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "integration/Integration.h"
#include "locale/Locale.h"
#include "main/MainUnit.h"
#include "main/ResultTexts.h"
#include "runs/MessagePass.h"
#include "runs/MessageReporter.h"
#include "Newton.h"
#include "NumberText.h"
#include "widgets/RadioGroup.h"
#include "runs/RunningFlag.h"
#include "widgets/SpinEdit.h"

// Newton's method lets no messages through, so it can work on Function
// itself: nothing can change it while it runs. The run is recorded for
// "Newton-Schritte", an error as well, and then goes on to the error box.
void TMainForm::IterationButtonClick(QPushButton* sender) {
    using namespace kurvilo;
    if (!ReadInput()) return;
    DisableSender(sender);

    NewtonRun& run = state_.LastNewton;
    run = NewtonRun{};
    run.Input = RunInput{ui_.FunktionEdit->text(), state_.Function};
    try {
        state_.Function.StartValue = TextToReal(ToLatin1(ui_.StartEdit->text()), DecimalSeparator());
        run.Precision = ui_.PrecisionSpinEdit->Value();
        run.Outcome = NewtonIteration(state_.Function, state_.Function.StartValue, run.Precision, &run.Steps);
    } catch (const RuntimeError& error) {
        EndNewtonRun(RunEnd::Failed, QString::fromStdString(error.Message()));
        throw;
    }
    EndNewtonRun(RunEnd::Completed, {});

    const auto [steps, solution] = IterationResultTexts(run.Outcome);
    ShowResult(ui_.IterationLabel, steps);
    ShowResult(ui_.IterationResultLabel, solution);
    EnableSender(sender);
}

void TMainForm::IntegrationButtonClick(QPushButton* sender) {
    using namespace kurvilo;
    // A second start from inside a pass of the running integration (Enter
    // in the count field, or a click after "Alle Buttons aktivieren") is
    // ignored: it would overwrite the count, the cancel flag and the table.
    if (integrationRunning_) return;
    if (!ReadInput()) return;
    const RunningFlag running(integrationRunning_);
    DisableSender(sender);

    state_.CancelRequested = false;
    state_.SubintervalCount = Narrow<std::uint32_t>(SubintervalCount());
    // Commands run inside the passes may read new input; this run keeps
    // what it has read.
    const FunctionModel function = state_.Function;
    // Recorded apart until it ends: a worksheet made in a pass still shows
    // the last finished run.
    IntegrationRun run;
    run.Input = RunInput{ui_.FunktionEdit->text(), function};
    run.Rule = SelectedRule();
    run.Count = state_.SubintervalCount;
    const bool romberg = run.Rule == IntegrationRule::Romberg;
    try {
        run.Value = RunSelectedRule(function, run.Count, run.Refused);
    } catch (const RuntimeError& error) {
        if (romberg) EndRombergRun(RunEnd::Failed, QString::fromStdString(error.Message()), run.Input);
        run.Error = QString::fromStdString(error.Message());
        EndIntegrationRun(run, RunEnd::Failed);
        throw;
    }
    // The rules test the flag after every node (Romberg after every cell),
    // so a flag set now has ended a loop early: the sum is partial.
    const bool cancelled = !run.Refused && state_.CancelRequested;
    const RunEnd end = cancelled ? RunEnd::Cancelled : RunEnd::Completed;
    if (romberg && !run.Refused) EndRombergRun(end, {}, run.Input);
    EndIntegrationRun(run, end);

    ShowResult(ui_.IntegrationResultLabel,
               cancelled ? QStringLiteral("Die Berechnung wurde abgebrochen.") : IntegrationResultText(run));
    EnableSender(sender);
    emit Integrated();
}

void TMainForm::EndIntegrationRun(IntegrationRun& run, RunEnd end) {
    run.End = end;
    state_.LastIntegration = run;
    emit IntegrationRunEnded();
}

void TMainForm::EndNewtonRun(RunEnd end, const QString& error) {
    state_.LastNewton.End = end;
    state_.LastNewton.Error = error;
    ui_.NewtonSchritte1->setEnabled(true);
    emit NewtonRunEnded();
}

// The rule tests the flag after every cell it stores, so a flag set at the
// end of the run has ended it.
void TMainForm::EndRombergRun(RunEnd end, const QString& error, const RunInput& input) {
    state_.LastRomberg.End = end;
    state_.LastRomberg.Error = error;
    state_.LastRomberg.Input = input;
    ui_.RombergSchema1->setEnabled(true);
    emit RombergRunEnded();
}

void TMainForm::CancelButtonClick() { state_.CancelRequested = true; }

TMainForm::Real TMainForm::RunSelectedRule(const kurvilo::FunctionModel& function, std::uint32_t n,
                                           bool& refused) {
    using namespace kurvilo;
    refused = false;
    const std::optional<IntegrationRule> rule = SelectedRule();
    // No item selected: no rule runs.
    if (!rule) {
        refused = true;
        return 0;
    }
    // Pass 30 of Romberg would need 2^30 subintervals and fail after that
    // many evaluations: more levels are refused before anything runs.
    if (*rule == IntegrationRule::Romberg && n > RombergLevelLimit) {
        Reporter().ShowMessage(QString::fromUtf8(RombergRefusal));
        refused = true;
        return 0;
    }
    const std::optional<Real> v =
        Integrate(*rule, function, n, state_.RombergTable, state_.SubintervalCount, state_.CancelRequested,
                  ThrottledPass{options_.PassClock}, options_.Plan ? *options_.Plan : kurvilo::DefaultPlan());
    if (!v) {
        Reporter().ShowMessage(QString::fromUtf8(ThreeEighthsRefusal));
        refused = true;
        return 0;
    }
    return *v;
}
