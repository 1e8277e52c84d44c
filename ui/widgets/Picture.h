// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture control: shows its canvas's image 1:1 and reports the mouse
// in picture pixels. Enlarged with its window ("Ansicht"), it keeps the
// picture's pixels and shows them enlarged.

#include <QImage>
#include <QWidget>

#include "widgets/Canvas.h"

class TImage : public QWidget {
    Q_OBJECT
public:
    TImage(QWidget* parent, int left, int top, int width, int height);

    TCanvas& Canvas() { return canvas_; }
    const QImage& Picture() const { return image_; }
    // Shown `scale` times its own size ("Ansicht"): the control's size
    // divided by it is the picture's at the next Clear.
    void SetShownScale(qreal scale) { shownScale_ = scale; }
    // The picture's size in its own pixels, whatever the control's size.
    int Width() const { return size_.width(); }
    int Height() const { return size_.height(); }

    // Drops the picture: the next drawing starts on a fresh white surface
    // of the control's size, with a fresh canvas state.
    void Clear();
    // Paints the layer's pixels where the picture is still white, so that
    // what was drawn before stays on top of it.
    void Underlay(const QImage& layer);

signals:
    void Clicked();
    // Every move over the picture, and anywhere while a button pressed on
    // it is held (mouse capture).
    void MouseMoved(int x, int y, Qt::MouseButtons buttons);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // A point of the control in picture pixels.
    QPoint PicturePoint(QPointF p) const;

    QSize size_;
    qreal shownScale_ = 1;
    QImage image_;
    TCanvas canvas_;
    bool pressedInside_ = false;
};
