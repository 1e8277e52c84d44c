// SPDX-License-Identifier: GPL-3.0-or-later
// The help, info and Cartesian windows as the main window opens them: the
// main window disabled while one is open, and what a window keeps between
// showings.

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <sstream>

#include "Forms.h"
#include "help/HelpUnit.h"
#include "main/MainUnit.h"
#include "cartesian/PaintUnit.h"
#include "widgets/SpinEdit.h"
#include "TestSupport.h"
#include "help/UnitInfoBox.h"

namespace {

const QString Notice = QStringLiteral("© 2026 Kurvilo-Team");

class SecondaryWindows : public FormsTest {
protected:
    static void ExpectCentred(const QWidget& window) {
        // Placed before the window system adds its frame, so the frame's
        // width is the tolerance.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint offset = window.frameGeometry().center() - screen.center();
        const QSize frame = window.frameGeometry().size() - window.size();
        EXPECT_LE(offset.manhattanLength(), (frame.width() + frame.height()) / 2 + 1)
            << window.objectName().toStdString();
    }

    // A click on the main window's first command does nothing while the
    // window is disabled.
    void ExpectMainWindowTakesNoInput() {
        QTest::mouseClick(Ui().PaintButton, Qt::LeftButton);
        EXPECT_TRUE(Ui().Memo->toPlainText().isEmpty());
    }
};

TEST_F(SecondaryWindows, OnlyTheMainWindowIsShownAtStart) {
    EXPECT_TRUE(M().isVisible());
    EXPECT_TRUE(M().isEnabled());
    ExpectCentred(M());
    EXPECT_FALSE(InfoBox->isVisible());
    EXPECT_FALSE(HelpForm->isVisible());
    EXPECT_FALSE(PaintForm->isVisible());
    for (const QWidget* window :
         {static_cast<QWidget*>(InfoBox), static_cast<QWidget*>(HelpForm), static_cast<QWidget*>(PaintForm)})
        EXPECT_EQ(window->parentWidget(), nullptr);
}

struct OpeningCase {
    const char* name;
    TSecondaryWindow* (*window)();
    // As the user opens it: the menu entry, or a mouse click on the button.
    void (*open)();
    // Without moving the focus: the menu entry, or the button's click().
    void (*openInPlace)();
};
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

const OpeningCase Openings[] = {
    {"Help", [] { return static_cast<TSecondaryWindow*>(HelpForm); },
     [] { MainForm->Ui().Hilfe1->trigger(); }, [] { MainForm->Ui().Hilfe1->trigger(); }},
    {"Info", [] { return static_cast<TSecondaryWindow*>(InfoBox); }, [] { MainForm->Ui().Info1->trigger(); },
     [] { MainForm->Ui().Info1->trigger(); }},
    {"Cartesian", [] { return static_cast<TSecondaryWindow*>(PaintForm); },
     [] { QTest::mouseClick(MainForm->Ui().Button1, Qt::LeftButton); },
     [] { MainForm->Ui().Button1->click(); }},
};

class SecondaryWindowOpening : public SecondaryWindows, public ::testing::WithParamInterface<OpeningCase> {};

// The window stays above the main window as its transient, without being a
// Qt child that the main window's disabling would disable.
TEST_P(SecondaryWindowOpening, DisablesTheMainWindowUntilItCloses) {
    TSecondaryWindow* window = GetParam().window();
    GetParam().open();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    ExpectCentred(*window);
    EXPECT_EQ(window->parentWidget(), nullptr);
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), M().windowHandle());
    EXPECT_FALSE(M().isEnabled());
    ExpectMainWindowTakesNoInput();
    // Activating the disabled main window brings the open window forward.
    M().activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([window] { return window->isActiveWindow(); }));
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(M().isEnabled());
    EXPECT_TRUE(M().isVisible());
    // The next opening is above the main window again.
    GetParam().open();
    EXPECT_EQ(window->windowHandle()->transientParent(), M().windowHandle());
    EXPECT_FALSE(M().isEnabled());
    window->close();
}

// Opening a window disables the main window, which takes the focus from
// its field: that is no move between controls, so a typed count stays as
// typed, and the field has the focus again once the window is closed.
TEST_P(SecondaryWindowOpening, ClosingGivesTheFocusBackUnchanged) {
    M().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&M()));
    Ui().IntervalSpinEdit->setFocus();
    Ui().IntervalSpinEdit->SetText(QStringLiteral("1"));
    GetParam().openInPlace();
    EXPECT_EQ(Ui().IntervalSpinEdit->Text(), QStringLiteral("1"));
    GetParam().window()->close();
    EXPECT_EQ(M().focusWidget(), Ui().IntervalSpinEdit);
    EXPECT_EQ(Ui().IntervalSpinEdit->Text(), QStringLiteral("1"));
}

// Escape closes the window from the control that has the keyboard, as a
// dialog closes, and the main window takes input again.
TEST_P(SecondaryWindowOpening, EscapeCloses) {
    TSecondaryWindow* window = GetParam().window();
    GetParam().open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    ASSERT_EQ(focused->window(), window);
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(M().isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Windows, SecondaryWindowOpening, ::testing::ValuesIn(Openings),
                         [](const auto& info) { return std::string(info.param.name); });

enum class InfoClosing { OkClick, EnterOnOk, CloseBox };
void PrintTo(InfoClosing closing, std::ostream* os) {
    *os << (closing == InfoClosing::OkClick     ? "OkClick"
            : closing == InfoClosing::EnterOnOk ? "EnterOnOk"
                                                : "CloseBox");
}

class InfoClosingWay : public SecondaryWindows, public ::testing::WithParamInterface<InfoClosing> {};

TEST_P(InfoClosingWay, InfoShowsNameAndVersionAndCloses) {
    Ui().Info1->trigger();
    EXPECT_TRUE(InfoBox->isVisible());
    ExpectCentred(*InfoBox);
    EXPECT_FALSE(M().isEnabled());
    EXPECT_EQ(InfoBox->Ui().InfoLabel->text(), "Kurvilo - Version 3.0\n" + Notice);
    EXPECT_EQ(InfoBox->Ui().InfoLabel->height(), 26);
    ExpectMainWindowTakesNoInput();
    InfoBox->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(InfoBox));
    EXPECT_EQ(QApplication::focusWidget(), InfoBox->Ui().OKButton);
    switch (GetParam()) {
    case InfoClosing::OkClick: QTest::mouseClick(InfoBox->Ui().OKButton, Qt::LeftButton); break;
    case InfoClosing::EnterOnOk: QTest::keyClick(InfoBox->Ui().OKButton, Qt::Key_Return); break;
    case InfoClosing::CloseBox: InfoBox->close(); break;
    }
    EXPECT_FALSE(InfoBox->isVisible());
    EXPECT_TRUE(M().isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Ways, InfoClosingWay,
                         ::testing::Values(InfoClosing::OkClick, InfoClosing::EnterOnOk,
                                           InfoClosing::CloseBox),
                         [](const auto& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

TEST_F(SecondaryWindows, DisabledMainWindowIgnoresTheCloseBox) {
    Ui().Hilfe1->trigger();
    EXPECT_FALSE(M().close());
    EXPECT_TRUE(M().isVisible());
    HelpForm->close();
    M().close();
    EXPECT_FALSE(M().isVisible());
}

}  // namespace
