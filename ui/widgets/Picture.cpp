// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "windows/ScaleFactor.h"

namespace {

// Keeps a picture in an image that a canvas draws into, and copies it to the screen unscaled. The
// canvas is given the address of the image member, so Clear replaces the image in place and then
// builds a new canvas on it, whose Changed callback schedules the repaint. Mouse events become
// click and move signals.
QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace

TImage::TImage(QWidget* parent, int left, int top, int width, int height)
    : QWidget(parent), size_(width, height), canvas_(&image_) {
    setGeometry(left, top, width, height);
    // Moves without a button are reported too.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Clear();
}

void TImage::Clear() {
    // A control resized at 100 % gets a picture of its new size; enlarged,
    // the picture keeps the size it has at 100 %.
    size_ = QSize(static_cast<int>(std::lround(width() / shownScale_)),
                  static_cast<int>(std::lround(height() / shownScale_)));
    image_ = WhiteImage(size_.width(), size_.height());
    canvas_ = TCanvas(&image_);
    canvas_.Font = font();
    canvas_.Changed = [this] { update(); };
    update();
}

void TImage::Underlay(const QImage& layer) {
    const QImage source = layer.convertToFormat(QImage::Format_RGB32);
    const int rows = std::min(image_.height(), source.height());
    const int columns = std::min(image_.width(), source.width());
    // Compared without the alpha byte, which RGB32 pixels keep at 0xFF. A pixel drawn in white
    // counts as unpainted too.
    constexpr QRgb White = 0xFFFFFF;
    for (int y = 0; y < rows; ++y) {
        auto* target = reinterpret_cast<QRgb*>(image_.scanLine(y));
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < columns; ++x)
            if ((target[x] & RGB_MASK) == White) target[x] = from[x];
    }
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Whole factors (of the desktop's scale and "Ansicht") double pixels
    // exactly; others are smoothed, so that no line is one device pixel
    // here and two there.
    const double factor = devicePixelRatioF() * width() / size_.width();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, FractionalScale(factor));
    if (size() == size_) {
        painter.drawImage(0, 0, image_);
        return;
    }
    painter.drawImage(rect(), image_);
}

void TImage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) canvas_.Font = font();
    QWidget::changeEvent(event);
}

// Qt grabs the mouse for the widget a button was pressed on, so the moves of
// a drag reach the picture wherever the pointer goes until the release.
void TImage::mousePressEvent(QMouseEvent* event) {
    pressedInside_ = true;
    event->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasInside = pressedInside_;
    // Stays set while another button is down: releasing the right button during a left press still
    // lets the left release click.
    pressedInside_ = event->buttons() != Qt::NoButton;
    event->accept();
    if (wasInside && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = PicturePoint(event->position());
    emit MouseMoved(p.x(), p.y(), event->buttons());
}

QPoint TImage::PicturePoint(QPointF p) const {
    if (size() == size_) return p.toPoint();
    return {static_cast<int>(std::floor(p.x() * size_.width() / width())),
            static_cast<int>(std::floor(p.y() * size_.height() / height()))};
}
