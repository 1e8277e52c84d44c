// SPDX-License-Identifier: GPL-3.0-or-later
// The command "Zeichnen": the main plot and the value table.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "accessibility/Accessibility.h"
#include "main/MainPlot.h"
#include "PlotCommand.h"
#include "locale/Locale.h"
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
    DescribePicture(ui_.Image, ::BareAxesDescription());
    ui_.Memo->clear();
    // Commands run in a pass may read new input; this plot keeps its own.
    const FunctionModel function = state_.Function;
    const QString typed = ui_.FunktionEdit->text();
    const Real a = function.IntervalStart;
    const Real b = function.IntervalEnd;
    // The vertical axis stands only where x = 0 is.
    DrawMainAxes(*ui_.Image, a, b, MainPlotView::ContainsZero(a, b));
    const MainPlotDrawing drawing = DrawMainPlot(function, n, ui_.Image->Width(), ui_.Image->Height(),
                                                 DecimalSeparator(), state_.Samples);
    if (drawing.View) DrawMainPlotLabels(*ui_.Image, drawing.Labels);
    DrawMainCurveAndTable(*ui_.Image, *ui_.Memo, drawing);
    if (drawing.Failure) throw *drawing.Failure;
    DescribePicture(ui_.Image, QString::fromStdString(drawing.Description));
    state_.LastPlot = FinishedPlot{
        state_.Samples,  n, ui_.Image->Picture(), RunInput{typed, function}, *drawing.View, drawing.Labels,
        drawing.Segments};
    EnableExports(true);
    emit Plotted();
    EnableSender(sender);
}
