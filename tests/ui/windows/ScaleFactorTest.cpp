// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's scale factor is used as set, fractional ones too; the
// pictures are smoothed only where a picture pixel is no whole number of
// device pixels, and the windows fit the screens users have.

#include <QWidget>
#include <gtest/gtest.h>

#include "Forms.h"
#include "help/HelpUnit.h"
#include "main/MainUnit.h"
#include "cartesian/PaintUnit.h"
#include "windows/ScaleFactor.h"
#include "TestSupport.h"
#include "help/UnitInfoBox.h"

namespace {

TEST(ScaleFactor, PicturesAreSmoothedOnlyBetweenWholeFactors) {
    const struct {
        double factor;
        bool smoothed;
    } cases[] = {{1.0, false},       {1.25, true}, {1.5, true},          {2.0, false},
                 {1.5 * 1.25, true}, {3.0, false}, {1218.0 / 609, false}};
    for (const auto& c : cases) EXPECT_EQ(FractionalScale(c.factor), c.smoothed) << c.factor;
}

// Every window with a title bar and frame (allowed 30 and 8 pixels) fits a
// 1920 x 1080 screen at 150 % and 125 % and a 1366 x 768 screen at 100 %.
TEST(ScaleFactor, EveryWindowFitsCommonScreens) {
    RecreateForms();
    const struct {
        int width, height;
        double scale;
    } screens[] = {{1920, 1080, 1.5}, {1366, 768, 1.0}, {1920, 1080, 1.25}};
    const QWidget* windows[] = {MainForm, PaintForm, HelpForm, InfoBox};
    for (const auto& s : screens) {
        for (const QWidget* w : windows) {
            EXPECT_LE((w->width() + 8) * s.scale, s.width)
                << w->objectName().toStdString() << " at " << s.scale;
            EXPECT_LE((w->height() + 30) * s.scale, s.height)
                << w->objectName().toStdString() << " at " << s.scale;
        }
    }
}

}  // namespace
