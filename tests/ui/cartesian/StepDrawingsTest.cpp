// SPDX-License-Identifier: GPL-3.0-or-later
// The Cartesian window's context entries "Verfahren einzeichnen" and
// "Newton-Tangenten einzeichnen".

#include <QAction>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

#include "Newton.h"
#include "widgets/ContextMenu.h"
#include "Forms.h"
#include "main/MainUnit.h"
#include "cartesian/PaintUnit.h"
#include "widgets/Picture.h"
#include "widgets/RadioGroup.h"
#include "cartesian/RuleShapes.h"
#include "widgets/SpinEdit.h"
#include "TestSupport.h"

namespace {

using kurvilo::IntegrationRule;

const QImage& Picture() { return PaintForm->Ui().Image->Picture(); }

class StepDrawings : public FormsTest {
protected:
    // x^2 - 1 on [0, 2] in the default view: x at column 325 + 130 x, y at
    // row 325 - 130 y.
    void SetUp() override {
        FormsTest::SetUp();
        Ui().FunktionEdit->setText(QStringLiteral("x^2-1"));
        Ui().IntervalEdit1->setText(QStringLiteral("0"));
        Ui().IntervalEdit2->setText(QStringLiteral("2"));
    }
    static void DrawShapes(IntegrationRule rule, const char* count) {
        Ui().RadioGroup->SetItemIndex(static_cast<int>(rule));
        Ui().IntervalSpinEdit->SetText(QString::fromUtf8(count));
        PaintForm->Ui().VerfahrenEinzeichnen1->trigger();
    }
    static QRgb At(double x, double y) { return Picture().pixel(325 + int(130 * x), 325 - int(130 * y)); }
};

// Known points inside a part that adds, inside one that subtracts, and
// above the shapes, away from every outline, axis and label. With h = 0.5
// the nodes are 0, 0.5, 1, 1.5, 2 with f = -1, -0.75, 0, 1.25, 3.
TEST_F(StepDrawings, ShapesFillTheirInsideAndLeaveTheOutsideWhite) {
    struct Case {
        IntegrationRule rule;
        const char* count;
        double addsX, addsY;  // inside a part above the axis
        double whiteX, whiteY;
    };
    const Case cases[] = {
        {IntegrationRule::RectangleUpper, "4", 1.25, 1.0, 1.25, 1.4},  // heights f(1.5) = 1.25
        {IntegrationRule::RectangleLower, "4", 1.75, 1.0, 1.75, 1.4},  // and f(1.5) again
        {IntegrationRule::TrapezoidChord, "4", 1.75, 2.0, 1.75, 2.3},  // chord at 1.75: 2.125
        {IntegrationRule::TrapezoidTangent, "4", 1.6, 1.3, 1.6, 1.8},  // tangent at 1.6: 1.5375
        {IntegrationRule::Simpson, "4", 1.75, 1.9, 1.75, 2.3},         // the parabola is f
        {IntegrationRule::ThreeEighths, "3", 1.75, 1.9, 1.75, 2.3},    // the cubic is f
    };
    for (const Case& c : cases) {
        const int item = static_cast<int>(c.rule);
        PaintForm->Button1Click();
        EXPECT_EQ(At(c.addsX, c.addsY), qRgb(255, 255, 255)) << item;
        DrawShapes(c.rule, c.count);
        EXPECT_EQ(At(c.addsX, c.addsY), ShapeColours::AddsFill.rgb()) << item;
        EXPECT_EQ(At(0.4, -0.5), ShapeColours::SubtractsFill.rgb()) << item;  // f(0.4) = -0.84
        EXPECT_EQ(At(c.whiteX, c.whiteY), qRgb(255, 255, 255)) << item;
        EXPECT_EQ(At(-0.5, 0.5), qRgb(255, 255, 255)) << item << ": nothing left of a";
        EXPECT_TRUE(IsBlack(Picture(), 325, 100)) << item << ": the y axis stays on top";
    }
    EXPECT_TRUE(Recorded().Errors.isEmpty());
}

// The chord trapezoid over [0.5, 1.5] (f = -0.75 .. 1.25; n = 2 on
// [0,5; 2,5]) crosses the axis at 0.875: it adds right of it and subtracts
// left of it.
TEST_F(StepDrawings, ShapeCrossingTheAxisAddsAndSubtracts) {
    Ui().IntervalEdit1->setText(QStringLiteral("0,5"));
    Ui().IntervalEdit2->setText(QStringLiteral("2,5"));
    DrawShapes(IntegrationRule::TrapezoidChord, "2");
    EXPECT_EQ(At(1.4, 0.3), ShapeColours::AddsFill.rgb());
    EXPECT_EQ(At(0.7, -0.3), ShapeColours::SubtractsFill.rgb());
    EXPECT_EQ(At(0.7, 0.3), qRgb(255, 255, 255));
}

// Romberg has no shapes, more than 200 subintervals are too many: the
// entry is disabled or the picture says why, and nothing is filled.
TEST_F(StepDrawings, RefusedRuleAndCountDrawNoShapes) {
    QMenu* menu = ContextMenuOf(PaintForm->Ui().Image);
    Ui().RadioGroup->SetItemIndex(static_cast<int>(IntegrationRule::Romberg));
    emit menu->aboutToShow();
    EXPECT_FALSE(PaintForm->Ui().VerfahrenEinzeichnen1->isEnabled());
    EXPECT_FALSE(PaintForm->Ui().NewtonTangenten1->isEnabled()) << "no Newton run yet";
    Ui().RadioGroup->SetItemIndex(static_cast<int>(IntegrationRule::Simpson));
    emit menu->aboutToShow();
    EXPECT_TRUE(PaintForm->Ui().VerfahrenEinzeichnen1->isEnabled());

    DrawShapes(IntegrationRule::Simpson, "201");
    EXPECT_EQ(At(1.75, 1.9), qRgb(255, 255, 255));
    EXPECT_TRUE(InkAt(Picture(), 4, 4)) << "the note";
    DrawShapes(IntegrationRule::Simpson, "200");
    EXPECT_NE(At(1.75, 1.9), qRgb(255, 255, 255));
}

// The default run from 1.5: its first tangent meets the axis at x_1 =
// 1.1211... (column 470.7), named below it; the next redraw removes it.
TEST_F(StepDrawings, NewtonTangentsEndAtTheNextIterate) {
    Ui().FunktionEdit->setText(QStringLiteral("4x^4+4x^3+4x^2+4x-12"));
    Ui().IntervalEdit1->setText(QStringLiteral("-2"));
    Ui().IntervalEdit2->setText(QStringLiteral("2"));
    Ui().IterationButton->click();
    emit ContextMenuOf(PaintForm->Ui().Image)->aboutToShow();
    ASSERT_TRUE(PaintForm->Ui().NewtonTangenten1->isEnabled());
    PaintForm->Ui().NewtonTangenten1->trigger();
    auto tangentNear = [](int row) {
        for (int column = 468; column <= 474; ++column)
            if (Picture().pixel(column, row) == qRgb(200, 0, 0)) return true;
        return false;
    };
    EXPECT_TRUE(tangentNear(300));
    EXPECT_TRUE(InkAt(Picture(), 467, 340)) << "x1";
    PaintForm->Button1Click();
    EXPECT_FALSE(tangentNear(300));
}

// With the shapes, the picture shows f once: the same pixels whether or
// not "Funktion zeichnen" drew its polyline before.
TEST_F(StepDrawings, ShapesShowTheCurveOnce) {
    for (const IntegrationRule rule : {IntegrationRule::Simpson, IntegrationRule::RectangleUpper}) {
        PaintForm->Button1Click();
        DrawShapes(rule, "4");
        const QImage alone = Picture().copy();
        PaintForm->Button1Click();
        PaintForm->Button2Click();
        EXPECT_NE(Picture(), alone);
        DrawShapes(rule, "4");
        EXPECT_EQ(Picture(), alone) << static_cast<int>(rule);
    }
}

// Iterates in one column share a name; no two names overlap, also where
// many iterates crowd round the zero.
TEST_F(StepDrawings, IterateNamesNeverOverlap) {
    const CartesianView view{2.5L, 0, 0, 650, 650};
    const QFontMetrics metrics(PaintForm->Ui().Image->font());
    struct Case {
        std::array<kurvilo::Real, 6> coefficients;
        kurvilo::Real start;
        QStringList expected;  // empty: only no overlap
    };
    const Case cases[] = {
        {{2, -2, 0, 1, 0, 0}, 0, {QStringLiteral("x0, x2, …, x998"), QStringLiteral("x1, x3, …, x999")}},
        {{-12, 4, 4, 4, 4, 0}, 1.5L, {}},
        {{-2, 0, 1, 0, 0, 0}, 0.2L, {}},
        {{0, 0, 0, 1, 0, 0}, 1, {}},
    };
    for (const Case& c : cases) {
        kurvilo::FunctionModel f;
        f.Coefficients = c.coefficients;
        f.BuildDerivative();
        f.IntervalStart = -2;
        f.IntervalEnd = 2;
        kurvilo::NewtonRecord record;
        kurvilo::NewtonIteration(f, c.start, 10, &record);
        const std::vector<IterateName> names = IterateNames(view, record, metrics);
        ASSERT_FALSE(names.empty());
        for (std::size_t i = 0; i < names.size(); ++i)
            for (std::size_t j = i + 1; j < names.size(); ++j)
                EXPECT_FALSE(names[i].Box.intersects(names[j].Box))
                    << names[i].Text.toStdString() << " / " << names[j].Text.toStdString();
        if (!c.expected.isEmpty()) {
            QStringList texts;
            for (const IterateName& name : names) texts << name.Text;
            EXPECT_EQ(texts, c.expected);
        }
    }
}

}  // namespace
