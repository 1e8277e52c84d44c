// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows that show how the methods work: resizable top-levels in the
// window font that stay above the main window and leave it usable.

#include <QWidget>

class TToolWindow : public QWidget {
    Q_OBJECT
public:
    // `owner` is the window this one stays above; it is no Qt parent.
    TToolWindow(QWidget* owner, const QString& name, const QString& caption, int width, int height);

    // Shown (centred the first time), raised and active.
    void ShowAboveOwner();

private:
    QWidget* owner_;
    bool placed_ = false;
};
