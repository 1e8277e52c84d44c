// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The integer spin field: a one-line field with arrow buttons whose value
// is its text read by the text-to-integer conversion. Arrows and Up/Down
// step by 1 within the limits (from the minimum when the text does not
// convert); typed text is held to the range only when the field loses the
// focus.

#include <QAbstractSpinBox>
#include <cstdint>

#include "SpinField.h"

class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    TSpinEdit(QWidget* parent, std::int32_t minValue, std::int32_t maxValue, std::int32_t value,
              int maxLength = 0);

    std::int32_t MinValue() const { return min_; }
    std::int32_t MaxValue() const { return max_; }
    // The text converted; a text that does not convert raises the
    // conversion error that quotes it.
    std::int32_t Value() const;
    // Writes the value held within the limits.
    void SetValue(std::int32_t value);
    // The text as typed, and setting it without any check.
    QString Text() const;
    void SetText(const QString& text);

    // Every step request moves the value by one, up or down.
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    kurvilo::SpinLimits Limits() const;

    std::int32_t min_;
    std::int32_t max_;
};
