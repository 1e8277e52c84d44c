#pragma once
// The Cartesian graph window: axes with ticks and labels over a view that
// the wheel zooms and a left-button drag moves, and the plot of f.

#include <array>
#include <cstdint>

#include "CartesianView.h"
#include "FunctionModel.h"
#include "Sampling.h"
#include "SecondaryWindow.h"

class QPushButton;
class TImage;

class TPaintForm : public TSecondaryWindow {
    Q_OBJECT
public:
    explicit TPaintForm(QWidget* owner);

    using Real = kurvilo::Real;

    TImage* Image = nullptr;
    QPushButton* Button1 = nullptr;  // "Nullen"
    QPushButton* Button2 = nullptr;  // "Funktion zeichnen"

    Real Scale = 2.5L;
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;
    std::int32_t LastMouseX = 0;
    std::int32_t LastMouseY = 0;
    TSampleArray Points{};

    void FormCreate();
    void FormMouseWheelDown();
    void FormMouseWheelUp();
    void ImageClick();
    void ImageMouseMove(Qt::MouseButtons buttons, int X, int Y);
    void Button1Click();
    void Button2Click();

    // The current view over the picture's current size.
    CartesianView View() const;

    void DrawLine(Real X1, Real Y1, Real X2, Real Y2);
    void DrawAxes();
    void DrawFunction();
    bool PlotRunning() const { return plotRunning_; }

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    struct AxisLayout;
    void DrawAxis(const AxisLayout& axis, const CartesianView& view, int s);

    int wheelAccumulator_ = 0;
    bool plotRunning_ = false;
};
