// SPDX-License-Identifier: GPL-3.0-or-later
#include "cartesian/PaintUnit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QKeyEvent>
#include <QWheelEvent>
#include <optional>

#include "cartesian/CartesianPlot.h"
#include "WheelNotches.h"
#include "accessibility/Accessibility.h"
#include "widgets/ContextMenu.h"
#include "widgets/Controls.h"
#include "export/Export.h"
#include "runs/MessageReporter.h"
#include "widgets/Picture.h"
#include "accessibility/PlotDescription.h"
#include "runs/RunningFlag.h"
#include "locale/Locale.h"
#include "windows/WindowZoom.h"

namespace {

constexpr int ClientWidth = 660;
constexpr int ClientHeight = 683;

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
    // "Ansicht"'s keys here too: the window grows with the main window.
    auto* larger = new QAction(QStringLiteral("Größer"), this);
    auto* smaller = new QAction(QStringLiteral("Kleiner"), this);
    auto* reset = new QAction(QStringLiteral("Originalgröße"), this);
    addActions({larger, smaller, reset});
    AddViewZoomShortcuts(larger, smaller, reset);
    ZoomWithTheView(this);
}

CartesianView TPaintForm::View() const {
    return kurvilo::ViewOf(state_, ui_.Image->Width(), ui_.Image->Height());
}

void TPaintForm::FormCreate() {
    static_cast<kurvilo::CartesianState&>(state_) = kurvilo::CartesianState{};
    DrawAxes();
}

void TPaintForm::wheelEvent(QWheelEvent* event) {
    // High-resolution wheels report fractions of a notch; act on whole ones.
    for (int notches = kurvilo::TakeWheelNotches(wheelAccumulator_, event->angleDelta().y()); notches != 0;
         notches -= notches > 0 ? 1 : -1) {
        if (notches > 0)
            Guarded([this] { FormMouseWheelUp(); });
        else
            Guarded([this] { FormMouseWheelDown(); });
    }
    event->accept();
}

void TPaintForm::FormMouseWheelDown() {
    kurvilo::ZoomIn(state_);
    DrawAxes();
}

void TPaintForm::FormMouseWheelUp() {
    kurvilo::ZoomOut(state_);
    DrawAxes();
}

void TPaintForm::ImageClick() { activateWindow(); }

void TPaintForm::ImageMouseMove(Qt::MouseButtons buttons, int X, int Y) {
    if (kurvilo::PointerMoved(state_, X, Y, buttons & Qt::LeftButton)) DrawAxes();
}

// The keys of the picture do what the mouse does: "+" and "-" one wheel
// notch in and out, an arrow a drag of KeyStep pixels its way, Home "Nullen".
bool TPaintForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != ui_.Image || event->type() != QEvent::KeyPress)
        return TSecondaryWindow::eventFilter(watched, event);
    using kurvilo::CartesianKey;
    std::optional<CartesianKey> key;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Plus: key = CartesianKey::Plus; break;
    case Qt::Key_Minus: key = CartesianKey::Minus; break;
    case Qt::Key_Left: key = CartesianKey::Left; break;
    case Qt::Key_Right: key = CartesianKey::Right; break;
    case Qt::Key_Up: key = CartesianKey::Up; break;
    case Qt::Key_Down: key = CartesianKey::Down; break;
    case Qt::Key_Home: key = CartesianKey::Home; break;
    default: return TSecondaryWindow::eventFilter(watched, event);
    }
    Guarded([this, key] { PressKey(*key); });
    return true;
}

void TPaintForm::PressKey(kurvilo::CartesianKey key) {
    kurvilo::PressKey(state_, key);
    DrawAxes();
}

void TPaintForm::Button1Click() {
    kurvilo::ResetView(state_);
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

void TPaintForm::DrawAxes() {
    ++axesDrawn_;
    ui_.Image->Clear();
    DescribePicture(ui_.Image, CartesianDescription(View(), nullptr));
    DrawCartesianAxes(*ui_.Image, View());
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
    // The visible range fails before the axes are redrawn.
    static_cast<void>(start.XMin());
    static_cast<void>(start.XMax());
    DrawAxes();
    const CartesianCurve curve = CartesianCurveOf(function, start, n, DecimalSeparator(), state_.Points);
    // A zoom, drag or "Nullen" in a pass redraws the axes for a view the
    // points were not sampled for: that ends the plot. Nothing else changes
    // the view meanwhile, so the plot keeps the one it started with.
    const std::uint64_t axes = axesDrawn_;
    if (!DrawCartesianCurve(*ui_.Image, curve, [&] { return axesDrawn_ == axes; })) return;
    if (curve.Failure) throw *curve.Failure;
    DescribePicture(ui_.Image, QString::fromStdString(curve.Description));
}
