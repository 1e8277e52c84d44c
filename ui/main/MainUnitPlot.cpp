// SPDX-License-Identifier: GPL-3.0-or-later
// The command "Zeichnen": the main plot and the value table.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "main/MainPlot.h"
#include "main/MainUnit.h"
#include "accessibility/PlotDescription.h"
#include "widgets/Picture.h"
#include "runs/RunningFlag.h"
#include "Sampling.h"
#include "widgets/SpinEdit.h"

std::uint16_t TMainForm::SampleCount() const {
    return kurvilo::Narrow<std::uint16_t>(ui_.StutzSpinEdit->Value());
}

void TMainForm::PaintButtonClick(QPushButton* sender) {
    using namespace kurvilo;
    // A click through the Enter key or after "Alle Buttons aktivieren"
    // while a plot runs in a pass would overwrite its samples.
    if (paintRunning_) return;
    if (!ReadInput()) return;
    RunningFlag running(paintRunning_);
    DisableSender(sender);

    const std::uint16_t n = SampleCount();
    ui_.Image->Clear();
    ui_.Image->setAccessibleDescription(BareAxesDescription());
    ui_.Memo->clear();
    // Commands run in a pass may read new input; this plot keeps its own.
    const FunctionModel function = state_.Function;
    const QString typed = ui_.FunktionEdit->text();
    const Real a = function.IntervalStart;
    const Real b = function.IntervalEnd;
    // The vertical axis stands only where x = 0 is.
    const bool verticalAxis = MainPlotView::ContainsZero(a, b);
    const Real r = DrawMainAxes(*ui_.Image, a, b, verticalAxis);
    SampleFunction(function, a, b, n, state_.Samples);
    const MainPlotView view{ui_.Image->Width(), ui_.Image->Height(), r,
                            MainPlotView::LargestMagnitude(state_.Samples, n), verticalAxis};
    DrawMainPlotLabels(*ui_.Image, view, a, b);
    // Worded now: a plot started inside a pass overwrites the samples.
    const QString description =
        MainPlotDescription(function.Coefficients, a, b, n, view.Largest, state_.Samples);
    DrawMainCurveAndTable(*ui_.Image, *ui_.Memo, view, state_.Samples, n);
    ui_.Image->setAccessibleDescription(description);
    state_.LastPlot = FinishedPlot{state_.Samples, n, ui_.Image->Picture(), RunInput{typed, function}, view};
    EnableExports(true);
    emit Plotted();
    EnableSender(sender);
}
