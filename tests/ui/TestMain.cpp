// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of the widget tests: one QApplication on the offscreen
// platform with the recording reporter installed.

#include <QApplication>
#include <QtGlobal>
#include <algorithm>
#include <gtest/gtest.h>

#include "cartesian/PaintUnit.h"
#include "Forms.h"
#include "main/MainUnit.h"
#include "runs/MessagePass.h"
#include "runs/RunOptions.h"
#include "teaching/CompareUnit.h"
#include "teaching/RechenwegUnit.h"
#include "TestSupport.h"
#include "widgets/Picture.h"

// Runs the widget tests and gives them their shared tools: forms built afresh with a controllable
// pass clock, access to the running state of the windows, and pixel checks on pictures. main
// installs the one recording reporter before the tests start, and both RecreateForms and TearDown
// empty it, so no message carries over to the next test. The reporter is a function-local static
// and so outlives the forms and the application.
RecordingReporter& Recorded() {
    static RecordingReporter reporter;
    return reporter;
}

namespace {

// RecreateForms resets this, so a test has to switch it on after the forms are created.
bool passEvery256Nodes = false;

// The pass clock of the tests' windows: the steady clock, or one that moves
// on by the pass interval at every read.
ThrottledPass::Clock::time_point TestClock() {
    static ThrottledPass::Clock::time_point now;
    if (!passEvery256Nodes) return ThrottledPass::SteadyNow();
    // Two reads in a row are thus a full interval apart, however fast the machine is.
    return now += ThrottledPass::Interval;
}

}  // namespace

void RecreateForms() {
    DestroyForms();
    passEvery256Nodes = false;
    RunOptions options;
    options.PassClock = &TestClock;
    CreateForms(options);
    // Cleared last, so that messages from closing the old forms or creating the new ones are
    // dropped too.
    Recorded().Clear();
}

void FormsTest::TearDown() {
    DestroyForms();
    Recorded().Clear();
}

TMainForm& FormsTest::M() { return *MainForm; }

const MainFormUi& FormsTest::Ui() { return MainForm->Ui(); }

void FormsTest::PassEvery256Nodes() { passEvery256Nodes = true; }

bool FormsTest::PaintRunning() { return MainForm->PaintRunning(); }

bool FormsTest::IntegrationRunning() { return MainForm->IntegrationRunning(); }

bool FormsTest::ComparisonRunning(const TCompareForm& form) { return form.Running(); }

bool FormsTest::CartesianPlotRunning() { return PaintForm->PlotRunning(); }

bool FormsTest::RechenwegComputing(const TRechenwegForm& form) { return form.Computing(); }

void FormsTest::SetCartesianOffsets(std::int32_t offsetX, std::int32_t offsetY) {
    const PaintFormState& view = PaintForm->State();
    const std::int32_t dx = offsetX - view.OffsetX;
    const std::int32_t dy = offsetY - view.OffsetY;
    // The move without a button sets the point from which the drag starts. Dragging right lowers
    // the x offset, hence -dx: from 0 to -65 the mouse goes to x = 65.
    PaintForm->ImageMouseMove(Qt::NoButton, 0, 0);
    PaintForm->ImageMouseMove(Qt::LeftButton, -dx, dy);
}

bool IsBlack(const QImage& picture, int x, int y) { return picture.pixel(x, y) == qRgb(0, 0, 0); }

bool InkAt(const QImage& picture, int x, int y) {
    constexpr int Box = 12;
    // The box extends right and down from (x, y) and is cut to the picture; one wholly outside
    // yields false.
    for (int py = std::max(y, 0); py < y + Box && py < picture.height(); ++py)
        for (int px = std::max(x, 0); px < x + Box && px < picture.width(); ++px)
            if (picture.pixel(px, py) != qRgb(255, 255, 255)) return true;
    return false;
}

bool ShowsText(TImage& image, int x, int y, const QString& text) {
    QImage alone(image.Picture().size(), QImage::Format_RGB32);
    alone.fill(Qt::white);
    TCanvas canvas(&alone);
    canvas.Font = image.Canvas().Font;
    canvas.SetBrushStyle(TCanvas::BrushStyle::Clear);
    canvas.TextOut(x, y, text);
    int inked = 0;
    for (int py = 0; py < alone.height(); ++py)
        for (int px = 0; px < alone.width(); ++px)
            if (alone.pixel(px, py) != qRgb(255, 255, 255)) {
                ++inked;
                // Only the text's own pixels are compared, so other drawing around them doesn't
                // matter.
                if (!IsBlack(image.Picture(), px, py)) return false;
            }
    // Text that leaves no ink, being empty or off the picture, would otherwise pass without a
    // single comparison.
    return inked > 0;
}

int main(int argc, char** argv) {
    // The platform is chosen when QApplication is constructed, so this must come first; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The tests type numbers with a decimal comma: the C locale gives it
    // whatever the machine's regional settings are.
    qputenv("LC_ALL", "C.UTF-8");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kurvilo");
    SetReporter(&Recorded());
    const int result = RUN_ALL_TESTS();
    // Widgets must be gone before the QApplication, which ends with main.
    DestroyForms();
    SetReporter(nullptr);
    return result;
}
