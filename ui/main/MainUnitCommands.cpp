// SPDX-License-Identifier: GPL-3.0-or-later
// The Newton command ("Iterieren"), the integration command ("Integrieren")
// and its cancellation ("Abbrechen").
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <string>

#include "integration/Integration.h"
#include "locale/Locale.h"
#include "main/MainUnit.h"
#include "MainCommands.h"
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
    const IterationResult result =
        Iterate(state_.Function, ToLatin1(ui_.StartEdit->text()), ToLatin1(ui_.PrecisionSpinEdit->Text()),
                DecimalSeparator(), &run.Steps);
    run.Precision = result.Precision;
    if (result.Failure) {
        EndNewtonRun(RunEnd::Failed, QString::fromStdString(result.Failure->Message()));
        throw *result.Failure;
    }
    run.Outcome = *result.Outcome;
    EndNewtonRun(RunEnd::Completed, {});

    ShowResult(ui_.IterationLabel, QString::fromStdString(*result.Shown.Label));
    ShowResult(ui_.IterationResultLabel, QString::fromStdString(*result.Shown.ResultLabel));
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
    state_.SubintervalCount = IntegrationCount(ToLatin1(ui_.IntervalSpinEdit->Text()));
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
    const IntegrationResult result =
        IntegrateRead(function, run.Rule, run.Count, state_.RombergTable, state_.SubintervalCount,
                      state_.CancelRequested, ThrottledPass{options_.PassClock},
                      options_.Plan ? *options_.Plan : kurvilo::DefaultPlan(), DecimalSeparator());
    for (const std::string& message : result.Messages)
        Reporter().ShowMessage(QString::fromStdString(message));
    if (result.Failure) {
        const QString message = QString::fromStdString(result.Failure->Message());
        if (romberg) EndRombergRun(RunEnd::Failed, message, run.Input);
        run.Error = message;
        EndIntegrationRun(run, RunEnd::Failed);
        throw *result.Failure;
    }
    run.Refused = result.Refused;
    run.Value = result.Value;
    const RunEnd end = result.Cancelled ? RunEnd::Cancelled : RunEnd::Completed;
    if (romberg && !run.Refused) EndRombergRun(end, {}, run.Input);
    EndIntegrationRun(run, end);

    ShowResult(ui_.IntegrationResultLabel, QString::fromStdString(*result.ResultLabel));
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
