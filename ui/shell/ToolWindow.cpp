// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ToolWindow.h"

#include <QLabel>
#include <QShortcut>
#include <QTableWidget>

#include "shell/Accessibility.h"
#include "shell/FixedWindow.h"
#include "shell/WindowFont.h"

// Gives tool windows their common behaviour and builds the read-only tables, cells and note labels
// they show. The constructor makes a top-level window without a Qt parent and keeps the owner as a
// plain pointer, so the owner does not delete it. ShowAboveOwner uses that pointer to stay above
// the owner, and Escape closes the window through a shortcut.
TToolWindow::TToolWindow(QWidget* owner, const QString& name, const QString& caption, int width, int height)
    : QWidget(nullptr, Qt::Window), owner_(owner) {
    setObjectName(name);
    setWindowTitle(caption);
    setFont(WindowFont());
    resize(width, height);
    // Only the main window ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void TToolWindow::ShowAboveOwner() {
    // Centred on the first call only, so a window the user has moved keeps its place.
    if (!placed_) {
        CentreOnScreen(this);
        placed_ = true;
    }
    KeepAbove(this, owner_);
    show();
    raise();
    activateWindow();
}

QTableWidget* NewReadOnlyTable(QWidget* parent, const char* name, const QString& accessibleName,
                               const QString& description) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(QLatin1String(name));
    table->setAccessibleName(accessibleName);
    table->setAccessibleDescription(description);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the next control instead of the next cell.
    table->setTabKeyNavigation(false);
    return table;
}

QTableWidgetItem* NewReadOnlyItem(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return item;
}

QLabel* NewNoteLabel(QWidget* parent, const char* name, const QString& description) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Set after the flags, because QLabel changes its focus policy when they are set.
    label->setFocusPolicy(Qt::StrongFocus);
    MakeResultLabel(label, description);
    return label;
}
