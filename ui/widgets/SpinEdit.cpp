// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/SpinEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>
#include <optional>
#include <string>

#include "SpinField.h"
#include "locale/Locale.h"

TSpinEdit::TSpinEdit(QWidget* parent, std::int32_t minValue, std::int32_t maxValue, std::int32_t value,
                     int maxLength)
    : QAbstractSpinBox(parent), min_(minValue), max_(maxValue) {
    if (maxLength > 0) lineEdit()->setMaxLength(maxLength);
    SetValue(value);
}

std::int32_t TSpinEdit::Value() const { return kurvilo::SpinValue(ToLatin1(Text())); }

void TSpinEdit::SetValue(std::int32_t value) { SetText(FromLatin1(kurvilo::SpinText(value, Limits()))); }

QString TSpinEdit::Text() const { return lineEdit()->text(); }

void TSpinEdit::SetText(const QString& text) { lineEdit()->setText(text); }

kurvilo::SpinLimits TSpinEdit::Limits() const { return {min_, max_}; }

void TSpinEdit::stepBy(int steps) {
    if (steps == 0) return;
    SetText(FromLatin1(kurvilo::SpinStep(ToLatin1(Text()), Limits(), steps)));
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }

// The text is never judged as a whole, so Qt has nothing to correct.
QValidator::State TSpinEdit::validate(QString& input, int&) const {
    return kurvilo::SpinAccepts(ToLatin1(input), DecimalSeparator()) ? QValidator::Acceptable
                                                                     : QValidator::Invalid;
}

void TSpinEdit::fixup(QString&) const {}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    // Focus that leaves with the whole window (another window, a menu)
    // is no change of control within the window.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    // Nor is focus taken away because the window was disabled.
    if (!isEnabled()) return;
    if (const std::optional<std::string> held = kurvilo::SpinTextOnFocusLoss(ToLatin1(Text()), Limits()))
        SetText(FromLatin1(*held));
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
