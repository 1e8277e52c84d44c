// The main plot and the value table ("Zeichnen").
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

#include "Locale.h"
#include "MainUnit.h"
#include "MessagePass.h"
#include "Picture.h"
#include "RunningFlag.h"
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
    Image->Canvas().LineBetween(X1, Y1, X2, Y2);
}

TMainForm::Real TMainForm::DrawAxes(Real A, Real B) {
    using namespace kurvilo;
    const int W = Image->Width();
    const int H = Image->Height();
    const int h = H / 2;
    // For a < 0 < b the fraction of [a, b] left of 0.
    const Real absA = std::fabs(A);
    const Real r = Div(Div(Mul(absA, 100), Add(absA, std::fabs(B))), 100);

    TCanvas& canvas = Image->Canvas();
    canvas.PenColor = Qt::black;
    canvas.SetBrushColor(Qt::black);

    DrawLine(0, h, W, h);
    const Real axisX = Mul(Real(W), r);
    DrawLine(axisX, H, axisX, 0);
    const int c = RoundToPixel(axisX);

    const QPoint right[] = {{W - 15, h - 3}, {W - 15, h + 3}, {W, h}};
    canvas.Polygon(right);
    canvas.FloodFill(W - 13, h - 1, Qt::black);
    canvas.FloodFill(W - 13, h + 1, Qt::black);

    // The left corner rounds W r - 3 itself, the right one adds 3 to the
    // rounded column: a tie at .5 makes the head lopsided by one pixel.
    const QPoint up[] = {{RoundToPixel(Sub(axisX, 3)), 15}, {c + 3, 15}, {c, 0}};
    canvas.Polygon(up);
    canvas.FloodFill(c - 2, 13, Qt::black);
    canvas.FloodFill(c + 2, 13, Qt::black);

    canvas.SetBrushStyle(TCanvas::BrushStyle::Clear);
    canvas.TextOut(W - 10, h - 20, QStringLiteral("x"));
    canvas.TextOut(c + 10, 1, QStringLiteral("y"));
    return r;
}

void TMainForm::PaintButtonClick(QPushButton* sender) {
    using namespace kurvilo;
    // A click through the Enter key or after "Alle Buttons aktivieren"
    // while a plot runs in a pass would overwrite its samples.
    if (paintRunning_) return;
    if (!ReadInput()) return;
    RunningFlag running(paintRunning_);
    DisableSender(sender);

    const std::uint16_t n = Narrow<std::uint16_t>(StutzSpinEdit->Value());
    Image->Clear();
    Memo->clear();
    // Commands run in a pass may read new input; this plot keeps its own.
    const FunctionModel function = Function;
    const Real a = function.IntervalStart;
    const Real b = function.IntervalEnd;
    const Real r = DrawAxes(a, b);

    Real x = a;
    const Real step = Div(Sub(b, a), Real(n));
    for (long long i = 0; i <= n; ++i) {
        const Real y = function.FunctionValue(x);
        CheckIndex(i, 0, static_cast<long long>(Samples.size()) - 1);
        Samples[i] = {x, y};
        // Repeated addition: x_i carries the accumulated rounding of step.
        x = Add(x, step);
    }

    Real max = Samples[0].Y;
    Real min = Samples[0].Y;
    for (int i = 1; i <= n; ++i) {
        if (Samples[i].Y > max) max = Samples[i].Y;
        if (Samples[i].Y < min) min = Samples[i].Y;
    }
    const Real M = std::fabs(max) > std::fabs(min) ? std::fabs(max) : std::fabs(min);

    const int W = Image->Width();
    const int H = Image->Height();
    const int h = H / 2;
    const Real scale = Div(M, Real(h));
    const int c = RoundToPixel(Mul(Real(W), r));

    TCanvas& canvas = Image->Canvas();
    canvas.SetBrushColor(Qt::white);
    canvas.TextOut(10, h + 5, FormatNumber(a, 15));
    canvas.TextOut(W - 30, h + 5, FormatNumber(b, 15));
    canvas.TextOut(c + 5, 20, FormatNumber(M, 4));
    canvas.TextOut(c + 5, H - 20, FormatNumber(-M, 4));

    Memo->appendPlainText(QStringLiteral("x\ty"));
    // With every sample 0 there is no vertical scale; the curve is the axis.
    auto row = [&](Real y) { return M == 0 ? Real(h) : Sub(Real(h), Div(y, scale)); };
    // Lines reach the table in one piece before each real pass (the only
    // moments anyone can see it) and when the loop ends, also through an
    // error: a line at a time would cost a layout each.
    TableWriter table(Memo);
    ThrottledPass pass = ThrottledPass::ForPlots();
    for (std::int32_t i = 1; i <= n; ++i) {
        if (i < W) {
            const Real x1 = Div(Real(MulInt32(i - 1, W)), Real(n));
            const Real y1 = row(Samples[i - 1].Y);
            const Real x2 = Div(Real(MulInt32(i, W)), Real(n));
            const Real y2 = row(Samples[i].Y);
            DrawLine(x1, y1, x2, y2);
        }
        table.Add(FormatNumber(Samples[i - 1].X, 4) + QLatin1Char('\t') + FormatNumber(Samples[i - 1].Y, 4));
        pass([&table] { table.Flush(); });
    }
    table.Flush();
    EnableSender(sender);
}
