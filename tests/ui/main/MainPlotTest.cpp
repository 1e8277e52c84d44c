// SPDX-License-Identifier: GPL-3.0-or-later
// "Zeichnen": the main plot, its labels and the value table.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

#include "Forms.h"
#include "MainPlotView.h"
#include "main/MainUnit.h"
#include "NumberText.h"
#include "PlotCommand.h"
#include "widgets/Picture.h"
#include "widgets/SpinEdit.h"
#include "TestSupport.h"
#include <algorithm>

namespace {

constexpr QRgb White = 0xffffffff;

const QImage& Picture() { return MainForm->Ui().Image->Picture(); }

QStringList TableLines() { return MainForm->Ui().Memo->toPlainText().split(QLatin1Char('\n')); }

class MainPlot : public FormsTest {
protected:
    void Input(const QString& f, const QString& a, const QString& b,
               const QString& n = QStringLiteral("50")) {
        MainForm->Ui().FunktionEdit->setText(f);
        MainForm->Ui().IntervalEdit1->setText(a);
        MainForm->Ui().IntervalEdit2->setText(b);
        MainForm->Ui().StutzSpinEdit->SetText(n);
    }
    // Enter in the count field: the typed value is taken unchanged.
    void PressEnterInCount() { QTest::keyClick(MainForm->Ui().StutzSpinEdit, Qt::Key_Return); }
    void Draw() {
        Guarded([] { MainForm->PaintButtonClick(MainForm->Ui().PaintButton); });
    }
};

// The bare axes for r = 0.5: row 284, column 304 (W r = 304.5 rounds to
// even), both arrowheads filled, "x" and "y"; nothing else.
TEST_F(MainPlot, StartUpShowsTheBareAxes) {
    ASSERT_EQ(Picture().size(), QSize(609, 569));
    for (int x = 0; x < 609; ++x) EXPECT_TRUE(IsBlack(Picture(), x, 284)) << x;
    for (int y = 0; y < 569; ++y) EXPECT_TRUE(IsBlack(Picture(), 304, y)) << y;
    // Inside the heads, off the axis lines.
    for (QPoint p : {QPoint(596, 283), QPoint(596, 285), QPoint(603, 283), QPoint(302, 13), QPoint(306, 13),
                     QPoint(303, 8), QPoint(305, 8)})
        EXPECT_TRUE(IsBlack(Picture(), p.x(), p.y())) << p.x() << "," << p.y();
    EXPECT_TRUE(InkAt(Picture(), 599, 264));
    EXPECT_TRUE(InkAt(Picture(), 314, 1));

    const QRect allowed[] = {{594, 281, 15, 7}, {302, 0, 6, 16}, {599, 264, 16, 16}, {314, 1, 16, 16}};
    for (int y = 0; y < 569; ++y)
        for (int x = 0; x < 609; ++x) {
            if (x == 304 || y == 284 || Picture().pixel(x, y) == White) continue;
            bool inside = false;
            for (const QRect& r : allowed) inside |= r.contains(x, y);
            EXPECT_TRUE(inside) << x << "," << y;
        }
    EXPECT_TRUE(MainForm->Ui().Memo->toPlainText().isEmpty());
}

TEST_F(MainPlot, DefaultsDrawTheCurveLabelsAndTable) {
    Draw();
    EXPECT_TRUE(Recorded().Errors.isEmpty());
    EXPECT_TRUE(MainForm->Ui().PaintButton->isEnabled());

    // Every sample has its line, x_0 to x_50.
    const QStringList lines = TableLines();
    ASSERT_EQ(lines.size(), 52);
    EXPECT_EQ(lines[0], QStringLiteral("x\ty"));
    const struct {
        int sample;
        const char* line;
    } rows[] = {{0, "-2\t28"},          {1, "-1,92\t21,11"}, {2, "-1,84\t15,11"}, {3, "-1,76\t9,924"},
                {25, "3,253E-19\t-12"}, {49, "1,92\t93,1"},  {50, "2\t108"}};
    for (const auto& row : rows) EXPECT_EQ(lines[row.sample + 1], QString::fromUtf8(row.line)) << row.sample;

    // x accumulates by addition.
    EXPECT_NEAR(static_cast<double>(MainForm->State().Samples[50].Y), 108.0, 1e-9);
    EXPECT_NE(MainForm->State().Samples[25].X, 0.0L);

    // Segments (0,210)-(12,228), (12,228)-(24,244), ..., (597,39)-(609,0).
    for (QPoint p : {QPoint(0, 210), QPoint(6, 219), QPoint(12, 228), QPoint(18, 236), QPoint(24, 244),
                     QPoint(597, 39), QPoint(603, 20), QPoint(608, 2)})
        EXPECT_TRUE(IsBlack(Picture(), p.x(), p.y())) << p.x() << "," << p.y();

    // a, b, M and -M.
    for (QPoint p : {QPoint(10, 289), QPoint(579, 289), QPoint(309, 20), QPoint(309, 549)})
        EXPECT_TRUE(InkAt(Picture(), p.x(), p.y())) << p.x() << "," << p.y();
}

TEST_F(MainPlot, CountAtTheEndsOfTheField) {
    Input(QStringLiteral("4x^4+4x^3+4x^2+4x-12"), QStringLiteral("-2"), QStringLiteral("2"),
          QStringLiteral("1"));
    Draw();
    EXPECT_EQ(TableLines(),
              (QStringList{QStringLiteral("x\ty"), QStringLiteral("-2\t28"), QStringLiteral("2\t108")}));
    EXPECT_TRUE(IsBlack(Picture(), 0, 210));
    EXPECT_TRUE(IsBlack(Picture(), 304, 105));
    EXPECT_TRUE(IsBlack(Picture(), 608, 0));
    EXPECT_TRUE(InkAt(Picture(), 309, 20));

    // n = W: 610 samples and lines, but the segment from sample 608 to 609
    // is not drawn: the end point of segment 608 stays white.
    MainForm->Ui().StutzSpinEdit->SetText(QStringLiteral("609"));
    Draw();
    EXPECT_TRUE(Recorded().Errors.isEmpty());
    EXPECT_EQ(TableLines().size(), 611);
    EXPECT_EQ(TableLines().last(), QStringLiteral("2\t108"));
    const auto& samples = MainForm->State().Samples;
    EXPECT_NEAR(static_cast<double>(samples[609].X), 2.0, 1e-15);
    const int end = static_cast<int>(nearbyintl(284 - samples[608].Y / (samples[609].Y / 284)));
    ASSERT_GT(end, 0);
    EXPECT_FALSE(IsBlack(Picture(), 608, end));
    EXPECT_TRUE(IsBlack(Picture(), 608, end + 1));
    for (int y = 0; y < end; ++y) EXPECT_FALSE(IsBlack(Picture(), 608, y)) << y;
}

// The mapping alone, without drawing: where the axis stands, where the
// segment ends lie, and the scale that puts M on an edge.
TEST(MainPlotMapping, ValuesToPixels) {
    using Real = kurvilo::Real;
    const struct {
        const char* a;
        const char* b;
        Real fraction;
        Real axisX;
        int column;
    } axes[] = {{"-2", "2", 0.5L, 304.5L, 304},
                {"1", "3", 0.25L, 152.25L, 152},
                {"0", "2", 0, 0, 0},
                {"-2", "0", 1, 609, 609}};
    for (const auto& c : axes) {
        const Real r =
            MainPlotView::AxisFractionOf(kurvilo::TextToReal(c.a, ','), kurvilo::TextToReal(c.b, ','));
        const MainPlotView view{609, 569, r, 108};
        EXPECT_EQ(r, c.fraction) << c.a << " " << c.b;
        EXPECT_EQ(view.AxisX(), c.axisX) << c.a << " " << c.b;
        EXPECT_EQ(view.AxisColumn(), c.column) << c.a << " " << c.b;
    }

    const MainPlotView view{609, 569, 0.5L, 108};
    EXPECT_EQ(view.HalfHeight(), 284);
    EXPECT_EQ(view.Row(108), 0.0L);
    EXPECT_EQ(view.Row(-108), 568.0L);
    EXPECT_EQ(view.Row(0), 284.0L);
    EXPECT_EQ(view.Column(0, 50), 0.0L);
    EXPECT_EQ(view.Column(25, 50), 304.5L);
    EXPECT_EQ(view.Column(50, 50), 609.0L);
    EXPECT_EQ(view.Column(1, 1), 609.0L);
    // Every sample 0: no scale, the curve lies on the axis.
    const MainPlotView flat{609, 569, 0.5L, 0};
    for (kurvilo::Real y : {0.0L, 1.0L, -1.0L}) EXPECT_EQ(flat.Row(y), 284.0L);
}

TEST(MainPlotMapping, LargestMagnitudeOfEitherSign) {
    TSampleArray samples{};
    const struct {
        kurvilo::Real first, second, third;
        std::uint16_t n;
        kurvilo::Real largest;
    } cases[] = {
        {28, -13, 108, 2, 108}, {-5, -7, 3, 2, 7}, {5, 5, 5, 2, 5}, {2, -9, 100, 1, 9}, {0, 0, 0, 2, 0}};
    for (const auto& c : cases) {
        samples[0].Y = c.first;
        samples[1].Y = c.second;
        samples[2].Y = c.third;
        EXPECT_EQ(MainPlotView::LargestMagnitude(samples, c.n), c.largest);
    }
}

struct AxisCase {
    const char* a;
    const char* b;
    int column;       // of the vertical axis, -1 when there is none in the picture
    int labelColumn;  // where the labels of M and -M start
};
void PrintTo(const AxisCase& c, std::ostream* os) { *os << "a=" << c.a << " b=" << c.b; }

class MainPlotAxis : public MainPlot, public ::testing::WithParamInterface<AxisCase> {};

// The vertical axis moves with a and b and stands only where x = 0 is; the
// curve fills the width.
TEST_P(MainPlotAxis, VerticalAxisFollowsTheInterval) {
    const AxisCase& c = GetParam();
    Input(QStringLiteral("x"), QString::fromLatin1(c.a), QString::fromLatin1(c.b));
    Draw();
    ASSERT_TRUE(Recorded().Errors.isEmpty());
    if (c.column >= 0) {
        for (int y = 20; y < 569; ++y) EXPECT_TRUE(IsBlack(Picture(), c.column, y)) << y;
    }
    EXPECT_TRUE(InkAt(Picture(), c.labelColumn, 20));
    EXPECT_TRUE(InkAt(Picture(), c.labelColumn, 549));
    for (int y = 20; y < 260; y += 7) EXPECT_FALSE(IsBlack(Picture(), 304, y)) << y;
}

INSTANTIATE_TEST_SUITE_P(Intervals, MainPlotAxis,
                         ::testing::Values(AxisCase{"-1", "3", 152, 157}, AxisCase{"0", "2", 0, 5},
                                           AxisCase{"-2", "0", -1, 596}));

// With 0 outside [a, b] there is no vertical axis, no upper arrowhead and
// no "y"; the labels of M stand at column 5, as for a = 0.
TEST_F(MainPlot, NoVerticalAxisWhenZeroIsOutsideTheInterval) {
    const struct {
        const char* a;
        const char* b;
        int column;  // where the axis would stand, W r rounded
        const char* m;
    } cases[] = {{"1", "3", 152, "3"},
                 {"0,5", "1,5", 152, "1,5"},
                 {"-3", "-1", 457, "3"},
                 {"-2", "-0,000001", 609, "2"}};
    for (const auto& c : cases) {
        Input(QStringLiteral("x"), QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        Draw();
        ASSERT_TRUE(Recorded().Errors.isEmpty());
        // The column holds only the horizontal axis and the curve's crossing.
        const int column = std::min(c.column, 608);
        int black = 0;
        for (int y = 0; y < 569; ++y) black += IsBlack(Picture(), column, y);
        EXPECT_LT(black, 20) << c.a;
        EXPECT_FALSE(InkAt(Picture(), column - 6, 0)) << c.a;  // no head, no "y"
        const QString m = QString::fromLatin1(c.m);
        EXPECT_TRUE(ShowsText(*MainForm->Ui().Image, 5, 20, m)) << c.a;
        EXPECT_TRUE(ShowsText(*MainForm->Ui().Image, 5, 549, QLatin1Char('-') + m)) << c.a;
        for (int x = 0; x < 590; ++x) EXPECT_TRUE(IsBlack(Picture(), x, 284)) << x;
    }
}

// A label that would pass the right edge ends 2 pixels before it; labels
// that fit keep their places.
TEST_F(MainPlot, NoLabelIsCutAtTheRightEdge) {
    const struct {
        const char* a;
        const char* b;
        const char* bLabel;
    } cases[] = {{"-1", "3,14159", "3,14159"}, {"-3", "1234567", "1234567"}, {"-2", "0", "0"}};
    TImage& image = *MainForm->Ui().Image;
    for (const auto& c : cases) {
        Input(QStringLiteral("x"), QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        Draw();
        ASSERT_TRUE(Recorded().Errors.isEmpty());
        const QString b = QString::fromLatin1(c.bLabel);
        const int bWidth = image.Canvas().TextWidth(b);
        const int bAt = 579 + bWidth > 609 ? 607 - bWidth : 579;
        EXPECT_TRUE(ShowsText(image, bAt, 289, b)) << c.b;
        EXPECT_TRUE(ShowsText(image, 10, 289, QString::fromLatin1(c.a))) << c.b;
        for (int y = 289; y < 302; ++y) EXPECT_FALSE(IsBlack(Picture(), 607, y)) << c.b;
    }
    // b = 0: the axis at column 609 lies outside; M, -M and "y" move in.
    const QString m = QStringLiteral("2");
    EXPECT_TRUE(ShowsText(image, 607 - image.Canvas().TextWidth(m), 20, m));
    EXPECT_TRUE(
        ShowsText(image, 607 - image.Canvas().TextWidth(QStringLiteral("-2")), 549, QStringLiteral("-2")));
    EXPECT_TRUE(
        ShowsText(image, 607 - image.Canvas().TextWidth(QStringLiteral("y")), 1, QStringLiteral("y")));
}

TEST_F(MainPlot, QuarterIntervalHasALopsidedHead) {
    Input(QStringLiteral("x"), QStringLiteral("-1"), QStringLiteral("3"));
    Draw();
    // Head (149,15), (155,15), (152,0); "y" at column 162.
    for (QPoint p : {QPoint(149, 15), QPoint(154, 15), QPoint(150, 13), QPoint(154, 13), QPoint(152, 1)})
        EXPECT_TRUE(IsBlack(Picture(), p.x(), p.y())) << p.x() << "," << p.y();
    EXPECT_FALSE(IsBlack(Picture(), 148, 15));
    EXPECT_TRUE(InkAt(Picture(), 162, 1));
}

TEST_F(MainPlot, ConstantFunctionRunsAlongAnEdge) {
    const struct {
        const char* f;
        int row;
        const char* firstLine;
    } cases[] = {{"5", 0, "-2\t5"}, {"-5", 568, "-2\t-5"}};
    for (const auto& c : cases) {
        Input(QString::fromLatin1(c.f), QStringLiteral("-2"), QStringLiteral("2"));
        Draw();
        for (int x = 0; x < 609; ++x) EXPECT_TRUE(IsBlack(Picture(), x, c.row)) << c.f << " " << x;
        EXPECT_EQ(TableLines()[1], QString::fromLatin1(c.firstLine));
    }
}

// Every sample 0: the curve lies on the horizontal axis, and the run ends
// normally with the whole table.
TEST_F(MainPlot, ZeroFunctionDrawsAlongTheAxis) {
    Input(QStringLiteral("0"), QStringLiteral("-2"), QStringLiteral("2"));
    Draw();
    EXPECT_TRUE(Recorded().Errors.isEmpty());
    EXPECT_TRUE(MainForm->Ui().PaintButton->isEnabled());
    const QStringList lines = TableLines();
    ASSERT_EQ(lines.size(), 52);
    EXPECT_EQ(lines[1], QStringLiteral("-2\t0"));
    EXPECT_EQ(lines[51], QStringLiteral("2\t0"));
    for (int x = 0; x < 609; ++x) EXPECT_TRUE(IsBlack(Picture(), x, 284));
    EXPECT_TRUE(InkAt(Picture(), 309, 20));
    EXPECT_TRUE(InkAt(Picture(), 309, 549));
}

struct FailureCase {
    const char* count;
    const char* error;
    bool cleared;  // picture and table dropped before the error
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << "count " << c.count; }

class MainPlotFailure : public MainPlot, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(MainPlotFailure, CountTypedWithEnter) {
    const FailureCase& c = GetParam();
    // A first plot, so that clearing shows.
    Draw();
    Recorded().Clear();
    MainForm->Ui().StutzSpinEdit->setFocus();
    MainForm->Ui().StutzSpinEdit->SetText(QString::fromLatin1(c.count));
    PressEnterInCount();
    EXPECT_EQ(Recorded().Errors, QStringList{QString::fromUtf8(c.error)});
    EXPECT_FALSE(MainForm->Ui().PaintButton->isEnabled());
    EXPECT_FALSE(PaintRunning());
    EXPECT_EQ(MainForm->Ui().Memo->toPlainText().isEmpty(), c.cleared);
    EXPECT_EQ(IsBlack(Picture(), 0, 210), !c.cleared);  // the first segment of the earlier plot
    if (c.cleared) {
        EXPECT_TRUE(IsBlack(Picture(), 304, 300));
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, MainPlotFailure,
                         ::testing::Values(FailureCase{"-1", "Fehler bei Bereichsprüfung.", false},
                                           FailureCase{"0", "Gleitkommadivision durch Null.", true},
                                           FailureCase{"610", "Fehler bei Bereichsprüfung.", true},
                                           FailureCase{"999", "Fehler bei Bereichsprüfung.", true}));

TEST_F(MainPlot, TooManySamplesAreStoredUpToTheLastIndex) {
    MainForm->Ui().StutzSpinEdit->SetText(QStringLiteral("610"));
    PressEnterInCount();
    // x_609 = -2 + 609 * 4/610 was evaluated and stored before the error.
    EXPECT_NEAR(static_cast<double>(MainForm->State().Samples[609].X), -2.0 + 609 * 4.0 / 610, 1e-12);
}

TEST_F(MainPlot, OverflowInFEndsAfterTheAxes) {
    Input(QStringLiteral("x^5"), QStringLiteral("1E1000"), QStringLiteral("2E1000"));
    Draw();
    EXPECT_EQ(Recorded().Errors, QStringList{QStringLiteral("Gleitkommaüberlauf.")});
    EXPECT_FALSE(MainForm->Ui().PaintButton->isEnabled());
    EXPECT_TRUE(MainForm->Ui().Memo->toPlainText().isEmpty());
    for (int x = 0; x < 590; ++x) EXPECT_TRUE(IsBlack(Picture(), x, 284)) << x;  // the horizontal axis
}

TEST_F(MainPlot, InvalidIntervalChangesNothing) {
    const QImage before = Picture();
    Input(QStringLiteral("x"), QStringLiteral("2"), QStringLiteral("2"));
    Draw();
    EXPECT_EQ(Recorded().Messages, QStringList{QStringLiteral("a muss ungleich b sein.")});
    EXPECT_TRUE(MainForm->Ui().PaintButton->isEnabled());
    EXPECT_EQ(Picture(), before);
}

// A click that arrives in one of the plot's message passes is ignored; the
// running plot ends with its own table.
TEST_F(MainPlot, SecondPlotInsideARunIsIgnored) {
    bool sawRunning = false;
    QTimer::singleShot(0, MainForm, [&] {
        sawRunning = PaintRunning();
        MainForm->Ui().StutzSpinEdit->SetText(QStringLiteral("3"));
        Draw();
    });
    Draw();
    EXPECT_TRUE(sawRunning);
    EXPECT_FALSE(PaintRunning());
    EXPECT_EQ(TableLines().size(), 52);
    EXPECT_TRUE(MainForm->Ui().PaintButton->isEnabled());
}

}  // namespace

namespace {

// The window shows what the model's plot command returned: the table's
// lines, the description, and after an error inside the drawing what came
// before it and the error box.
TEST_F(MainPlot, ShowsWhatThePlotCommandReturned) {
    const struct {
        const char* f;
        const char* a;
        const char* b;
    } cases[] = {{"0,1x^5-0,3x^3+x-7", "-1,5", "2,25"}, {"x", "-1E-4949", "1E-4949"}};
    for (const auto& c : cases) {
        Recorded().Clear();
        MainForm->EnableAllClick();
        Input(QString::fromUtf8(c.f), QString::fromUtf8(c.a), QString::fromUtf8(c.b), QStringLiteral("60"));
        Draw();
        const kurvilo::PlotCommandOutcome model = kurvilo::PlotCommand(
            {c.f, c.a, c.b}, "60", kurvilo::MainPictureWidth, kurvilo::MainPictureHeight);
        ASSERT_TRUE(model.Drawing);
        const kurvilo::MainPlotDrawing& d = *model.Drawing;
        QStringList lines;
        for (const std::string& line : d.TableLines) lines << QString::fromStdString(line);
        EXPECT_EQ(MainForm->Ui().Memo->toPlainText(), lines.join(QLatin1Char('\n'))) << c.f;
        if (d.Error) {
            EXPECT_EQ(Recorded().Errors, QStringList{QString::fromStdString(*d.Error)});
            EXPECT_EQ(MainForm->Ui().Image->accessibleDescription(),
                      QStringLiteral("Achsenkreuz ohne Graph."));
        } else {
            EXPECT_TRUE(Recorded().Errors.isEmpty());
            EXPECT_EQ(MainForm->Ui().Image->accessibleDescription(), QString::fromStdString(d.Description));
        }
    }
}

}  // namespace
