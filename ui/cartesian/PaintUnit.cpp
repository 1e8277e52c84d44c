// SPDX-License-Identifier: GPL-3.0-or-later
#include "cartesian/PaintUnit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QKeyEvent>
#include <QWheelEvent>
#include <array>

#include "shell/Accessibility.h"
#include "widgets/ContextMenu.h"
#include "widgets/Controls.h"
#include "shell/Export.h"
#include "shell/Locale.h"
#include "shell/MessagePass.h"
#include "shell/MessageReporter.h"
#include "widgets/Picture.h"
#include "shell/PlotDescription.h"
#include "shell/RunningFlag.h"
#include "SegmentClip.h"

namespace {

constexpr int ClientWidth = 660;
constexpr int ClientHeight = 683;
constexpr kurvilo::Real DefaultScale = 2.5L;
// One notch of a standard wheel.
constexpr int WheelStep = 120;

}  // namespace

TPaintForm::TPaintForm(QWidget* owner)
    : TSecondaryWindow(
          owner, QStringLiteral("PaintForm"),
          QStringLiteral("Kurvilo: Ausgabe des Funktionsgraphen im karthesischen Koordinatensystem"),
          ClientWidth, ClientHeight) {
    ui_.Button1 = NewButton(this, "Button1", QRect(576, 0, 75, 25), QStringLiteral("Nullen"));
    ui_.Button2 = NewButton(this, "Button2", QRect(8, 0, 105, 25), QStringLiteral("Funktion zeichnen"));
    setTabOrder(ui_.Button1, ui_.Button2);

    ui_.Image = new TImage(this, 5, 29, 650, 650);
    ui_.Image->setObjectName(QStringLiteral("Image"));
    ui_.Image->setCursor(Qt::CrossCursor);
    NamePicture(ui_.Image, QStringLiteral("Koordinatensystem"));
    // The keyboard moves the view too: the picture takes the focus last.
    ui_.Image->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(ui_.Button2, ui_.Image);

    QMenu* menu = ContextMenuOf(ui_.Image);
    ui_.BildKopieren1 = NewAction(menu, "BildKopieren1", QStringLiteral("Bild kopieren"));
    ui_.BildSpeichern1 = NewAction(menu, "BildSpeichern1", QStringLiteral("Bild speichern unter…"));
    connect(ui_.BildKopieren1, &QAction::triggered, this,
            [this] { Guarded([this] { BildKopierenClick(); }); });
    connect(ui_.BildSpeichern1, &QAction::triggered, this,
            [this] { Guarded([this] { BildSpeichernClick(); }); });
    ui_.VerfahrenEinzeichnen1 =
        NewAction(menu, "VerfahrenEinzeichnen1", QStringLiteral("Verfahren einzeichnen"));
    ui_.NewtonTangenten1 =
        NewAction(menu, "NewtonTangenten1", QStringLiteral("Newton-Tangenten einzeichnen"));
    connect(ui_.VerfahrenEinzeichnen1, &QAction::triggered, this,
            [this] { Guarded([this] { VerfahrenEinzeichnenClick(); }); });
    connect(ui_.NewtonTangenten1, &QAction::triggered, this,
            [this] { Guarded([this] { NewtonTangentenClick(); }); });
    connect(menu, &QMenu::aboutToShow, this, &TPaintForm::UpdateStepDrawingEntries);

    connect(ui_.Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    connect(ui_.Button2, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(); }); });
    ui_.Image->installEventFilter(this);
    connect(ui_.Image, &TImage::Clicked, this, [this] { Guarded([this] { ImageClick(); }); });
    connect(ui_.Image, &TImage::MouseMoved, this, [this](int x, int y, Qt::MouseButtons buttons) {
        Guarded([&] { ImageMouseMove(buttons, x, y); });
    });

    Guarded([this] { FormCreate(); });
}

CartesianView TPaintForm::View() const {
    return CartesianView{state_.Scale, state_.OffsetX, state_.OffsetY, ui_.Image->Width(),
                         ui_.Image->Height()};
}

void TPaintForm::SetOffsets(std::int32_t offsetX, std::int32_t offsetY) {
    state_.OffsetX = offsetX;
    state_.OffsetY = offsetY;
}

void TPaintForm::FormCreate() {
    state_.Scale = DefaultScale;
    state_.LastMouseX = 0;
    state_.LastMouseY = 0;
    state_.OffsetX = 0;
    state_.OffsetY = 0;
    DrawAxes();
}

void TPaintForm::wheelEvent(QWheelEvent* event) {
    // High-resolution wheels report fractions of a notch; act on whole ones.
    wheelAccumulator_ += event->angleDelta().y();
    while (wheelAccumulator_ >= WheelStep) {
        wheelAccumulator_ -= WheelStep;
        Guarded([this] { FormMouseWheelUp(); });
    }
    while (wheelAccumulator_ <= -WheelStep) {
        wheelAccumulator_ += WheelStep;
        Guarded([this] { FormMouseWheelDown(); });
    }
    event->accept();
}

