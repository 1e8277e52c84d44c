// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpinField.h"

#include "Extended.h"
#include "MainCommands.h"
#include "NumberText.h"

namespace kurvilo {
namespace {

// Reads, steps and limits integer fields on their text alone. Readings go through SpinValue, which
// raises RuntimeError for text that does not convert, and each caller settles that its own way: a
// step, a focus loss and a command's reading have different fallbacks. Clamp takes 64 bits so that
// a value just past the 32-bit range can still be compared before it is narrowed.
std::int32_t Clamp(std::int64_t value, SpinLimits limits) {
    if (value < limits.Min) return limits.Min;
    if (value > limits.Max) return limits.Max;
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t SpinValue(std::string_view latin1Text) { return TextToInt(latin1Text); }

std::string SpinText(std::int64_t value, SpinLimits limits) { return std::to_string(Clamp(value, limits)); }

std::string SpinStep(std::string_view latin1Text, SpinLimits limits, int direction) {
    std::int32_t value = limits.Min;
    try {
        value = SpinValue(latin1Text);
    } catch (const RuntimeError&) {
        // The arrows step on from the minimum.
    }
    // The sum is formed in 64 bits, since 2147483647 + 1 would overflow std::int32_t. After a
    // failed conversion with limits 1 to 9, up gives "2" and down stays at "1".
    return SpinText(static_cast<std::int64_t>(value) + (direction > 0 ? 1 : -1), limits);
}

std::optional<std::string> SpinTextOnFocusLoss(std::string_view latin1Text, SpinLimits limits) {
    try {
        const std::int32_t value = SpinValue(latin1Text);
        if (Clamp(value, limits) != value) return SpinText(value, limits);
    } catch (const RuntimeError&) {
        // A text that is no number stays as it is.
    }
    return std::nullopt;
}

// Works character by character, so an empty text and "1-+2" pass as well.
bool SpinAccepts(std::string_view latin1Text, char decimalSeparator) {
    for (const char c : latin1Text)
        if ((c < '0' || c > '9') && c != '+' && c != '-' && c != decimalSeparator) return false;
    return true;
}

SpinReading ReadSpin(std::string_view latin1Text) {
    SpinReading reading;
    try {
        reading.Value = SpinValue(latin1Text);
    } catch (const RuntimeError& error) {
        reading.Error = ErrorBoxText(error.Message());
    }
    return reading;
}

}  // namespace kurvilo
