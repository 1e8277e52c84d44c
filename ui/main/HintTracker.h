// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The long hint in a status panel follows the pointer: entering a control
// shows its hint (or that of the nearest enclosing control that has one),
// leaving a control without entering another shows the enclosing one's.

#include <QObject>

class QLabel;
class QWidget;

class HintTracker : public QObject {
public:
    HintTracker(QLabel* panel, QObject* parent);

    // Follows the pointer over `window` and every widget it holds now.
    void Watch(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowHintOf(QWidget* widget);

    QLabel* panel_;
};
