// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Cartesian graph window: axes with ticks and labels over a view that
// the wheel zooms and a left-button drag moves, and the plot of f.

#include <QImage>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "CartesianCommands.h"
#include "CartesianView.h"
#include "FunctionModel.h"
#include "integration/Integration.h"
#include "Newton.h"
#include "Sampling.h"
#include "runs/CommandInput.h"
#include "windows/SecondaryWindow.h"

class QAction;
class QPushButton;
class TImage;

// The controls of the Cartesian window, named as their objectName.
struct PaintFormUi {
    TImage* Image = nullptr;
    QPushButton* Button1 = nullptr;  // "Nullen"
    QPushButton* Button2 = nullptr;  // "Funktion zeichnen"
    // The context menu of Image.
    QAction* BildKopieren1 = nullptr;
    QAction* BildSpeichern1 = nullptr;
    QAction* VerfahrenEinzeichnen1 = nullptr;
    QAction* NewtonTangenten1 = nullptr;
};

// The view (zoom and offsets), the last pointer position and the points of
// the last plot.
struct PaintFormState : kurvilo::CartesianState {
    TSampleArray Points{};
};

class TPaintForm : public TSecondaryWindow {
    Q_OBJECT
public:
    explicit TPaintForm(QWidget* owner);

    using Real = kurvilo::Real;

    const PaintFormUi& Ui() const { return ui_; }
    const PaintFormState& State() const { return state_; }
    // Whether "Funktion zeichnen" is running (it lets messages through).
    bool PlotRunning() const { return plotRunning_; }

    void FormCreate();
    void FormMouseWheelDown();
    void FormMouseWheelUp();
    void ImageClick();
    void ImageMouseMove(Qt::MouseButtons buttons, int X, int Y);
    void Button1Click();
    void Button2Click();
    // The picture to the clipboard or into a file.
    void BildKopierenClick();
    void BildSpeichernClick();
    // The shapes of the selected rule and the last Newton tangents over the
    // current picture; the next redraw of the axes removes them.
    void VerfahrenEinzeichnenClick();
    void NewtonTangentenClick();
    // The last Newton run's record; nothing before the first run.
    void SetNewtonSource(std::function<const kurvilo::NewtonRecord*()> lastNewton) {
        lastNewton_ = std::move(lastNewton);
    }

    // The current view over the picture's current size.
    CartesianView View() const;

    // Where the plot and the shapes read f, the counts and the rule; the
    // main window is disabled meanwhile, so they only read. Without one
    // they draw nothing.
    void SetInput(CommandInput* input) { input_ = input; }
    void DrawFunction();
    // The picture as the screen showed it when its last drawing ended:
    // during a plot, the one from before it.
    QImage FinishedPicture() const;

protected:
    void wheelEvent(QWheelEvent* event) override;
    // The picture's keys: zoom, move and reset as the mouse and "Nullen" do.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Drops the picture and draws the axes of the current view.
    void DrawAxes();
    // A key of the picture, then its new axes.
    void PressKey(kurvilo::CartesianKey key);
    // Which of the step drawings can be made now.
    void UpdateStepDrawingEntries();
    // A line on the picture that says why nothing was drawn.
    void ShowDrawingNote(const QString& text);

    PaintFormUi ui_;
    PaintFormState state_;
    int wheelAccumulator_ = 0;
    bool plotRunning_ = false;
    // Counts the redraws of the axes, which a running plot watches.
    std::uint64_t axesDrawn_ = 0;
    QImage pictureBeforePlot_;
    CommandInput* input_ = nullptr;
    std::function<const kurvilo::NewtonRecord*()> lastNewton_;
};
