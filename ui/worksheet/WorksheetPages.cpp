// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/WorksheetPages.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <functional>

#include "locale/Locale.h"
#include "teaching/ConvergencePicture.h"
#include "worksheet/Worksheet.h"

namespace {

using kurvilo::Real;

// Fonts in points; a face that PDF viewers show alike everywhere and that
// has every character of the texts.
const QString Face = QStringLiteral("DejaVu Sans");
constexpr double TitlePoints = 16;
constexpr double HeadingPoints = 12;
constexpr double TextPoints = 10;
constexpr double TablePoints = 8;
constexpr double FooterPoints = 8;
// The picture of the convergence in the window's own pixels (1/96 inch).
constexpr double WindowDpi = 96;
constexpr double ConvergenceHeightMm = 90;
// A4 less its side margins leaves 175 mm, so the plot stands centred with 12.5 mm free on either
// side; on narrower paper it shrinks to the width.
constexpr double MainPlotWidthMm = 150;

QFont FontOf(double points, bool bold = false) {
    QFont font(Face);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Lays the blocks out top to bottom into pages of paint steps; painting
// then runs the steps page by page.
class Layout {
public:
    using Step = std::function<void(QPainter&)>;

    // The members are initialised in the order of their declaration, and Footer() needs device_
    // and dpi_, so both must stay declared before bottom_. All measures are in units of this
    // device, so the steps fit only the device given here. The first page is added at once because
    // Add() writes to the last one.
    explicit Layout(QPaintDevice& device)
        : device_(device),
          dpi_(device.logicalDpiY()),
          width_(device.width()),
          bottom_(device.height() - Footer()) {
        pages_.emplace_back();
    }

    // At 1200 dpi, 90 mm come to about 4252 units.
    double Mm(double mm) const { return mm * dpi_ / 25.4; }
    double Pt(double points) const { return points * dpi_ / 72; }
    // Measured for the target device, not the screen, so that the widths found in the layout hold
    // when painting.
    QFontMetricsF Metrics(const QFont& font) const { return QFontMetricsF(font, &device_); }
    // The room the footer takes at the bottom of each page.
    double Footer() const { return Metrics(FontOf(FooterPoints)).height() + Pt(10); }

    const std::vector<std::vector<Step>>& Pages() const { return pages_; }

    // A step runs only after the whole layout is finished, so it must hold copies of its data and
    // of its position; y_ has long moved on by then.
    void Add(Step step) { pages_.back().push_back(std::move(step)); }
    void NewPage() {
        pages_.emplace_back();
        y_ = 0;
    }
    // Starts a new page unless `height` fits below; a block taller than a
    // page starts at the top of one.
    void Need(double height) {
        // The test for y_ > 0 keeps a block that is too tall from leaving an empty page before it.
        if (y_ > 0 && y_ + height > bottom_) NewPage();
    }

    void Title(const QString& text) { Paragraph(text, FontOf(TitlePoints, true), Pt(6)); }
    void Heading(const QString& text) {
        const QFont font = FontOf(HeadingPoints, true);
        // A heading and the lines that open its part stay together.
        Need(Metrics(font).height() * 2 + Metrics(FontOf(TextPoints)).height() * 6);
        // Added after the room is secured, so the space goes with the heading to the new page.
        y_ += Pt(8);
        Paragraph(text, font, Pt(4));
    }
    // The height is measured in a box with practically no lower limit, then the text is drawn in a
    // box of the same width, so that it wraps at the same places. The paragraph is kept in one
    // piece. The space `after` is not part of the room asked for: it may run past bottom_, and the
    // next Need() then turns the page.
    void Paragraph(const QString& text, const QFont& font, double after = 0) {
        const QRectF bounds = Metrics(font).boundingRect(QRectF(0, 0, width_, 1e9), Qt::TextWordWrap, text);
        Need(bounds.height());
        const QRectF box(0, y_, width_, bounds.height());
        Add([font, box, text](QPainter& p) {
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(box, Qt::TextWordWrap, text);
        });
        y_ += bounds.height() + after;
    }
    void Table(const WorksheetTable& table);
    void Plot(const WorksheetPlot& plot);
    void Convergence(const WorksheetConvergence& convergence);
    void Gap() { y_ += Pt(4); }

private:
    // One block of columns [first, last) beside the key columns, its rows
    // over as many pages as they need.
    void TableColumns(const WorksheetTable& table, const std::vector<double>& widths,
                      const std::vector<int>& columns);
    void FlowTable(const WorksheetTable& table, const std::vector<double>& widths);

    QPaintDevice& device_;
    double dpi_;
    double width_;
    double bottom_;
    // Top of the next block on the last page; 0 means nothing stands there yet.
    double y_ = 0;
    std::vector<std::vector<Step>> pages_;
};

// Cells: the first column of text on the left, numbers on the right.
void PaintRow(QPainter& p, const QStringList& cells, const std::vector<int>& columns,
              const std::vector<double>& widths, double x, double y, double height, double padding,
              const QFont& font) {
    p.setFont(font);
    // `columns` holds indexes into the cells and widths, which lets the key columns appear again
    // in each block.
    for (int column : columns) {
        const double w = widths[static_cast<std::size_t>(column)];
        const Qt::Alignment align = (column == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
        // A row shorter than the headings leaves its missing cells blank, but x still moves on so
        // that the columns stay in line.
        if (column < cells.size())
            p.drawText(QRectF(x + padding, y, w - 2 * padding, height), static_cast<int>(align),
                       cells[column]);
        x += w;
    }
}

// Measures the columns, then hands the table to FlowTable or cuts it into blocks for TableColumns.
// The headings decide how many columns there are; cells beyond them are not drawn.
void Layout::Table(const WorksheetTable& table) {
    const QFontMetricsF plain = Metrics(FontOf(TablePoints));
    const QFontMetricsF bold = Metrics(FontOf(TablePoints, true));
    const double padding = Pt(4);
    std::vector<double> widths(static_cast<std::size_t>(table.Headers.size()), 0);
    for (std::size_t c = 0; c < widths.size(); ++c) {
        widths[c] = bold.horizontalAdvance(table.Headers[static_cast<int>(c)]);
        // Each cell is measured in the face it is painted in, bold for the highlighted rows. The
        // row LineRow is left out, since its text runs across the columns and would widen the
        // first one for nothing.
        for (std::size_t r = 0; r < table.Rows.size(); ++r)
            if (static_cast<int>(c) < table.Rows[r].size() && static_cast<int>(r) != table.LineRow)
                widths[c] = std::max(widths[c], (static_cast<int>(r) < table.HighlightedRows ? bold : plain)
                                                    .horizontalAdvance(table.Rows[r][static_cast<int>(c)]));
        // This padding must match the one in TableColumns and FlowTable, which take it off again
        // on both sides when drawing.
        widths[c] += 2 * padding;
    }
    // A flowing table is painted with all its columns side by side and in the plain face;
    // KeyColumns is not used for it.
    if (table.Flow) {
        FlowTable(table, widths);
        return;
    }
    // Blocks of columns that fit the width, each with the key columns first.
    std::vector<int> keys;
    double keyWidth = 0;
    for (int c = 0; c < table.KeyColumns && c < static_cast<int>(widths.size()); ++c) {
        keys.push_back(c);
        keyWidth += widths[static_cast<std::size_t>(c)];
    }
    // The blocks when each may hold `room` beside the keys; a column wider
    // than that stands alone.
    auto split = [&](double room) {
        std::vector<std::vector<int>> blocks;
        std::vector<int> block = keys;
        double used = 0;
        for (int c = table.KeyColumns; c < static_cast<int>(widths.size()); ++c) {
            const double w = widths[static_cast<std::size_t>(c)];
            // The first test lets a block take at least one column beside the keys, however wide,
            // so the loop gets ahead. `used` leaves out the keys because `room` is already what
            // remains beside them.
            if (block.size() > keys.size() && used + w > room) {
                blocks.push_back(block);
                block = keys;
                used = 0;
            }
            block.push_back(c);
            used += w;
        }
        if (block.size() > keys.size() || keys.empty()) blocks.push_back(block);
        return blocks;
    };
    std::vector<std::vector<int>> blocks = split(width_ - keyWidth);
    // As many blocks as needed, but evened out: the narrowest room that
    // needs no more of them, so that no block is left with a lone column.
    if (blocks.size() > 1) {
        // Bisection for the narrowest room. Five columns of 30 in a room of 130 first split into 4
        // and 1; the search closes in on 90, the least that still gives two blocks, and they
        // become 3 and 2.
        double low = 0;
        double high = width_ - keyWidth;
        // Forty halvings bring the interval far below one device unit.
        for (int i = 0; i < 40; ++i) {
            const double middle = (low + high) / 2;
            (split(middle).size() <= blocks.size() ? high : low) = middle;
        }
        // `high` is the bound known to need no more blocks than before; the last `middle` may need
        // one more.
        blocks = split(high);
    }
    for (const std::vector<int>& block : blocks) TableColumns(table, widths, block);
}

// Lays all rows of one block before the next block begins, so a wide table reads as several tables
// below each other. A table without rows draws nothing, not even its headings.
void Layout::TableColumns(const WorksheetTable& table, const std::vector<double>& widths,
                          const std::vector<int>& columns) {
    const QFont plain = FontOf(TablePoints);
    const QFont bold = FontOf(TablePoints, true);
    const double rowHeight = Metrics(plain).height() + Pt(3);
    const double padding = Pt(4);
    double total = 0;
    for (int c : columns) total += widths[static_cast<std::size_t>(c)];
    std::size_t row = 0;
    Gap();
    while (row < table.Rows.size()) {
        // Room for the headings and two rows, so that the headings are not left alone at the foot
        // of a page.
        Need(rowHeight * 3);
        // The headings on every page the table reaches.
        const double top = y_;
        // `top` is a local copy, since y_ would be read through the object at painting time.
        // Taking the headings by name copies just them; naming `table` inside the step would copy
        // the whole table into it.
        Add([=, headers = table.Headers](QPainter& p) {
            p.setPen(Qt::black);
            PaintRow(p, headers, columns, widths, 0, top, rowHeight, padding, bold);
            p.drawLine(QPointF(0, top + rowHeight), QPointF(total, top + rowHeight));
        });
        y_ += rowHeight;
        // When the next row no longer fits, the outer loop comes round, its Need() turns the page
        // and the headings are laid again.
        while (row < table.Rows.size() && y_ + rowHeight <= bottom_) {
            const bool highlighted = static_cast<int>(row) < table.HighlightedRows;
            const double at = y_;
            // A row of running text: its first cell is drawn over the full width of the block, and
            // it appears again in each block.
            if (static_cast<int>(row) == table.LineRow) {
                Add([=, text = table.Rows[row].value(0)](QPainter& p) {
                    p.setPen(Qt::black);
                    p.setFont(plain);
                    p.drawText(QRectF(padding, at, total - 2 * padding, rowHeight),
                               Qt::AlignLeft | Qt::AlignVCenter, text);
                });
                y_ += rowHeight;
                ++row;
                continue;
            }
            Add([=, cells = table.Rows[row]](QPainter& p) {
                // The background goes first, or it would cover the text.
                if (highlighted) p.fillRect(QRectF(0, at, total, rowHeight), QColor(255, 244, 200));
                p.setPen(Qt::black);
                PaintRow(p, cells, columns, widths, 0, at, rowHeight, padding, highlighted ? bold : plain);
            });
            y_ += rowHeight;
            ++row;
        }
    }
    Gap();
}

// Row after row down the first group of columns, then the next group to
// its right, then the next page.
void Layout::FlowTable(const WorksheetTable& table, const std::vector<double>& widths) {
    const QFont plain = FontOf(TablePoints);
    const QFont bold = FontOf(TablePoints, true);
    const double rowHeight = Metrics(plain).height() + Pt(2);
    const double padding = Pt(4);
    const double gap = Mm(6);
    double groupWidth = 0;
    for (double w : widths) groupWidth += w;
    // n groups take n widths but only n - 1 gaps, hence the gap added to the page width. With 175
    // mm, groups of 40 mm and gaps of 6 mm this is 181 / 46, so 3 groups. A group wider than the
    // page still gets one.
    const int groups = std::max(1, static_cast<int>((width_ + gap) / (groupWidth + gap)));
    std::vector<int> columns;
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) columns.push_back(c);
    std::size_t row = 0;
    Gap();
    while (row < table.Rows.size()) {
        Need(rowHeight * 4);
        // One row of the height goes to the headings.
        const int fit = std::max(1, static_cast<int>((bottom_ - y_) / rowHeight) - 1);
        // The rows per group are what is left divided by the groups, rounded up, but at most
        // `fit`. With 130 rows, 3 groups and a fit of 40, the first page takes 120 and the second
        // spreads its 10 as 4, 4 and 2.
        const std::size_t left = table.Rows.size() - row;
        // The last page's rows spread evenly over the groups.
        const std::size_t perGroup = std::min<std::size_t>(
            static_cast<std::size_t>(fit),
            (left + static_cast<std::size_t>(groups) - 1) / static_cast<std::size_t>(groups));
        const double top = y_;
        // `row` runs on through the groups and pages; a group that would get no rows is not begun,
        // so no headings stand over nothing.
        for (int g = 0; g < groups && row < table.Rows.size(); ++g) {
            const double x = g * (groupWidth + gap);
            Add([=, headers = table.Headers](QPainter& p) {
                p.setPen(Qt::black);
                PaintRow(p, headers, columns, widths, x, top, rowHeight, padding, bold);
                p.drawLine(QPointF(x, top + rowHeight), QPointF(x + groupWidth, top + rowHeight));
            });
            for (std::size_t i = 0; i < perGroup && row < table.Rows.size(); ++i, ++row) {
                const double at = top + rowHeight * static_cast<double>(i + 1);
                Add([=, cells = table.Rows[row]](QPainter& p) {
                    PaintRow(p, cells, columns, widths, x, at, rowHeight, padding, plain);
                });
            }
        }
        // The first group is the tallest, so the next block goes below its rows and headings.
        y_ = top + rowHeight * static_cast<double>(perGroup + 1);
        // Rows are left over only when all groups were filled to `fit`.
        if (row < table.Rows.size()) NewPage();
    }
    Gap();
}

// The plot of "Zeichnen" as lines: the picture's pixel coordinates, from
// the same mapping, scaled to the page.
void Layout::Plot(const WorksheetPlot& plot) {
    const MainPlotView& view = plot.View;
    const double w = std::min(width_, Mm(MainPlotWidthMm));
    // One factor for both directions keeps the picture's proportions; it is the number of device
    // units to a picture pixel.
    const double s = w / view.Width;
    const double h = view.Height * s;
    Need(h);
    // Taken before y_ moves past the plot.
    const QPointF origin((width_ - w) / 2, y_);
    y_ += h + Pt(6);
    const QFont labelFont = FontOf(TablePoints);
    const double unit = Pt(0.75);  // the window's pixel as the page's line width
    // The step uses `view` and `plot` by copy, so the worksheet's own data is not needed when it
    // runs.
    Add([=](QPainter& p) {
        auto at = [&](double x, double y) { return origin + QPointF(x * s, y * s); };
        const double W = view.Width;
        const double H = view.Height;
        const double half = view.HalfHeight();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(190, 190, 190), unit / 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(origin, QSizeF(w, h)));
        p.setPen(QPen(Qt::black, unit));
        // The brush fills the arrowheads drawn with drawPolygon.
        p.setBrush(Qt::black);
        p.drawLine(at(0, half), at(W, half));
        const QPointF right[] = {at(W - 15, half - 3), at(W - 15, half + 3), at(W, half)};
        p.drawPolygon(right, 3);
        // The vertical axis stands at x = 0, so only where 0 lies in [a, b].
        const bool axis = view.VerticalAxis;
        const double c = static_cast<double>(view.AxisX());
        if (axis) {
            p.drawLine(at(c, H), at(c, 0));
            const QPointF up[] = {at(c - 3, 15), at(c + 3, 15), at(c, 0)};
            p.drawPolygon(up, 3);
        }
        p.setFont(labelFont);
        const QFontMetricsF metrics(labelFont, p.device());
        // The positions are top left corners, but drawText wants the baseline, so the ascent is
        // added.
        auto text = [&](QPointF topLeft, const QString& t) {
            p.drawText(topLeft + QPointF(0, metrics.ascent()), t);
        };
        text(at(W - 10, half - 20), QStringLiteral("x"));
        if (axis) text(at(c + 10, 1), QStringLiteral("y"));
        // Where the window put them; one that would pass the right edge
        // ends two pixels before it, as there.
        for (const kurvilo::PlotLabel& label : plot.Labels) {
            const QString t = QString::fromStdString(label.Text);
            // Brought back from device units to picture pixels, to be compared with label.X and W.
            // With W = 600, a label at 580 that is 30 wide would reach 610 and so moves to 568.
            const double width = metrics.horizontalAdvance(t) / s;
            const double x = label.X + width > W ? W - 2 - width : label.X;
            text(at(x, label.Y), t);
        }

        // Segments that meet become one continuous line; where the next one starts elsewhere,
        // moveTo leaves a gap in the curve.
        QPainterPath curve;
        for (const kurvilo::PlotSegment& segment : plot.Segments) {
            const QPointF from = at(static_cast<double>(segment.X1), static_cast<double>(segment.Y1));
            if (curve.isEmpty() || curve.currentPosition() != from) curve.moveTo(from);
            curve.lineTo(at(static_cast<double>(segment.X2), static_cast<double>(segment.Y2)));
        }
        // Without this the black brush of the arrowheads would fill the area of the curve.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, unit));
        p.drawPath(curve);
    });
}

// The window's picture, drawn at the window's scale: one of its pixels is
// 1/96 inch, its font given in those pixels.
void Layout::Convergence(const WorksheetConvergence& convergence) {
    const double h = Mm(ConvergenceHeightMm);
    Need(h);
    const double top = y_;
    const double scale = dpi_ / WindowDpi;
    // Rounded down, so the picture stays within its room: 175 mm by 90 mm give 661 by 340 window
    // pixels.
    const QSize size(static_cast<int>(width_ / scale), static_cast<int>(h / scale));
    y_ += h + Pt(6);
    Add([=](QPainter& p) {
        // Saved and restored around the step because the shifted and scaled coordinates would
        // otherwise apply to later blocks and the footer.
        p.save();
        // The shift comes before the scaling, since `top` is in device units.
        p.translate(0, top);
        p.scale(scale, scale);
        QFont font(Face);
        // 8 points are 10.67 window pixels, rounded to 11.
        font.setPixelSize(static_cast<int>(std::lround(TablePoints * WindowDpi / 72)));
        p.setFont(font);
        TConvergencePicture::PaintLines(p, size, convergence.Lines, convergence.Count);
        p.restore();
    });
}

}  // namespace

