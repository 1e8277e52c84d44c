// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/WindowZoom.h"

#include <QAction>
#include <QKeySequence>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "widgets/Picture.h"
#include "widgets/RadioGroup.h"
#include "windows/WindowFont.h"

namespace {

// What a control was made with.
struct Made {
    QPointer<QWidget> Widget;
    QRect Geometry;
    bool Placed;  // by its own geometry, not by a layout
    bool Fixed;
    QSize FixedSize;
    bool OwnFace;  // set on it, not inherited
    QFont Face;
};

struct Window {
    QPointer<QWidget> Widget;
    std::vector<Made> Controls;
};

std::vector<Window>& Windows() {
    static std::vector<Window> windows;
    return windows;
}

int& StepIndex() {
    static int index = 0;
    return index;
}

// A control placed by its window's code: Qt's inner parts, a layout's
// items and the buttons a radio group lays out itself are placed by their
// owners.
bool InALayout(const QWidget* widget, const QWidget* parent) {
    for (const QLayout* layout : parent->findChildren<QLayout*>())
        if (layout->indexOf(widget) >= 0) return true;
    return parent->layout() && parent->layout()->indexOf(widget) >= 0;
}

bool PlacedByCode(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    return !widget->isWindow() && parent && !InALayout(widget, parent) && !widget->objectName().isEmpty() &&
           !widget->objectName().startsWith(QLatin1String("qt_")) &&
           !qobject_cast<const TRadioGroup*>(parent);
}

Made MadeOf(QWidget* widget) {
    // A picture draws its labels in its own pixels: its face stays.
    if (qobject_cast<TImage*>(widget)) widget->setFont(widget->font());
    const bool fixed = widget->minimumSize() == widget->maximumSize() && !widget->minimumSize().isEmpty();
    const bool own = widget->isWindow() || widget->testAttribute(Qt::WA_SetFont);
    return {widget,        widget->geometry(),    PlacedByCode(widget),
            fixed,         widget->minimumSize(), own && !qobject_cast<TImage*>(widget),
            widget->font()};
}

// The bitmap face has one strike; other sizes take the scalable face.
QFont ScaledFace(const QFont& face, qreal factor) {
    if (factor == 1) return face;
    QFont font = face;
    if (face.family() == QLatin1String("MS Sans Serif")) {
        font = ScalableWindowFont();
        font.setBold(face.bold());
        font.setItalic(face.italic());
        font.setUnderline(face.underline());
    }
    if (face.pointSizeF() > 0)
        font.setPointSizeF(face.pointSizeF() * factor);
    else if (face.pixelSize() > 0)
        font.setPixelSize(static_cast<int>(std::lround(face.pixelSize() * factor)));
    return font;
}

int Scaled(int value, qreal factor) { return static_cast<int>(std::lround(value * factor)); }

QRect Scaled(const QRect& r, qreal factor) {
    return {Scaled(r.left(), factor), Scaled(r.top(), factor), Scaled(r.width(), factor),
            Scaled(r.height(), factor)};
}

// A window that grew past an edge of its screen's free area moves back in
// (its top left corner first in view where it is larger than the screen).
void KeepOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen || !window->isVisible()) return;
    const QRect room = screen->availableGeometry();
    QRect placed = window->frameGeometry();
    placed.moveRight(std::min(placed.right(), room.right()));
    placed.moveBottom(std::min(placed.bottom(), room.bottom()));
    placed.moveLeft(std::max(placed.left(), room.left()));
    placed.moveTop(std::max(placed.top(), room.top()));
    if (placed.topLeft() != window->frameGeometry().topLeft()) window->move(placed.topLeft());
}

void Apply(const Window& window, qreal factor) {
    if (!window.Widget) return;
    for (const Made& made : window.Controls) {
        QWidget* widget = made.Widget;
        if (!widget) continue;
        if (made.OwnFace) widget->setFont(ScaledFace(made.Face, factor));
        if (made.Fixed)
            widget->setFixedSize(Scaled(made.FixedSize.width(), factor),
                                 Scaled(made.FixedSize.height(), factor));
        if (auto* picture = qobject_cast<TImage*>(widget)) picture->SetShownScale(factor);
        if (made.Placed) widget->setGeometry(Scaled(made.Geometry, factor));
    }
    // A main window is its client area and the menu bar at its new height.
    if (auto* main = qobject_cast<QMainWindow*>(window.Widget.data()); main && main->centralWidget()) {
        const QSize client = main->centralWidget()->size();
        const int bar = main->menuWidget() ? main->menuWidget()->sizeHint().height() : 0;
        main->setFixedSize(client.width(), client.height() + bar);
    }
    KeepOnScreen(window.Widget);
}

void ApplyAll() {
    const qreal factor = ViewZoomSteps[StepIndex()] / 100.0;
    for (const Window& window : Windows()) Apply(window, factor);
}

void Step(int index) {
    StepIndex() = std::clamp(index, 0, static_cast<int>(std::size(ViewZoomSteps)) - 1);
    ApplyAll();
}

}  // namespace

void ZoomWithTheView(QWidget* window) {
    std::erase_if(Windows(), [](const Window& each) { return !each.Widget; });
    Window entry{window, {MadeOf(window)}};
    for (QWidget* child : window->findChildren<QWidget*>())
        if (!child->isWindow()) entry.Controls.push_back(MadeOf(child));
    Windows().push_back(std::move(entry));
    if (StepIndex() != 0) Apply(Windows().back(), ViewZoomSteps[StepIndex()] / 100.0);
}

void ViewZoomLarger() { Step(StepIndex() + 1); }
void ViewZoomSmaller() { Step(StepIndex() - 1); }
void ViewZoomReset() { Step(0); }
int ViewZoomPercent() { return ViewZoomSteps[StepIndex()]; }

void AddViewZoomShortcuts(QAction* larger, QAction* smaller, QAction* reset) {
    larger->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    smaller->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    reset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    QObject::connect(larger, &QAction::triggered, larger, [] { ViewZoomLarger(); });
    QObject::connect(smaller, &QAction::triggered, smaller, [] { ViewZoomSmaller(); });
    QObject::connect(reset, &QAction::triggered, reset, [] { ViewZoomReset(); });
}
