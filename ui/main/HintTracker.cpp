// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/HintTracker.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

#include "widgets/Controls.h"

HintTracker::HintTracker(QLabel* panel, QObject* parent) : QObject(parent), panel_(panel) {}

void HintTracker::Watch(QWidget* window) {
    window->installEventFilter(this);
    for (QWidget* widget : window->findChildren<QWidget*>()) widget->installEventFilter(this);
}

void HintTracker::ShowHintOf(QWidget* widget) { panel_->setText(LongHint(HintAround(widget))); }

bool HintTracker::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Enter:
        // Enter events run from the outermost to the innermost widget, so
        // the last one names the control under the pointer.
        ShowHintOf(widget);
        break;
    case QEvent::Leave:
        // Leaving a control without entering another means the pointer is
        // over the enclosing one now.
        ShowHintOf(widget->isWindow() ? nullptr : widget->parentWidget());
        break;
    default: break;
    }
    return false;
}
