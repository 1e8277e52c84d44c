// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ContextMenu.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace {

// Watches the widget (and a scroll area's viewport, which takes its mouse
// events) and opens the menu in place of the widget's own one.
class ContextMenuOpener : public QObject {
    Q_OBJECT
public:
    // Opener and menu are both children of the widget and are destroyed with it, so widget_ needs
    // no check for null later.
    explicit ContextMenuOpener(QWidget* widget) : QObject(widget), widget_(widget), menu_(new QMenu(widget)) {
        // ContextMenuOf finds an existing opener by this name; the two strings must stay equal, or
        // every call would add another opener and menu.
        setObjectName(QStringLiteral("ContextMenuOpener"));
        menu_->setObjectName(widget->objectName() + QStringLiteral("Menu"));
        menu_->setAccessibleName(QStringLiteral("Kontextmenü"));
        widget->installEventFilter(this);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
            area->viewport()->installEventFilter(this);
    }

    QMenu* Menu() const { return menu_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ContextMenu: {
            const auto* request = static_cast<QContextMenuEvent*>(event);
            // A keyboard request is placed from widget_ and not from the watched object, which may
            // be the viewport.
            Open(request->reason() == QContextMenuEvent::Mouse ? request->globalPos()
                                                               : KeyboardMenuPosition(widget_));
            return true;
        }
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The modifiers are compared exactly, so Ctrl+Shift+F10 passes through. The keypad
            // flag is removed first because it says only where the key sits.
            const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
            const bool menuKey = key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier;
            const bool shiftF10 = key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier;
            if (!menuKey && !shiftF10) return false;
            Open(KeyboardMenuPosition(widget_));
            return true;
        }
        default: return false;
        }
    }

private:
    // An empty menu is not opened, yet the caller still consumes the event, so the widget's own
    // menu does not appear either.
    void Open(const QPoint& at) {
        // The menu key also arrives as a keyboard context-menu request on
        // some window systems: the second of the two finds the menu open.
        if (menu_->isVisible() || menu_->isEmpty()) return;
        // popup() returns at once, unlike exec(), so the event filter does not wait for the menu
        // to close.
        menu_->popup(at);
    }

    QWidget* widget_;
    QMenu* menu_;
};

}  // namespace

QMenu* ContextMenuOf(QWidget* widget) {
    // The search stops at direct children: a nested widget with its own opener uses the same name,
    // and its menu would be returned by mistake.
    auto* opener = widget->findChild<ContextMenuOpener*>(QStringLiteral("ContextMenuOpener"),
                                                         Qt::FindDirectChildrenOnly);
    if (!opener) opener = new ContextMenuOpener(widget);
    return opener->Menu();
}

QPoint KeyboardMenuPosition(const QWidget* widget) {
    const QRect cursor = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Without a cursor the query yields an invalid rectangle, and a cursor scrolled out of view
    // lies outside rect(). Both cases fall back to the widget's top-left corner.
    if (cursor.isValid() && widget->rect().contains(cursor.bottomLeft()))
        return widget->mapToGlobal(cursor.bottomLeft());
    return widget->mapToGlobal(QPoint(0, 0));
}

#include "ContextMenu.moc"
