#pragma once
// The integer spin field: a one-line field with arrow buttons whose value
// is its text read by the text-to-integer conversion (the minimum when the
// text does not convert). Arrows and Up/Down step by 1 within the limits;
// typed text is held to the range only when the field loses the focus.

#include <QAbstractSpinBox>
#include <cstdint>

class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    TSpinEdit(QWidget* parent, std::int32_t minValue, std::int32_t maxValue, std::int32_t value,
              int maxLength = 0);

    std::int32_t MinValue() const { return min_; }
    std::int32_t MaxValue() const { return max_; }
    // The text converted, or MinValue() when it does not convert.
    std::int32_t Value() const;
    void SetValue(std::int32_t value);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::int32_t min_;
    std::int32_t max_;
};
