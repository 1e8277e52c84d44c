// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The integer spin fields ("Stützstellen", "Genauigkeit", "Teilintervalle")
// on their texts: the value is the text read by the text-to-integer
// conversion, as typed; the arrows and Up/Down step by one within the
// limits; typed text is held to the limits only when the focus leaves the
// field, and only where it converts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kurvilo {

struct SpinLimits {
    std::int32_t Min = 0;
    std::int32_t Max = 0;
};

// The field's value: its text converted. A text that does not convert
// raises the conversion error that quotes it ("'5000000000' ist kein
// gültiger Integerwert.").
std::int32_t SpinValue(std::string_view latin1Text);

// The text of a value held within the limits.
std::string SpinText(std::int64_t value, SpinLimits limits);

// The text after a step up (direction > 0) or down: from the value, or
// from the minimum when the text does not convert.
std::string SpinStep(std::string_view latin1Text, SpinLimits limits, int direction);

// The text when the focus leaves the field: the value held within the
// limits when the text converts to a value outside them; none when the
// text stays as typed.
std::optional<std::string> SpinTextOnFocusLoss(std::string_view latin1Text, SpinLimits limits);

// Whether the text may be typed: only the characters of a signed decimal
// number; the text is never judged as a whole.
bool SpinAccepts(std::string_view latin1Text, char decimalSeparator);

// What a command reads from the field: the value, or the error box's text.
struct SpinReading {
    std::optional<std::int32_t> Value;
    std::optional<std::string> Error;
};
SpinReading ReadSpin(std::string_view latin1Text);

}  // namespace kurvilo
