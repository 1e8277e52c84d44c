// SPDX-License-Identifier: GPL-3.0-or-later
// The main plot and the value table ("Zeichnen").
#include <QPlainTextEdit>
#include <QPushButton>

#include "Locale.h"
#include "MainPlotView.h"
#include "MainUnit.h"
#include "MessagePass.h"
#include "PlotDescription.h"
#include "Picture.h"
#include "RunningFlag.h"
#include "Sampling.h"
#include "SpinEdit.h"

namespace {

class TableWriter {
public:
    explicit TableWriter(QPlainTextEdit* memo) : memo_(memo) {}
    ~TableWriter() { Flush(); }
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    void Add(const QString& line) { pending_.append(line); }
    void Flush() {
        if (pending_.isEmpty()) return;
        memo_->appendPlainText(pending_.join(QLatin1Char('\n')));
        pending_.clear();
    }

private:
    QPlainTextEdit* memo_;
    QStringList pending_;
};

}  // namespace

void TMainForm::DrawLine(Real X1, Real Y1, Real X2, Real Y2) {
    ui_.Image->Canvas().LineBetween(X1, Y1, X2, Y2);
}

TMainForm::Real TMainForm::DrawAxes(Real A, Real B) {
    const MainPlotView view{ui_.Image->Width(), ui_.Image->Height(), MainPlotView::AxisFractionOf(A, B), 0};
    const int W = view.Width;
    const int H = view.Height;
    const int h = view.HalfHeight();

    TCanvas& canvas = ui_.Image->Canvas();
    canvas.PenColor = Qt::black;
    canvas.SetBrushColor(Qt::black);

    DrawLine(0, h, W, h);
    const Real axisX = view.AxisX();
    DrawLine(axisX, H, axisX, 0);
    const int c = view.AxisColumn();

    const QPoint right[] = {{W - 15, h - 3}, {W - 15, h + 3}, {W, h}};
    canvas.Polygon(right);
    canvas.FloodFill(W - 13, h - 1, Qt::black);
    canvas.FloodFill(W - 13, h + 1, Qt::black);

    // The left corner rounds W r - 3 itself, the right one adds 3 to the
    // rounded column: a tie at .5 makes the head lopsided by one pixel.
    const QPoint up[] = {{kurvilo::RoundToPixel(kurvilo::Sub(axisX, 3)), 15}, {c + 3, 15}, {c, 0}};
    canvas.Polygon(up);
    canvas.FloodFill(c - 2, 13, Qt::black);
    canvas.FloodFill(c + 2, 13, Qt::black);

    canvas.SetBrushStyle(TCanvas::BrushStyle::Clear);
    canvas.TextOut(W - 10, h - 20, QStringLiteral("x"));
    canvas.TextOut(c + 10, 1, QStringLiteral("y"));
    return view.AxisFraction;
}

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
    const Real a = function.IntervalStart;
    const Real b = function.IntervalEnd;
    const Real r = DrawAxes(a, b);
    SampleFunction(function, a, b, n, state_.Samples);
    const MainPlotView view{ui_.Image->Width(), ui_.Image->Height(), r,
                            MainPlotView::LargestMagnitude(state_.Samples, n)};
    DrawPlotLabels(view, a, b);
    // Worded now: a plot started inside a pass overwrites the samples.
    const QString description =
        MainPlotDescription(function.Coefficients, a, b, n, view.Largest, state_.Samples);
    DrawCurveAndTable(view, n);
    ui_.Image->setAccessibleDescription(description);
    state_.LastPlot = FinishedPlot{state_.Samples, n, ui_.Image->Picture()};
    EnableExports();
    EnableSender(sender);
}

// a and b beside the horizontal axis, M and -M beside the vertical one, on
// an opaque white background.
void TMainForm::DrawPlotLabels(const MainPlotView& view, Real a, Real b) {
    const int W = view.Width;
    const int H = view.Height;
    const int h = view.HalfHeight();
    const int c = view.AxisColumn();
    TCanvas& canvas = ui_.Image->Canvas();
    canvas.SetBrushColor(Qt::white);
    canvas.TextOut(10, h + 5, FormatNumber(a, 15));
    canvas.TextOut(W - 30, h + 5, FormatNumber(b, 15));
    canvas.TextOut(c + 5, 20, FormatNumber(view.Largest, 4));
    canvas.TextOut(c + 5, H - 20, FormatNumber(-view.Largest, 4));
}

// Segment i joins samples i - 1 and i; a segment that would start at the
// right edge or beyond is skipped. The table lists samples 0 to n - 1.
void TMainForm::DrawCurveAndTable(const MainPlotView& view, std::uint16_t n) {
    ui_.Memo->appendPlainText(QStringLiteral("x\ty"));
    // Lines reach the table in one piece before each real pass (the only
    // moments anyone can see it) and when the loop ends, also through an
    // error: a line at a time would cost a layout each.
    TableWriter table(ui_.Memo);
    ThrottledPass pass = ThrottledPass::ForPlots();
    for (std::int32_t i = 1; i <= n; ++i) {
        if (i < view.Width) {
            const auto [x1, y1, x2, y2] = SegmentEnds(view, state_.Samples, i, n);
            DrawLine(x1, y1, x2, y2);
        }
        table.Add(FormatNumber(state_.Samples[i - 1].X, 4) + QLatin1Char('\t') +
                  FormatNumber(state_.Samples[i - 1].Y, 4));
        pass([&table] { table.Flush(); });
    }
    table.Flush();
}
