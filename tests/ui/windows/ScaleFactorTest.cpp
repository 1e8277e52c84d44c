// SPDX-License-Identifier: GPL-3.0-or-later
// The program runs at a whole scale factor, so that its pixel pictures stay
// sharp and its windows fit the screens users have.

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

TEST(WholeScaleFactor, HalvesRoundDown) {
    const struct {
        double given;
        int used;
    } cases[] = {{0.5, 1}, {1.0, 1}, {1.25, 1}, {1.5, 1}, {1.75, 2}, {2.0, 2}, {2.5, 2}, {3.0, 3}};
    for (const auto& c : cases) EXPECT_EQ(WholeScaleFactor(c.given), c.used) << c.given;
}

// Every window with a title bar and frame (allowed 40 and 8 pixels) fits a
// 1920 x 1080 screen at 150 % and a 1366 x 768 screen at 100 %.
TEST(WholeScaleFactor, EveryWindowFitsCommonScreens) {
    RecreateForms();
    const struct {
        int width, height;
        double scale;
    } screens[] = {{1920, 1080, 1.5}, {1366, 768, 1.0}, {1920, 1080, 1.25}};
    const QWidget* windows[] = {MainForm, PaintForm, HelpForm, InfoBox};
    for (const auto& s : screens) {
        const int f = WholeScaleFactor(s.scale);
        for (const QWidget* w : windows) {
            EXPECT_LE((w->width() + 8) * f, s.width) << w->objectName().toStdString() << " at " << s.scale;
            EXPECT_LE((w->height() + 40) * f, s.height) << w->objectName().toStdString() << " at " << s.scale;
        }
    }
}

}  // namespace
