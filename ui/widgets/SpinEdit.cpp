// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/SpinEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include "locale/Locale.h"
#include "NumberText.h"

TSpinEdit::TSpinEdit(QWidget* parent, std::int32_t minValue, std::int32_t maxValue, std::int32_t value,
                     int maxLength)
    : QAbstractSpinBox(parent), min_(minValue), max_(maxValue) {
    if (maxLength > 0) lineEdit()->setMaxLength(maxLength);
    SetValue(value);
}

std::int32_t TSpinEdit::Value() const { return kurvilo::TextToInt(ToLatin1(Text())); }

void TSpinEdit::SetValue(std::int32_t value) { SetText(QString::number(Clamp(value))); }

QString TSpinEdit::Text() const { return lineEdit()->text(); }

void TSpinEdit::SetText(const QString& text) { lineEdit()->setText(text); }

std::int32_t TSpinEdit::Clamp(std::int64_t value) const {
    if (value < min_) return min_;
    if (value > max_) return max_;
    return static_cast<std::int32_t>(value);
}

void TSpinEdit::stepBy(int steps) {
    if (steps == 0) return;
    std::int32_t value = min_;
    try {
        value = Value();
    } catch (const kurvilo::RuntimeError&) {
        // The arrows step on from the minimum.
    }
    SetValue(Clamp(static_cast<std::int64_t>(value) + (steps > 0 ? 1 : -1)));
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }

// Only the characters of a signed decimal number may be typed; the text is
// never judged as a whole, so Qt has nothing to correct.
QValidator::State TSpinEdit::validate(QString& input, int&) const {
    const QChar separator = QLatin1Char(DecimalSeparator());
    for (const QChar c : input)
        if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && c != QLatin1Char('+') &&
            c != QLatin1Char('-') && c != separator)
            return QValidator::Invalid;
    return QValidator::Acceptable;
}

void TSpinEdit::fixup(QString&) const {}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    // Focus that leaves with the whole window (another window, a menu)
    // is no change of control within the window.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    // Nor is focus taken away because the window was disabled.
    if (!isEnabled()) return;
    try {
        const std::int32_t value = kurvilo::TextToInt(ToLatin1(Text()));
        if (Clamp(value) != value) SetValue(value);
    } catch (const kurvilo::RuntimeError&) {
        // A text that is no number stays as it is.
    }
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        stepBy(1);
        event->accept();
        return;
    case Qt::Key_Down:
        stepBy(-1);
        event->accept();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: event->accept(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The base class would select all and emit its editing signals;
        // the Enter shortcut of the window acts on the key release instead.
        event->ignore();
        return;
    default: QAbstractSpinBox::keyPressEvent(event);
    }
}

void TSpinEdit::wheelEvent(QWheelEvent* event) { event->ignore(); }
