// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/MainPlot.h"

#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "locale/Locale.h"
#include "runs/MessagePass.h"
#include "widgets/Picture.h"

using kurvilo::Real;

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

Real DrawMainAxes(TImage& image, Real A, Real B, bool verticalAxis) {
    const MainPlotView view{image.Width(), image.Height(), MainPlotView::AxisFractionOf(A, B), 0};
    const int W = view.Width;
    const int H = view.Height;
    const int h = view.HalfHeight();

    TCanvas& canvas = image.Canvas();
    canvas.PenColor = Qt::black;
    canvas.SetBrushColor(Qt::black);

    canvas.LineBetween(0, h, W, h);
    const Real axisX = view.AxisX();
    if (verticalAxis) canvas.LineBetween(axisX, H, axisX, 0);
    const int c = view.AxisColumn();

    const QPoint right[] = {{W - 15, h - 3}, {W - 15, h + 3}, {W, h}};
    canvas.Polygon(right);
    canvas.FloodFill(W - 13, h - 1, Qt::black);
    canvas.FloodFill(W - 13, h + 1, Qt::black);

    if (verticalAxis) {
        // The left corner rounds W r - 3 itself, the right one adds 3 to the
        // rounded column: a tie at .5 makes the head lopsided by one pixel.
        const QPoint up[] = {{kurvilo::RoundToPixel(kurvilo::Sub(axisX, 3)), 15}, {c + 3, 15}, {c, 0}};
        canvas.Polygon(up);
        canvas.FloodFill(c - 2, 13, Qt::black);
        canvas.FloodFill(c + 2, 13, Qt::black);
    }

    canvas.SetBrushStyle(TCanvas::BrushStyle::Clear);
    canvas.TextOutInside(W - 10, h - 20, QStringLiteral("x"));
    if (verticalAxis) canvas.TextOutInside(c + 10, 1, QStringLiteral("y"));
    return view.AxisFraction;
}

void DrawMainPlotLabels(TImage& image, const std::array<kurvilo::PlotLabel, 4>& labels) {
    TCanvas& canvas = image.Canvas();
    canvas.SetBrushColor(Qt::white);
    for (const kurvilo::PlotLabel& label : labels)
        canvas.TextOutInside(label.X, label.Y, QString::fromStdString(label.Text));
}

void DrawMainCurveAndTable(TImage& image, QPlainTextEdit& table, const kurvilo::MainPlotDrawing& drawing) {
    const std::vector<std::string>& text = drawing.TableLines;
    if (text.empty()) return;
    table.appendPlainText(QString::fromStdString(text.front()));
    // Lines reach the table in one piece before each real pass (the only
    // moments anyone can see it) and when the loop ends, also through an
    // error: a line at a time would cost a layout each.
    TableWriter lines(&table);
    ThrottledPass pass = ThrottledPass::ForPlots();
    std::size_t segment = 0;
    std::size_t line = 1;
    const int width = drawing.View ? drawing.View->Width : 0;
    for (std::int32_t i = 1; i <= drawing.Count; ++i) {
        if (i < width) {
            // An error in segment i ended the drawing there.
            if (segment == drawing.Segments.size()) return;
            const kurvilo::PlotSegment& s = drawing.Segments[segment++];
            image.Canvas().LineBetween(s.X1, s.Y1, s.X2, s.Y2);
        }
        if (line < text.size()) lines.Add(QString::fromStdString(text[line++]));
        pass([&lines] { lines.Flush(); });
    }
    // Sample n, about b, closes the table.
    if (line < text.size()) lines.Add(QString::fromStdString(text[line]));
}