void TPaintForm::FormMouseWheelDown() {
    state_.Scale = kurvilo::Div(state_.Scale, 2);
    DrawAxes();
}

void TPaintForm::FormMouseWheelUp() {
    state_.Scale = kurvilo::Mul(state_.Scale, 2);
    DrawAxes();
}

void TPaintForm::ImageClick() { activateWindow(); }

void TPaintForm::ImageMouseMove(Qt::MouseButtons buttons, int X, int Y) {
    using namespace kurvilo;
    if (buttons & Qt::LeftButton) {
        // The view follows the pointer: a drag to the right moves the origin
        // to the right, a drag down moves it down.
        state_.OffsetX = AddInt32(state_.OffsetX, SubInt32(state_.LastMouseX, X));
        state_.OffsetY = AddInt32(state_.OffsetY, SubInt32(Y, state_.LastMouseY));
        // Recorded also outside the picture, so a drag that leaves it keeps
        // measuring from where the pointer really is.
        state_.LastMouseX = X;
        state_.LastMouseY = Y;
        DrawAxes();
    } else {
        state_.LastMouseX = X;
        state_.LastMouseY = Y;
    }
}

// The keys of the picture do what the mouse does: "+" and "-" one wheel
// notch in and out, an arrow a drag of KeyStep pixels its way, Home "Nullen".
bool TPaintForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != ui_.Image || event->type() != QEvent::KeyPress)
        return TSecondaryWindow::eventFilter(watched, event);
    constexpr int KeyStep = 10;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Plus: Guarded([this] { FormMouseWheelDown(); }); return true;
    case Qt::Key_Minus: Guarded([this] { FormMouseWheelUp(); }); return true;
    case Qt::Key_Left: Guarded([this] { KeyMove(-KeyStep, 0); }); return true;
    case Qt::Key_Right: Guarded([this] { KeyMove(KeyStep, 0); }); return true;
    case Qt::Key_Up: Guarded([this] { KeyMove(0, -KeyStep); }); return true;
    case Qt::Key_Down: Guarded([this] { KeyMove(0, KeyStep); }); return true;
    case Qt::Key_Home: Guarded([this] { Button1Click(); }); return true;
    default: return TSecondaryWindow::eventFilter(watched, event);
    }
}

// The offsets change as by a drag of dx, dy pixels; the recorded pointer
// position stays where the mouse left it.
void TPaintForm::KeyMove(int dx, int dy) {
    using namespace kurvilo;
    state_.OffsetX = AddInt32(state_.OffsetX, -dx);
    state_.OffsetY = AddInt32(state_.OffsetY, dy);
    DrawAxes();
}

void TPaintForm::Button1Click() {
    state_.OffsetX = 0;
    state_.OffsetY = 0;
    state_.Scale = DefaultScale;
    DrawAxes();
}

void TPaintForm::Button2Click() { DrawFunction(); }

QImage TPaintForm::FinishedPicture() const {
    return DevicePixels(plotRunning_ ? pictureBeforePlot_ : ui_.Image->Picture(),
                        ui_.Image->devicePixelRatio());
}

void TPaintForm::BildKopierenClick() { QApplication::clipboard()->setImage(FinishedPicture()); }

void TPaintForm::BildSpeichernClick() {
    SaveAs(this, PngFile(QStringLiteral("Bild speichern unter"), QStringLiteral("Koordinatensystem.png")),
           PngOf(FinishedPicture()));
}

// A segment whose ends do not fit 32-bit pixels (far out after zooming
// out) is cut to the picture and a margin of one pixel first: the cut ends
// lie outside, so the visible pixels are the segment's.
void TPaintForm::DrawLine(Real X1, Real Y1, Real X2, Real Y2) {
    TCanvas& canvas = ui_.Image->Canvas();
    canvas.SetBrushColor(Qt::black);
    Segment segment{X1, Y1, X2, Y2};
    if (!FitsPixels(segment)) {
        const auto visible = ClipSegment(segment, -1, -1, ui_.Image->Width(), ui_.Image->Height());
        if (!visible) return;
        segment = *visible;
    }
    canvas.LineBetween(segment[0], segment[1], segment[2], segment[3]);
}

// One axis: its line, arrowhead and name, and nine ticks across it. Tick
// i (-4..4) is centred at Origin + TickOffset(i, Half) Along, runs from 5 pixels
// before to 5 pixels after its centre in the direction Across, and its
// label's top-left corner lies at the centre plus LabelOffset.
struct TPaintForm::AxisLayout {
    QPoint From;
    QPoint To;
    std::array<QPoint, 3> Head;
    QString Name;
    QPoint NameAt;
    QPoint Origin;
    int Half;
    QPoint Along;
    QPoint Across;
    QPoint LabelOffset;
    Real (CartesianView::*TickValue)(int) const;
};

