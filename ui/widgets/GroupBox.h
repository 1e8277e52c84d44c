// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A group box with an etched frame whose top line runs through the middle
// of the caption, the caption at the left on the window colour, whatever
// the style would draw. Children are placed relative to the box's top-left.

#include <QGroupBox>

class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent, const QString& caption = {});

protected:
    void paintEvent(QPaintEvent* event) override;
};
