// SPDX-License-Identifier: GPL-3.0-or-later
// "Ansicht": Ctrl++, Ctrl+- and Ctrl+0 scale the main and Cartesian
// windows as a whole; the pictures keep their pixels; back at 100 % every
// control is where and as it was laid out.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include "Forms.h"
#include "TestSupport.h"
#include "cartesian/PaintUnit.h"
#include "main/MainUnit.h"
#include "widgets/Picture.h"
#include "windows/WindowZoom.h"

namespace {

// Zooms through the menu entries and compares the windows with records taken at 100 %. LookOf
// writes down the size and font of a window and the place, size and font of its children;
// ExpectSameLook takes a second record and compares the two entry by entry. The zoom is reached
// through free functions and not through a form, so the fixture resets it around each test.
class WindowZoom : public FormsTest {
protected:
    void SetUp() override {
        ViewZoomReset();
        FormsTest::SetUp();
    }
    // Runs after a failed assertion too, so a test that stops at 150 % does not hand that zoom to
    // the next one.
    void TearDown() override {
        ViewZoomReset();
        FormsTest::TearDown();
    }
};

struct Look {
    QString Name;
    QRect Geometry;
    // Repeats the geometry's size for a child, but is the only measure of the window itself, whose
    // geometry stays empty.
    QSize Size;
    QFont Font;
    bool operator==(const Look&) const = default;
};

std::vector<Look> LookOf(const QWidget& window) {
    // The window's place on the screen is the window manager's.
    std::vector<Look> look{{window.objectName(), {}, window.size(), window.font()}};
    // Children that are windows themselves, such as menus, are left out, as they have no place in
    // the layout.
    for (const QWidget* child : window.findChildren<QWidget*>())
        if (!child->isWindow())
            look.push_back({child->objectName(), child->geometry(), child->size(), child->font()});
    return look;
}

void ExpectSameLook(const QWidget& window, const std::vector<Look>& before) {
    const std::vector<Look> after = LookOf(window);
    // Stops before the loop can read past the shorter list; it leaves only this helper, and the
    // calling test goes on.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_TRUE(after[i] == before[i])
            << after[i].Name.toStdString() << " " << after[i].Geometry.x() << "," << after[i].Geometry.y()
            << " " << after[i].Size.width() << "x" << after[i].Size.height() << " / "
            << before[i].Geometry.x() << "," << before[i].Geometry.y() << " " << before[i].Size.width() << "x"
            << before[i].Size.height() << " " << after[i].Font.toString().toStdString() << " / "
            << before[i].Font.toString().toStdString();
}

}  // namespace

TEST_F(WindowZoom, KeysScaleBothWindowsAndComeBackExactly) {
    // Lets pending layout events finish, so the records show the settled state.
    QApplication::processEvents();
    const std::vector<Look> main = LookOf(M());
    const std::vector<Look> cartesian = LookOf(*PaintForm);
    const QSize mainSize = M().size();
    const QSize clientSize = M().centralWidget()->size();
    const QSize cartesianSize = PaintForm->size();
    EXPECT_EQ(Ui().Ansicht1->title(), "&Ansicht");
    EXPECT_TRUE(Ui().Groesser1->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Plus)));
    EXPECT_EQ(Ui().Kleiner1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    EXPECT_EQ(Ui().Originalgroesse1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));

    Ui().Groesser1->trigger();
    Ui().Groesser1->trigger();
    EXPECT_EQ(ViewZoomPercent(), 150);
    EXPECT_EQ(Ui().FunktionEdit->geometry(), QRect(132, 24, 206, 32));
    // The picture's 609 x 569 at 1.5 is 913.5 x 853.5, expected here rounded up.
    EXPECT_EQ(Ui().Image->geometry(), QRect(396, 24, 914, 854));
    EXPECT_NEAR(Ui().FunktionEdit->font().pointSizeF(), 12, 0.01);
    // Multiplied before dividing, in whole numbers: a width of 801 gives 1201.
    const QSize client = QSize(clientSize.width() * 3 / 2, clientSize.height() * 3 / 2);
    EXPECT_EQ(M().centralWidget()->size(), client);
    // The menu bar's height is asked for at the present zoom and not computed from the factor.
    EXPECT_EQ(M().size(), QSize(client.width(), client.height() + M().menuBar()->sizeHint().height()));
    EXPECT_GT(PaintForm->width(), cartesianSize.width() * 3 / 2 - 2);
    // The pictures keep their pixels and are shown enlarged.
    EXPECT_EQ(Ui().Image->Width(), 609);
    EXPECT_EQ(Ui().Image->Picture().size(), QSize(609, 569));
    EXPECT_EQ(PaintForm->Ui().Image->Picture().size(), QSize(650, 650));
    // Clearing must not take the size from the enlarged widget, which would make the picture 914 x
    // 854.
    Ui().Image->Clear();  // as every drawing starts
    EXPECT_EQ(Ui().Image->Picture().size(), QSize(609, 569));

    // Held at the ends.
    for (int i = 0; i < 10; ++i) ViewZoomLarger();
    EXPECT_EQ(ViewZoomPercent(), 300);
    Ui().Originalgroesse1->trigger();
    QApplication::processEvents();
    EXPECT_EQ(ViewZoomPercent(), 100);
    ExpectSameLook(M(), main);
    ExpectSameLook(*PaintForm, cartesian);
    // At 100 % a further step down changes neither the percentage nor the window's size.
    Ui().Kleiner1->trigger();
    EXPECT_EQ(ViewZoomPercent(), 100);
    EXPECT_EQ(M().size(), mainSize);
}