void TPaintForm::DrawAxes() {
    using kurvilo::Narrow;
    ++axesDrawn_;
    ui_.Image->Clear();
    ui_.Image->setAccessibleDescription(CartesianDescription(View(), nullptr));
    TCanvas& canvas = ui_.Image->Canvas();
    canvas.PenColor = Qt::black;
    canvas.SetBrushColor(Qt::black);

    const CartesianView view = View();
    const int W = view.Width;
    const int H = view.Height;
    const int cx = view.HalfWidth();
    const int cy = view.HalfHeight();
    // Held in 16 bits: a view moved too far fails here, on a blank picture.
    const std::int16_t r0 = Narrow<std::int16_t>(view.AxisRow());
    const std::int16_t c0 = Narrow<std::int16_t>(view.AxisColumn());

    if (view.XAxisVisible())
        DrawAxis({{0, r0},
                  {W, r0},
                  {{{W - 15, r0 - 3}, {W - 15, r0 + 3}, {W, r0}}},
                  QStringLiteral("x"),
                  {W - 10, r0 - 20},
                  {cx, r0},
                  cx,
                  {1, 0},
                  {0, 1},
                  {-15, 5},
                  &CartesianView::XTickValue},
                 view);
    if (view.YAxisVisible())
        DrawAxis({{c0, H},
                  {c0, 0},
                  {{{c0 - 3, 15}, {c0 + 3, 15}, {c0, 0}}},
                  QStringLiteral("y"),
                  {c0 + 10, 1},
                  {c0, cy},
                  cy,
                  {0, 1},
                  {1, 0},
                  {10, -5},
                  &CartesianView::YTickValue},
                 view);
    canvas.SetBrushStyle(TCanvas::BrushStyle::Clear);
    canvas.TextOutInside(c0 + 1, r0 + 1, QStringLiteral("0"));
}

void TPaintForm::DrawAxis(const AxisLayout& axis, const CartesianView& view) {
    TCanvas& canvas = ui_.Image->Canvas();
    DrawLine(axis.From.x(), axis.From.y(), axis.To.x(), axis.To.y());
    canvas.Polygon(axis.Head);
    canvas.SetBrushStyle(TCanvas::BrushStyle::Clear);
    canvas.TextOutInside(axis.NameAt.x(), axis.NameAt.y(), axis.Name);
    for (int i = -CartesianView::TickCount; i <= CartesianView::TickCount; ++i) {
        canvas.SetBrushStyle(TCanvas::BrushStyle::Solid);
        const QPoint centre = axis.Origin + axis.Along * CartesianView::TickOffset(i, axis.Half);
        const QPoint from = centre - axis.Across * 5;
        const QPoint to = centre + axis.Across * 5;
        DrawLine(from.x(), from.y(), to.x(), to.y());
        canvas.SetBrushStyle(TCanvas::BrushStyle::Clear);
        const Real v = (view.*axis.TickValue)(i);
        const QPoint label = centre + axis.LabelOffset;
        if (v != 0) canvas.TextOutInside(label.x(), label.y(), FormatNumber(v, 3));
    }
}

// A second plot started inside one of this plot's message passes is
// ignored, as in the main window's commands.
void TPaintForm::DrawFunction() {
    using namespace kurvilo;
    if (plotRunning_) return;
    if (!input_) return;
    // Commands run in a pass may read new input; this plot keeps its own.
    const std::optional<FunctionModel> read = input_->ReadFunction();
    if (!read) return;
    const std::uint16_t n = input_->SampleCount();
    const RunningFlag running(plotRunning_);
    const FunctionModel& function = *read;
    pictureBeforePlot_ = ui_.Image->Picture();
    const CartesianView start = View();
    const Real xMin = start.XMin();
    const Real xMax = start.XMax();
    DrawAxes();
    SampleFunction(function, xMin, xMax, n, state_.Points);
    // A zoom, drag or "Nullen" in a pass redraws the axes for a view the
    // points were not sampled for: that ends the plot.
    const std::uint64_t axes = axesDrawn_;
    ThrottledPass pass = ThrottledPass::ForPlots();
    for (std::int32_t j = 1; j <= n; ++j) {
        const auto [x1, y1, x2, y2] = SegmentEnds(View(), state_.Points, j, n);
        DrawLine(x1, y1, x2, y2);
        pass();
        if (axesDrawn_ != axes) return;
    }
    ui_.Image->setAccessibleDescription(CartesianDescription(View(), &function.Coefficients));
}