// The margins are left, top, right and bottom, leaving 175 mm by 270 mm of A4. Call this before
// PaintWorksheet, which takes its measures from the device as it finds it.
void SetWorksheetPage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 15, 15, 12), QPageLayout::Millimeter));
}

// Works in two passes: the blocks are all laid out first, then the steps are painted. Only so is
// the total number of pages known when the first footer is written.
int PaintWorksheet(QPagedPaintDevice& device, const Worksheet& sheet) {
    Layout layout(device);
    layout.Title(sheet.Title);
    for (const WorksheetBlock& block : sheet.Blocks) {
        if (const auto* heading = std::get_if<WorksheetHeading>(&block))
            layout.Heading(heading->Text);
        else if (const auto* text = std::get_if<WorksheetText>(&block))
            layout.Paragraph(text->Text, FontOf(TextPoints, text->Bold), layout.Pt(2));
        else if (const auto* table = std::get_if<WorksheetTable>(&block))
            layout.Table(*table);
        else if (const auto* plot = std::get_if<WorksheetPlot>(&block))
            layout.Plot(*plot);
        else if (const auto* convergence = std::get_if<WorksheetConvergence>(&block))
            layout.Convergence(*convergence);
    }

    QPainter painter;
    if (!painter.begin(&device)) return 0;
    const auto& pages = layout.Pages();
    // At least 1, even for a sheet without blocks, so a result of 0 can only mean failure.
    const int count = static_cast<int>(pages.size());
    const QFont footerFont = FontOf(FooterPoints);
    // Layout kept this height and 10 points more free at the bottom, which separates the footer
    // from the text.
    const double footerTop = device.height() - QFontMetricsF(footerFont, &device).height();
    for (int i = 0; i < count; ++i) {
        // The device starts on its first page, so a new one is asked for only between pages.
        if (i > 0 && !device.newPage()) return 0;
        for (const Layout::Step& step : pages[static_cast<std::size_t>(i)]) step(painter);
        // The steps leave their own font and pen behind, so both are set again for each footer.
        painter.setFont(footerFont);
        painter.setPen(Qt::black);
        const QRectF footer(0, footerTop, device.width(), device.height() - footerTop);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom,
                         QStringLiteral("Seite %1 von %2").arg(i + 1).arg(count));
        painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom, sheet.Footer);
    }
    return painter.end() ? count : 0;
}

// Returns an empty array when painting fails, which SaveClick takes as the sign to show its error.
QByteArray WorksheetPdf(const Worksheet& sheet) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer before `pdf` is returned; the buffer it writes to must
        // outlive it.
        QPdfWriter writer(&buffer);
        SetWorksheetPage(writer);
        writer.setTitle(sheet.Title);
        writer.setCreator(sheet.Footer);
        if (PaintWorksheet(writer, sheet) == 0) return {};
    }
    return pdf;
}
