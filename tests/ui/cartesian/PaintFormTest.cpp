// SPDX-License-Identifier: GPL-3.0-or-later
// The Cartesian window: axes, ticks and labels, zoom, drag and plot.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <climits>
#include <functional>
#include <gtest/gtest.h>

#include "CartesianCommands.h"
#include "CartesianView.h"
#include "Forms.h"
#include "main/MainUnit.h"
#include "cartesian/PaintUnit.h"
#include "widgets/Picture.h"
#include "widgets/SpinEdit.h"
#include "TestSupport.h"
#include <cmath>

namespace {

const QImage& Picture() { return PaintForm->Ui().Image->Picture(); }

// A wheel turned over the picture: the picture passes the event on, so Qt
// delivers it to the window, which zooms.
void Wheel(int delta) {
    auto wheel = [delta](QPointF at) {
        return QWheelEvent(at, at, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
    };
    QWheelEvent overPicture = wheel(QPointF(100, 100));
    QApplication::sendEvent(PaintForm->Ui().Image, &overPicture);
    EXPECT_FALSE(overPicture.isAccepted());
    QWheelEvent overWindow = wheel(PaintForm->Ui().Image->mapToParent(QPointF(100, 100)));
    QApplication::sendEvent(PaintForm, &overWindow);
}

class PaintFormTest : public FormsTest {
protected:
    void Plot() {
        Guarded([] { PaintForm->Button2Click(); });
    }
    void Drag(QPoint from, QPoint to) {
        Guarded([&] { PaintForm->ImageMouseMove(Qt::NoButton, from.x(), from.y()); });
        Guarded([&] { PaintForm->ImageMouseMove(Qt::LeftButton, to.x(), to.y()); });
    }
};

TEST_F(PaintFormTest, WindowAndControls) {
    EXPECT_EQ(PaintForm->objectName(), QStringLiteral("PaintForm"));
    EXPECT_EQ(PaintForm->windowTitle(),
              QStringLiteral("Kurvilo: Ausgabe des Funktionsgraphen im karthesischen Koordinatensystem"));
    EXPECT_EQ(PaintForm->size(), QSize(660, 683));
    EXPECT_EQ(PaintForm->minimumSize(), PaintForm->maximumSize());
    EXPECT_FALSE(PaintForm->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(PaintForm->isVisible());
    EXPECT_EQ(PaintForm->parentWidget(), nullptr);

    const struct {
        QWidget* widget;
        const char* name;
        QRect geometry;
        const char* caption;
    } controls[] = {{PaintForm->Ui().Image, "Image", {5, 29, 650, 650}, nullptr},
                    {PaintForm->Ui().Button1, "Button1", {576, 0, 75, 25}, "Nullen"},
                    {PaintForm->Ui().Button2, "Button2", {8, 0, 105, 25}, "Funktion zeichnen"}};
    for (const auto& c : controls) {
        EXPECT_EQ(c.widget->objectName(), QLatin1String(c.name));
        EXPECT_EQ(c.widget->geometry(), c.geometry) << c.name;
        if (c.caption) {
            EXPECT_EQ(static_cast<QPushButton*>(c.widget)->text(), QLatin1String(c.caption));
        }
    }
    EXPECT_EQ(PaintForm->Ui().Image->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(PaintForm->Ui().Button1->nextInFocusChain(), PaintForm->Ui().Button2);
}

TEST_F(PaintFormTest, DefaultViewAxesTicksAndLabels) {
    ASSERT_EQ(Picture().size(), QSize(650, 650));
    for (int x = 0; x < 650; ++x) EXPECT_TRUE(IsBlack(Picture(), x, 325)) << x;
    for (int y = 0; y < 650; ++y) EXPECT_TRUE(IsBlack(Picture(), 325, y)) << y;
    // Heads (635,322)-(635,328)-(650,325) and (322,15)-(328,15)-(325,0).
    for (QPoint p : {QPoint(635, 322), QPoint(635, 328), QPoint(640, 324), QPoint(645, 326), QPoint(322, 15),
                     QPoint(328, 15), QPoint(324, 8), QPoint(326, 8)})
        EXPECT_TRUE(IsBlack(Picture(), p.x(), p.y())) << p.x() << "," << p.y();
    EXPECT_FALSE(IsBlack(Picture(), 634, 322));
    EXPECT_FALSE(IsBlack(Picture(), 321, 15));

    // Ticks 65 pixels apart, each where the value of its label is; none
    // on the edges (columns and rows 0 and 650).
    const char* xLabels[] = {"-2", "-1,5", "-1", "-0,5", "", "0,5", "1", "1,5", "2"};
    TImage& image = *PaintForm->Ui().Image;
    for (int i = -4; i <= 4; ++i) {
        const int t = 325 + 65 * i;
        for (int d = -5; d < 5; ++d) {
            EXPECT_TRUE(IsBlack(Picture(), t, 325 + d)) << t;
            EXPECT_TRUE(IsBlack(Picture(), 325 + d, t)) << t;
        }
        // No label for the value 0 below the x axis; beside the y axis the
        // axis line itself passes the box of the missing one.
        EXPECT_EQ(InkAt(Picture(), t - 15, 330), i != 0) << t;
        if (i != 0) {
            EXPECT_TRUE(ShowsText(image, t - 15, 330, QString::fromLatin1(xLabels[i + 4]))) << t;
            EXPECT_TRUE(ShowsText(image, 335, t - 5, QString::fromLatin1(xLabels[4 - i]))) << t;
        }
    }
    for (int t : {0, 5, 25, 60, 85, 565, 590, 625, 645}) {
        if (t % 65 == 0 && t != 0) continue;
        EXPECT_FALSE(IsBlack(Picture(), t, 321)) << t;
        EXPECT_FALSE(IsBlack(Picture(), 321, t)) << t;
    }
    EXPECT_FALSE(InkAt(Picture(), 10, 330));   // no "-2,5" at the left edge
    EXPECT_FALSE(InkAt(Picture(), 335, 620));  // nor below
    EXPECT_TRUE(ShowsText(image, 640, 305, QStringLiteral("x")));
    EXPECT_TRUE(ShowsText(image, 335, 1, QStringLiteral("y")));
    EXPECT_TRUE(ShowsText(image, 326, 326, QStringLiteral("0")));
}

// Ticks follow the zoom: their labels always name the value at the tick.
TEST_F(PaintFormTest, TickLabelsNameTheValueAtTheTick) {
    TImage& image = *PaintForm->Ui().Image;
    Wheel(-120);  // Scale 1.25: 1 at 260 pixels from the centre
    EXPECT_TRUE(ShowsText(image, 325 + 260 - 15, 330, QStringLiteral("1")));
    EXPECT_TRUE(ShowsText(image, 335, 325 - 260 - 5, QStringLiteral("1")));
    Wheel(240);  // Scale 5
    EXPECT_TRUE(ShowsText(image, 325 + 65 - 15, 330, QStringLiteral("1")));
    EXPECT_TRUE(ShowsText(image, 325 - 260 - 15, 330, QStringLiteral("-4")));
    // The graph of f(x) = x passes the tick labelled 1 on each axis.
    MainForm->Ui().FunktionEdit->setText(QStringLiteral("x"));
    Plot();
    EXPECT_TRUE(IsBlack(Picture(), 390, 260));
    EXPECT_TRUE(ShowsText(image, 335, 260 - 5, QStringLiteral("1")));
}

// Whole notches only; each redraws the axes and erases a graph.
TEST_F(PaintFormTest, WheelZoomsAboutTheOrigin) {
    PaintForm->show();
    Plot();
    ASSERT_TRUE(IsBlack(Picture(), 442, 276));
    Wheel(-60);
    EXPECT_EQ(PaintForm->State().Scale, 2.5L);
    Wheel(-60);
    EXPECT_EQ(PaintForm->State().Scale, 1.25L);
    EXPECT_FALSE(IsBlack(Picture(), 442, 276));
    EXPECT_TRUE(IsBlack(Picture(), 0, 325));
    EXPECT_TRUE(IsBlack(Picture(), 325, 649));
    Wheel(240);
    EXPECT_EQ(PaintForm->State().Scale, 5.0L);
    EXPECT_TRUE(IsBlack(Picture(), 325, 649));
}

TEST_F(PaintFormTest, DragMovesTheView) {
    Drag({100, 100}, {165, 100});
    EXPECT_EQ(PaintForm->State().OffsetX, -65);
    EXPECT_EQ(PaintForm->State().OffsetY, 0);
    EXPECT_EQ(PaintForm->State().LastMouseX, 165);
    for (int y = 20; y < 650; ++y) EXPECT_TRUE(IsBlack(Picture(), 390, y)) << y;
    for (int y = 0; y < 300; ++y) EXPECT_FALSE(IsBlack(Picture(), 325, y)) << y;
    EXPECT_FALSE(InkAt(Picture(), 385 - 15, 330));  // the tick at value 0 has no label
    EXPECT_TRUE(InkAt(Picture(), 325 - 15, 330));   // -0,5 at the centre column
    EXPECT_TRUE(InkAt(Picture(), 391, 326));        // "0" beside the moved origin

    // Down and up: rows follow the pointer.
    Drag({165, 100}, {165, 140});
    EXPECT_EQ(PaintForm->State().OffsetY, 40);
    EXPECT_TRUE(IsBlack(Picture(), 10, 365));
}

// While the pointer is outside the picture the view still follows it, and
// does not run away by the whole distance at every move.
TEST_F(PaintFormTest, DragOutsideThePictureFollowsThePointer) {
    Drag({100, 100}, {700, 100});
    EXPECT_EQ(PaintForm->State().OffsetX, -600);
    Guarded([] { PaintForm->ImageMouseMove(Qt::LeftButton, 710, -20); });
    EXPECT_EQ(PaintForm->State().OffsetX, -610);
    EXPECT_EQ(PaintForm->State().OffsetY, -120);
    EXPECT_EQ(PaintForm->State().LastMouseX, 710);
    EXPECT_EQ(PaintForm->State().LastMouseY, -20);
    EXPECT_TRUE(IsBlack(Picture(), 10, 325 - 120));
    EXPECT_FALSE(IsBlack(Picture(), 10, 325));
}

// "Nullen", then a drag down or up by the offset.
TEST_F(PaintFormTest, AxisOnTheEdgeIsNotDrawn) {
    for (int offset : {325, -325}) {
        Guarded([] { PaintForm->Button1Click(); });
        Drag({0, 0}, {0, offset});
        ASSERT_EQ(PaintForm->State().OffsetY, offset);
        EXPECT_TRUE(Recorded().Errors.isEmpty());
        for (int y : {0, 1, 2, 647, 648, 649}) {
            EXPECT_FALSE(IsBlack(Picture(), 25, y)) << offset;
            EXPECT_FALSE(IsBlack(Picture(), 645, y)) << offset;
        }
        for (int y = 20; y < 650; ++y) EXPECT_TRUE(IsBlack(Picture(), 325, y));
    }
    Guarded([] { PaintForm->Button1Click(); });
    Drag({0, 0}, {0, 324});
    EXPECT_TRUE(IsBlack(Picture(), 10, 649));
}

TEST_F(PaintFormTest, PlotsTheDefaultFunction) {
    Plot();
    EXPECT_TRUE(Recorded().Errors.isEmpty());
    const auto& points = PaintForm->State().Points;
    EXPECT_EQ(points[0].X, -2.5L);
    EXPECT_NEAR(static_cast<double>(points[34].X), 0.9, 1e-15);
    EXPECT_NEAR(static_cast<double>(points[34].Y), 0.3804, 1e-4);
    EXPECT_NEAR(static_cast<double>(points[50].X), 2.5, 1e-15);
    // Segment 35 starts at (442, round(325 - 130 * 0.3804)) = (442, 276).
    EXPECT_TRUE(IsBlack(Picture(), 442, 276));
    EXPECT_TRUE(IsBlack(Picture(), 325, 600));  // axes under the graph
}

// A zoom, a drag or "Nullen" in a pass between segments ends the plot: the
// picture shows the axes of the new view and nothing sampled for the old.
TEST_F(PaintFormTest, ViewChangeEndsARunningPlot) {
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"wheel", [] { PaintForm->FormMouseWheelUp(); }},
        {"drag",
         [] {
             PaintForm->ImageMouseMove(Qt::NoButton, 100, 100);
             PaintForm->ImageMouseMove(Qt::LeftButton, 130, 90);
         }},
        {"Nullen", [] { PaintForm->Button1Click(); }},
    };
    for (const auto& c : cases) {
        Guarded([] { PaintForm->Button1Click(); });
        Guarded([] { PaintForm->FormMouseWheelDown(); });
        bool changed = false;
        QTimer::singleShot(0, PaintForm, [&] {
            changed = CartesianPlotRunning();
            Guarded(c.change);
        });
        Plot();
        EXPECT_TRUE(changed) << c.name;
        EXPECT_FALSE(CartesianPlotRunning()) << c.name;
        const QImage ended = Picture();
        // The same view drawn afresh: the axes alone.
        Guarded([] { PaintForm->FormMouseWheelUp(); });
        Guarded([] { PaintForm->FormMouseWheelDown(); });
        EXPECT_EQ(ended, Picture()) << c.name;
        EXPECT_TRUE(Recorded().Errors.isEmpty()) << c.name;
    }
}

// Zoomed far out, segment ends lie beyond 32-bit pixels: they are cut to
// the picture, and the visible part is drawn.
TEST_F(PaintFormTest, ZoomedOutPlotKeepsItsGraph) {
    const auto blackPixels = [] {
        int black = 0;
        for (int y = 0; y < 650; ++y)
            for (int x = 0; x < 650; ++x) black += IsBlack(Picture(), x, y);
        return black;
    };
    // The default count first, then one segment per column: near the
    // origin the curve runs from the top down to its minimum and up again,
    // in columns of its own until, far out, it shrinks onto the y axis.
    for (const char* count : {"50", "609"}) {
        MainForm->Ui().StutzSpinEdit->SetText(QString::fromLatin1(count));
        Guarded([] { PaintForm->Button1Click(); });
        for (int steps = 1; steps <= 12; ++steps) {
            Guarded([] { PaintForm->FormMouseWheelUp(); });
            const int axes = blackPixels();
            Recorded().Clear();
            Plot();
            EXPECT_TRUE(Recorded().Errors.isEmpty()) << count << " " << steps;
            if (steps <= 8 && count[0] == '6') {
                EXPECT_GT(blackPixels() - axes, 50) << steps;
            }
        }
        EXPECT_EQ(PaintForm->State().Scale, 2.5L * 4096);
    }
}

// Labels that would pass the right edge end 2 pixels before it.
TEST_F(PaintFormTest, NoLabelIsCutAtTheRightEdge) {
    TImage& image = *PaintForm->Ui().Image;
    Drag({10, 10}, {10 + 320, 10});  // the y axis at column 645
    ASSERT_EQ(PaintForm->State().OffsetX, -320);
    for (int y = 20; y < 650; ++y) EXPECT_TRUE(IsBlack(Picture(), 645, y)) << y;
    const std::pair<const char*, int> labels[] = {
        {"2", 65}, {"1,5", 130}, {"1", 195}, {"-1", 455}, {"-2", 585}};
    for (const auto& [label, tick] : labels) {
        const QString text = QString::fromLatin1(label);
        EXPECT_TRUE(ShowsText(image, 648 - image.Canvas().TextWidth(text), tick - 5, text)) << label;
    }
    EXPECT_TRUE(
        ShowsText(image, 648 - image.Canvas().TextWidth(QStringLiteral("y")), 1, QStringLiteral("y")));
    const int zeroWidth = image.Canvas().TextWidth(QStringLiteral("0"));
    EXPECT_TRUE(ShowsText(image, 646 + zeroWidth > 650 ? 648 - zeroWidth : 646, 326, QStringLiteral("0")));
    // Labels that fit keep their places.
    EXPECT_TRUE(ShowsText(image, 325 + 260 - 15, 330, QStringLiteral("-0,462")));
}

// A second "Funktion zeichnen" in one of the plot's passes is ignored: the
// points stay those of the running plot.
TEST_F(PaintFormTest, SecondPlotInsideARunIsIgnored) {
    bool sawRunning = false;
    QTimer::singleShot(0, PaintForm, [&] {
        sawRunning = CartesianPlotRunning();
        MainForm->Ui().StutzSpinEdit->SetText(QStringLiteral("4"));
        Plot();
    });
    Plot();
    EXPECT_TRUE(sawRunning);
    EXPECT_FALSE(CartesianPlotRunning());
    EXPECT_NEAR(static_cast<double>(PaintForm->State().Points[1].X), -2.4, 1e-15);  // N = 50, not 4
}

TEST_F(PaintFormTest, NullenRestoresTheDefaultView) {
    const QImage start = Picture();
    Wheel(120);
    Drag({10, 10}, {50, 70});
    Plot();
    Guarded([] { PaintForm->Button1Click(); });
    EXPECT_EQ(PaintForm->State().Scale, 2.5L);
    EXPECT_EQ(PaintForm->State().OffsetX, 0);
    EXPECT_EQ(PaintForm->State().OffsetY, 0);
    EXPECT_EQ(PaintForm->State().LastMouseX, 50);
    EXPECT_EQ(PaintForm->State().LastMouseY, 70);
    EXPECT_EQ(Picture(), start);
}

TEST_F(PaintFormTest, InvalidIntervalLeavesThePicture) {
    Wheel(-120);
    const QImage before = Picture();
    MainForm->Ui().IntervalEdit1->setText(QStringLiteral("3"));
    Plot();
    EXPECT_EQ(Recorded().Messages, QStringList{QStringLiteral("a muss kleiner als b sein.")});
    EXPECT_TRUE(Recorded().Errors.isEmpty());
    EXPECT_EQ(Picture(), before);
}

struct FailureCase {
    const char* name;
    std::function<void()> action;
    const char* error;
    bool blank;  // the picture was dropped before the error
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class PaintFormFailure : public PaintFormTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PaintFormFailure, ReportsTheError) {
    Guarded(GetParam().action);
    EXPECT_EQ(Recorded().Errors, QStringList{QString::fromUtf8(GetParam().error)});
    QImage blank(Picture().size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(Picture() == blank, GetParam().blank);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PaintFormFailure,
    ::testing::Values(FailureCase{"ViewTooFar",
                                  [] {
                                      PaintForm->ImageMouseMove(Qt::NoButton, 0, 0);
                                      PaintForm->ImageMouseMove(Qt::LeftButton, -40000, 0);
                                  },
                                  "Fehler bei Bereichsprüfung.", true},
                      FailureCase{"DragOverflow",
                                  [] {
                                      PaintForm->ImageMouseMove(Qt::NoButton, INT_MIN, 0);
                                      PaintForm->ImageMouseMove(Qt::LeftButton, 1, 0);
                                  },
                                  "Integerüberlauf.", false},
                      FailureCase{"TooManySegments",
                                  [] {
                                      MainForm->Ui().StutzSpinEdit->SetText(QStringLiteral("610"));
                                      PaintForm->Button2Click();
                                  },
                                  "Fehler bei Bereichsprüfung.", false},
                      FailureCase{"NoSegments",
                                  [] {
                                      MainForm->Ui().StutzSpinEdit->SetText(QStringLiteral("0"));
                                      PaintForm->Button2Click();
                                  },
                                  "Gleitkommadivision durch Null.", false},
                      FailureCase{"NegativeCount",
                                  [] {
                                      MainForm->Ui().StutzSpinEdit->SetText(QStringLiteral("-1"));
                                      PaintForm->Button2Click();
                                  },
                                  "Fehler bei Bereichsprüfung.", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The window shows what the model's Cartesian commands return: the view's
// description after a drag and a zoom, the curve's after a plot.
TEST_F(PaintFormTest, ShowsWhatTheCartesianCommandsReturned) {
    Drag({100, 100}, {137, 80});
    Wheel(-120);
    kurvilo::CartesianState model;
    kurvilo::PointerMoved(model, 100, 100, false);
    kurvilo::PointerMoved(model, 137, 80, true);
    kurvilo::ZoomIn(model);
    EXPECT_EQ(PaintForm->State().Scale, model.Scale);
    EXPECT_EQ(PaintForm->State().OffsetX, model.OffsetX);
    EXPECT_EQ(PaintForm->State().OffsetY, model.OffsetY);
    EXPECT_EQ(PaintForm->Ui().Image->accessibleDescription(),
              QString::fromStdString(kurvilo::CartesianPictureOf(model, ',').Description));
    Plot();
    const kurvilo::CartesianPlotOutcome plot =
        kurvilo::CartesianPlotCommand({"4x^4+4x^3+4x^2+4x-12", "-2", "2"}, "50", model);
    ASSERT_TRUE(plot.Curve);
    EXPECT_EQ(PaintForm->Ui().Image->accessibleDescription(),
              QString::fromStdString(plot.Curve->Description));
}

}  // namespace
